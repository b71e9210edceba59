// The energy-by-tariff blocks of the Varnik display table: the energies of the current and the
// prior month per tariff, and the maximum demands of the current month per tariff.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/frmVarnikForm.h"

namespace {

using C = TVarnikValueConversion;
using TPairText = QString (C::*)(quint16, quint16) const;
using TWordText = QString (C::*)(int) const;

// Tariffs in block order, as the energy labels name them.
const char *const TariffWords[] = {"sharp", "peak", "trough", "even", "total"};

// The five energies of a tariff, each a pair: label stem, primary and secondary converter.
struct TTariffEnergy
{
    const char *Stem;
    TPairText Primary;
    TPairText Secondary;
};
const TTariffEnergy TariffEnergies[] = {
    {"LabelEp_pos", &C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {"LabelEp_neg", &C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {"Eq_L", &C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {"Eq_C", &C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {"LabelEs", &C::FormatApparentEnergy, &C::FormatApparentEnergySecondary},
};
constexpr int TariffCount = 5;
constexpr int EnergyCount = 5;

// The ending of the labels a block fills.
struct TEnergyBlock
{
    quint16 Start;
    const char *Ending;
};
const TEnergyBlock EnergyBlocks[] = {
    {0x7200, ""}, {0x7300, "_Inc"}, {0x7232, "_last"}, {0x7332, "_last_Inc"}};

// One maximum-demand record: value label stem, word between the tariff and Date or Time, ending;
// and its converter.
struct TDemandRecord
{
    const char *Stem;
    const char *Ending;
    TWordText Text;
};
// The tariffs of the demand blocks and their records. Sharp and peak name reactive power "Var",
// the others "VAR"; sharp names apparent power "Va", the others "VA"; total names current A "IA".
struct TDemandTariff
{
    quint16 Start;   // block and offset of the tariff's first record
    int Offset;
    const char *Word;
    TDemandRecord Records[8];
};
#define DEMAND_RECORDS(Var, Va, Ia)                                                              \
    {{"labelWatt", "_imp", &C::FormatActivePower}, {"labelWatt", "_exp", &C::FormatActivePower}, \
     {Var, "_L", &C::FormatReactivePower},        {Var, "_C", &C::FormatReactivePower},        \
     {Va, "", &C::FormatApparentPower},           {Ia, "", &C::FormatCurrent},                 \
     {"labelIb", "", &C::FormatCurrent},          {"labelIc", "", &C::FormatCurrent}}
const TDemandTariff DemandTariffs[] = {
    {0x7500, 0, "Sharp", DEMAND_RECORDS("labelVar", "labelVa", "labelIa")},
    {0x7500, 32, "Peak", DEMAND_RECORDS("labelVar", "labelVA", "labelIa")},
    {0x7500, 64, "Valley", DEMAND_RECORDS("labelVAR", "labelVA", "labelIa")},
    {0x7560, 0, "Normal", DEMAND_RECORDS("labelVAR", "labelVA", "labelIa")},
    {0x7560, 32, "Total", DEMAND_RECORDS("labelVAR", "labelVA", "labelIA")},
};
#undef DEMAND_RECORDS
constexpr int DemandRecordWords = 4;

}  // namespace

QString VarnikTariffEnergyLabel(int Pair, const char *Ending)
{
    const int Tariff = Pair / EnergyCount;
    const int Energy = Pair % EnergyCount;
    if (Pair < 0 || Tariff >= TariffCount)
        return QString();
    return QLatin1String(TariffEnergies[Energy].Stem) + QLatin1Char('_')
        + QLatin1String(TariffWords[Tariff]) + QLatin1String(Ending);
}

// Pair 5t + q: tariff t, energy q. The energy reading type 1 shows secondary values.
void DecodeTariffEnergies(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const char *Ending = nullptr;
    for (const TEnergyBlock &Row : EnergyBlocks) {
        if (Row.Start == Block.Start)
            Ending = Row.Ending;
    }
    if (!Ending)
        return;
    const bool Secondary = Block.Device.EnergyReadingKind == 1;
    for (int Pair = 0; Pair < TariffCount * EnergyCount && 2 * Pair + 1 < Block.Words.size(); ++Pair) {
        const TTariffEnergy &Energy = TariffEnergies[Pair % EnergyCount];
        const TPairText Text = Secondary ? Energy.Secondary : Energy.Primary;
        Display.Page.SetText(VarnikTariffEnergyLabel(Pair, Ending),
                             (Block.Device.*Text)(Block.Words.at(2 * Pair), Block.Words.at(2 * Pair + 1)));
    }
}

// Each record: value, [year-2000 | month], [day | hour], [minute | second].
void DecodeTariffDemands(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    for (const TDemandTariff &Tariff : DemandTariffs) {
        if (Tariff.Start != Block.Start)
            continue;
        for (int R = 0; R < 8; ++R) {
            const int At = Tariff.Offset + DemandRecordWords * R;
            if (At + DemandRecordWords > Block.Words.size())
                return;
            const TDemandRecord &Record = Tariff.Records[R];
            const QString Stem = QLatin1String(Record.Stem) + QLatin1String(Tariff.Word);
            const QString Ending = QLatin1String(Record.Ending);
            const QVector<quint16> &W = Block.Words;
            Display.Page.SetText(Stem + Ending, (Block.Device.*Record.Text)(W.at(At)));
            Display.Page.SetText(Stem + QStringLiteral("Date") + Ending,
                                 TFormVarnikForm::FormatStampDate(W.at(At + 1), W.at(At + 2)));
            Display.Page.SetText(Stem + QStringLiteral("Time") + Ending,
                                 TFormVarnikForm::FormatStampTime(W.at(At + 2), W.at(At + 3)));
        }
    }
}
