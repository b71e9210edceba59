#pragma once

#include <QVector>

class TFormPyrelForm;

// What the Pyrel device logic keeps of a read answer, chosen by its start register and the exact
// count that block is read with (any other count, or another start, keeps nothing): the
// identification and model check, the General block with the ratios and the meter password, the
// settings blocks into the settings image, and the reading blocks into the logging values. A time
// or date of a settings block that does not encode changes nothing of the image and shows "Invalid
// argument to time/date encode" once for the answer; a voltage eligibility date the meter never set
// is shown the same way, but the block is kept with 1 January 2000. Part of the Pyrel device-logic
// form, whose base shows every answer on the view whatever the capture did.
class TPyrelResponseCapture
{
public:
    double Pt2Nominal = 0.0;        // PT2 as read at 0x1007, in volts
    double Ct2Nominal = 0.0;        // 5.0, or 1.0 for a 1 A input; 0 until identified
    bool LineToLineWiring = false;  // the voltage wiring word reads 2
    int TrendInterval = 0;          // trending-log record interval in minutes (0x1027)

    // The capture of the answer; false when no capture takes this start and count.
    bool CaptureResponse(quint16 StartAddr, const QVector<quint16> &Values);
    static bool HasCapture(quint16 StartAddr, int Count);

    void CaptureIdentification(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureGeneral(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureTrendSettings(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureSettings(quint16 StartAddr, const QVector<quint16> &Values);

private:
    TFormPyrelForm &Form();
};
