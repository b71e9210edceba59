#pragma once

#include <QVector>

class TFormVarnikForm;

// Captures of the meter's General settings, its communication channels and reading types, and
// its alarm settings into the settings image, with the scaling state that the General block
// sets. Part of the Varnik device-logic form; each capture is reached through the register-block
// table with a block of the length it expects.
class TVarnikSettingsCapture
{
public:
    // Scaling state of the General block (the ratios themselves come with the conversion).
    double PT2Value = 0.0;          // PT secondary in volts, the divisor of PTRatio
    double CT2Divisor = 1.0;        // the divisor of CTRatio
    bool CT2Input333 = false;       // the block came while the current input kind was 333
    bool CT2Input100 = false;       // ... was 100
    int CT2Raw = 0;                 // CT2 as the meter holds it
    bool LineToLineWiring = false;  // voltage wiring 2LL or 3LL
    bool PrimaryReadings = false;   // real-time floats arrive as primary values
    int EnergyReadingKind = 0;      // 1: energies in secondary resolution (0.001)

    void CaptureGeneral(quint16 StartAddr, const QVector<quint16> &Values);          // 0x1000
    void CaptureProtocolParity1(quint16 StartAddr, const QVector<quint16> &Values);  // 0x0FFD
    void CaptureParity1(quint16 StartAddr, const QVector<quint16> &Values);          // 0x0FFF
    void CaptureReadingType(quint16 StartAddr, const QVector<quint16> &Values);      // 0x101D
    void CaptureChannel2(quint16 StartAddr, const QVector<quint16> &Values);         // 0x102F
    void CaptureParity2(quint16 StartAddr, const QVector<quint16> &Values);          // 0x1030
    void CaptureProtocol2(quint16 StartAddr, const QVector<quint16> &Values);        // 0x1038
    void CaptureAlarmSettings(quint16 StartAddr, const QVector<quint16> &Values);    // 0x1046

private:
    TFormVarnikForm &Form();
    void CaptureScaling(const QVector<quint16> &W);
    void CapturePassword(quint16 Word);
};
