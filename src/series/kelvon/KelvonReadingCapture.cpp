/*
 * Copies meter readings into the form's log values while a logging cycle runs. Each capture method
 * first asks Collecting, then turns register pairs into display texts through the form and stores
 * the numbers of those texts, and sets the item's LogValid flag last.
 */
#include "series/kelvon/KelvonReadingCapture.h"

#include "series/kelvon/frmKelvonForm.h"

namespace {

constexpr int KelvonEnergyPairs = 4;

}  // namespace

TFormKelvonForm &TKelvonReadingCapture::Form()
{
    // Valid only because this object is a base part of a TFormKelvonForm; an instance standing
    // alone must not call it.
    return static_cast<TFormKelvonForm &>(*this);
}

bool TKelvonReadingCapture::Collecting(bool Logged)
{
    return Form().InLogCycle && Logged;
}

void TKelvonReadingCapture::CaptureRealTime(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    if (!Collecting(F.LogItemFlags.LogRealTime))
        return;
    const int PowerWord = F.SubType == kmA ? 6 : 4;
    QVector<double> &Logged = F.LogValues[liRealTime];
    Logged[0] = LoggedNumber(F.VoltageRegText(Values.at(0), Values.at(1)));
    Logged[1] = LoggedNumber(F.CurrentRegText(Values.at(2), Values.at(3)));
    Logged[2] = LoggedNumber(F.PowerRegText(Values.at(PowerWord), Values.at(PowerWord + 1)));
    F.LogValid[liRealTime] = true;
}

void TKelvonReadingCapture::CaptureEnergies(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    if (!Collecting(F.LogItemFlags.LogEnergy))
        return;
    QVector<double> &Logged = F.LogValues[liEnergy];
    // Bounded by the answer and by the slots: 8 words give pairs 0 to 3, all energies; 16 words
    // add pairs 4 to 7, which are read as charges.
    for (int Pair = 0; 2 * Pair + 1 < Values.size() && Pair < Logged.size(); ++Pair) {
        const quint16 Hi = Values.at(2 * Pair), Lo = Values.at(2 * Pair + 1);
        Logged[Pair] = LoggedNumber(Pair < KelvonEnergyPairs ? F.EnergyRegText(Hi, Lo)
                                                             : F.ChargeRegText(Hi, Lo));
    }
    F.LogValid[liEnergy] = true;
}

void TKelvonReadingCapture::CaptureEnergyA(quint16, const QVector<quint16> &Values)
{
    TFormKelvonForm &F = Form();
    if (!Collecting(F.LogItemFlags.LogEnergy))
        return;
    F.LogValues[liEnergy][0] = LoggedNumber(F.EnergyRegText(Values.at(0), Values.at(1)));
    F.LogValid[liEnergy] = true;
}
