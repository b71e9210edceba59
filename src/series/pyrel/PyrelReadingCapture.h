#pragma once

#include <QVector>

class TFormPyrelForm;

// The captures of the reading blocks into the logging values of an open cycle: Real-Time
// (0x4000, 66 words), the two Demand blocks (0x4124, 108; 0x4190, 86), THD (0x4042, 8), the
// voltage and current harmonic blocks (0x404A, 102; 0x40B0, 99), which bring the THD details and
// the spectra, and Energy (0x11B2, 18). A value is logged as the number its display text reads
// back as (LoggedNumber), so it has the precision the page shows; a text without a number leaves
// only that value empty. The spectra are logged as register / 100. An item is filled only inside
// a cycle and while it is switched on, whether the cycle or the page on show read the block.
// Part of the Pyrel device-logic form.
class TPyrelReadingCapture
{
public:
    void CaptureRealTime(quint16 StartAddr, const QVector<quint16> &Values);
    // Demand has come in a cycle only once both its blocks have: a lost block never lets the
    // values of an earlier cycle pass for this one's.
    void CaptureDemandRecords(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureDemandTotals(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureTHD(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureVoltageHarmonics(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureCurrentHarmonics(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureEnergy(quint16 StartAddr, const QVector<quint16> &Values);

    // A new cycle opens: no Demand block of it has come yet.
    void BeginLogCapture();

private:
    TFormPyrelForm &Form();
    bool Logging(bool Switch) const;
    void TakeDemandBlock(bool &Came);
    void CaptureSpectrum(const QVector<quint16> &Values, int PhaseStride, int Item);

    bool FDemandRecordsCame = false;
    bool FDemandTotalsCame = false;
};
