// The energy-by-tariff blocks of the Varnik display table: the energies of the current and the
// prior month per tariff, and the maximum demands of the current month per tariff.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"
#include "tariff/TariffTableDisplay.h"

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
    ShowTariffMajorEnergies(Block.Words, Group->Suffix,
                            [&](int Quantity, quint16 Hi, quint16 Lo) {
                                const TEnergyText &Energy = EnergyTexts[Quantity];
                                return (Block.Device.*(Secondary ? Energy.Secondary : Energy.Primary))(Hi, Lo);
                            },
                            Display.Page);
}

// Each record: value, [year-2000 | month], [day | hour], [minute | second]. The block holds the
// tariffs whose records start within it.
void DecodeTariffDemands(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    ShowTariffMajorDemands(VarnikTariffDemandTable(), VarnikTariffDemandBase, VarnikTariffDemandTariffWords,
                           Block.Start, Block.Words,
                           [&](int Row, quint16 Value) { return (Block.Device.*DemandTexts[Row])(Value); },
                           Display.Page);
}
