#pragma once

#include <QVector>

class TFormOstrelinForm;

// The captures of the reading blocks into the logging values of an open cycle: Real-Time and
// Demand (0x0130, 36 words), Energy (0x0156, 16), THD (0x0168, 8) and the voltage and current
// harmonic blocks (0x0170, 102; 0x01D6, 99), which bring the THD details and the spectra. A
// value is logged as the number its display text reads back as (LoggedNumber), so it has the
// precision the page shows; the spectra are logged as register / 100. An item is filled only
// inside a cycle and while it is switched on. Part of the Ostrelin device-logic form.
class TOstrelinReadingCapture
{
public:
    void CaptureRealTime(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureEnergy(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureTHD(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureVoltageHarmonics(quint16 StartAddr, const QVector<quint16> &Values);
    void CaptureCurrentHarmonics(quint16 StartAddr, const QVector<quint16> &Values);

private:
    TFormOstrelinForm &Form();
    bool Logging(bool Switch) const;
    void CaptureSpectrum(const QVector<quint16> &Values, int PhaseStride, int Item);
};
