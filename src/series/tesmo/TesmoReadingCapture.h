#pragma once

#include <QVector>

class TFormTesmoForm;

// Captures of the reading blocks into the log items of an open logging cycle, the phase angles
// kept for the phase-angle page, and the digital-input states of the Counter item. Part of the
// Tesmo device-logic form.
//
// A logged value is the number that the page's text shows, so it has the page's precision. A
// value without a number (a NaN or infinite float, a pulse ratio that is not a number) is
// logged as LogNoValue, which the log writers leave as an empty cell; the rest of the block is
// captured and the item completes as usual.
class TTesmoReadingCapture
{
public:
    // The members of LogPartsReceived: reads of one cycle that complete an item together.
    enum TLogPart {
        prEnergy1, prEnergy2,                              // 0x0156, 0x0160
        prTariff1, prTariff2, prTariff3,                   // 0x3500, 0x3550, 0x35A0
        prInputStates, prCounters,                         // function 02, 0x03A0 / 0x2160
        prVoltage1, prVoltage2, prVoltage3,                // 0x23E1, 0x241F, 0x245D
        prCurrent1, prCurrent2, prCurrent3, prCurrent4,    // 0x249B .. 0x2555
    };

    void CaptureRealTime(quint16 StartAddr, const QVector<quint16> &Values);          // 0x0130
    void CaptureRealTimeNew(quint16 StartAddr, const QVector<quint16> &Values);       // 0x2180
    void CaptureEnergyTotals(quint16 StartAddr, const QVector<quint16> &Values);      // 0x0156
    void CapturePhaseEnergies(quint16 StartAddr, const QVector<quint16> &Values);     // 0x0160
    void CaptureEnergyNew(quint16 StartAddr, const QVector<quint16> &Values);         // 0x2080
    void CaptureTariffEnergies(quint16 StartAddr, const QVector<quint16> &Values);    // 0x0200
    void CaptureTariffEnergiesNew(quint16 StartAddr, const QVector<quint16> &Values); // 0x3500..
    void CaptureInputCounters(quint16 StartAddr, const QVector<quint16> &Values);     // 0x03A0
    void CaptureTHD(quint16 StartAddr, const QVector<quint16> &Values);               // 0x0400
    void CaptureTHDNew(quint16 StartAddr, const QVector<quint16> &Values);            // 0x23C0
    void CaptureVoltageSpectrum(quint16 StartAddr, const QVector<quint16> &Values);   // 0x0406
    void CaptureCurrentSpectrum(quint16 StartAddr, const QVector<quint16> &Values);   // 0x0430..
    void CaptureSpectrumNew(quint16 StartAddr, const QVector<quint16> &Values);       // 0x23E1..
    void CapturePhaseAngles(quint16 StartAddr, const QVector<quint16> &Values);       // 0x238C
    // The function-02 answer of the four digital inputs, during a cycle that logs Counter.
    void CaptureInputStates(const QVector<bool> &Values);

private:
    const TFormTesmoForm &Form() const;
    TFormTesmoForm &Form();
    bool Logging(bool Switch) const;
    bool PartsIn(int First, int Count) const;
};
