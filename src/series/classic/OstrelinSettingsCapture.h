#pragma once

#include <QVector>

class TFormOstrelinForm;

// The captures of the meter's settings blocks into the Ostrelin settings image: the General
// block (0x0100, 19 words) with the ratios, the wiring and the meter password it brings, the
// demand window (0x0113, 1 word) and the alarm rules (0x0330, 31 words). Part of the Ostrelin
// device-logic form.
class TOstrelinSettingsCapture
{
public:
    void CaptureGeneralBlock(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureDemandWindow(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureAlarmBlock(quint16 StartAddr, const QVector<quint16> &Values);

private:
    TFormOstrelinForm &Form();
};
