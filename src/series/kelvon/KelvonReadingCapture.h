#pragma once

#include <QVector>

class TFormKelvonForm;

// The logging values of a Kelvon meter, taken from any answer of their blocks while a logging
// cycle is open and the item is logged, each the number its display text shows. Real-Time holds
// voltage, current and power; Energy the four energies in kWh and (Kelvon B) the four charges
// in Ah, of which a Kelvon A fills the first. Part of the Kelvon device-logic form.
class TKelvonReadingCapture
{
public:
    // 0x0200: 10 or 14 words (Kelvon B: power at words 4-5), 8 words (Kelvon A: at 6-7).
    void CaptureRealTime(quint16 StartAddr, const QVector<quint16> &Values);
    // 0x0300: 8 words fill the energies, 16 also the charges; the values not in the answer keep
    // what they held.
    void CaptureEnergies(quint16 StartAddr, const QVector<quint16> &Values);
    // 0x0115, 2 words: Kelvon A's energy.
    void CaptureEnergyA(quint16 StartAddr, const QVector<quint16> &Values);

private:
    TFormKelvonForm &Form();
    bool Collecting(bool Logged);
};
