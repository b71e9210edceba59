// The energy-by-tariff blocks of the Varnik display table: the energies of the current and the
// prior month per tariff, and the maximum demands of the current month per tariff.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"

namespace {

using C = TVarnikValueConversion;
using TPairText = QString (C::*)(quint16, quint16) const;
using TWordText = QString (C::*)(int) const;

// The converters of the energy quantities, in the rows' order: primary and secondary.
struct TEnergyText
{
    TPairText Primary;
    TPairText Secondary;
};
const TEnergyText EnergyTexts[TTariffEnergyTable::QuantityCount] = {
    {&C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {&C::FormatActiveEnergy, &C::FormatActiveEnergySecondary},
    {&C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {&C::FormatReactiveEnergy, &C::FormatReactiveEnergySecondary},
    {&C::FormatApparentEnergy, &C::FormatApparentEnergySecondary},
};

// The converters of the demand quantities, in the rows' order.
const TWordText DemandTexts[] = {
    &C::FormatActivePower,   &C::FormatActivePower,   &C::FormatReactivePower, &C::FormatReactivePower,
    &C::FormatApparentPower, &C::FormatCurrent,       &C::FormatCurrent,       &C::FormatCurrent,
};

}  // namespace

QString VarnikTariffEnergyLabel(int Pair, const char *Ending)
{
    if (Pair < 0 || Pair >= TariffCount * TTariffEnergyTable::QuantityCount)
        return QString();
    return TTariffEnergyTable::LabelName(Pair % TTariffEnergyTable::QuantityCount,
                                         TTariff(Pair / TTariffEnergyTable::QuantityCount), Ending);
}

// Pair 5t + q: tariff t, energy q. The energy reading type 1 shows secondary values.
void DecodeTariffEnergies(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TVarnikTariffGroup *Group = VarnikTariffEnergyGroupOf(Block.Start);
    if (!Group)
        return;
    const bool Secondary = Block.Device.EnergyReadingKind == 1;
    const int Pairs = TariffCount * TTariffEnergyTable::QuantityCount;
    for (int Pair = 0; Pair < Pairs && 2 * Pair + 1 < Block.Words.size(); ++Pair) {
        const TEnergyText &Energy = EnergyTexts[Pair % TTariffEnergyTable::QuantityCount];
        const TPairText Text = Secondary ? Energy.Secondary : Energy.Primary;
        Display.Page.SetText(VarnikTariffEnergyLabel(Pair, Group->Suffix),
                             (Block.Device.*Text)(Block.Words.at(2 * Pair), Block.Words.at(2 * Pair + 1)));
    }
}

// Each record: value, [year-2000 | month], [day | hour], [minute | second]. The block holds the
// tariffs whose records start within it.
void DecodeTariffDemands(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TTariffDemandTable &Table = VarnikTariffDemandTable();
    const QVector<quint16> &W = Block.Words;
    for (int T = tfSharp; T <= tfTotal; ++T) {
        const int TariffStart = VarnikTariffDemandBase + VarnikTariffDemandTariffWords * T;
        if (TariffStart < Block.Start || TariffStart >= Block.Start + W.size())
            continue;
        for (int R = 0; R < int(Table.Rows.size()); ++R) {
            const int At = TariffStart - Block.Start + VarnikTariffDemandCellWords * R;
            if (At + VarnikTariffDemandCellWords > W.size())
                return;
            Display.Page.SetText(Table.LabelName(R, TTariff(T)), (Block.Device.*DemandTexts[R])(W.at(At)));
            Display.Page.SetText(Table.LabelName(R, TTariff(T), TTariffDemandPart::Date),
                                 TFormVarnikForm::FormatStampDate(W.at(At + 1), W.at(At + 2)));
            Display.Page.SetText(Table.LabelName(R, TTariff(T), TTariffDemandPart::Time),
                                 TFormVarnikForm::FormatStampTime(W.at(At + 2), W.at(At + 3)));
        }
    }
}
