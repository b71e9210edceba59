// The blocks of the energy-by-tariff pages: below "3.01" the tariff-major energy tables of the
// current and the prior month and the demand table (value first), from "3.01" the 12
// quantity-major energy blocks and the two demand blocks (stamp first).
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "series/tesmo/TesmoTariffTables.h"
#include "series/tesmo/frmTesmoForm.h"
#include "tariff/TariffQuantityMajorTable.h"
#include "tariff/TariffTableDisplay.h"
#include "tariff/frmQF3_TouDemand.h"

namespace {

using C = TTesmoValueConversion;
using TWordText = QString (C::*)(int) const;

// The rows of the demand table below "3.01": W, var, VA, I A, I B, I C.
const TWordText TariffMajorDemandTexts[] = {
    &C::FormatActivePower, &C::FormatReactivePower, &C::FormatApparentPower,
    &C::FormatCurrent,     &C::FormatCurrent,       &C::FormatCurrent,
};

// The rows of the demand table from "3.01": Watt, VAR and VA (imp, exp), I A, I B, I C, I 4.
const TWordText TouDemandTexts[] = {
    &C::FormatActivePower,   &C::FormatActivePower,   &C::FormatReactivePower, &C::FormatReactivePower,
    &C::FormatApparentPower, &C::FormatApparentPower, &C::FormatCurrent,       &C::FormatCurrent,
    &C::FormatCurrent,       &C::FormatCurrentI4,
};

// The first blocks of the quantity-major tables from "3.01", each followed by the blocks of
// the other energy kinds, 80 registers apart: current and prior month, accumulated (group 0)
// and incremental (group 1).
struct TQuantityMajorBlocks
{
    quint16 First;
    int Group;
};
const TQuantityMajorBlocks QuantityMajorBlocks[] = {
    {0x3500, 0}, {0x35F0, 0}, {0x3800, 1}, {0x38F0, 1},
};
constexpr int KindWords = 2 * TTariffQuantityMajorTable::RowsPerKind * TariffCount;
constexpr int Kinds = 3;

constexpr quint16 TouDemandFirst = 0x3B00;
constexpr int TouDemandRowsPerBlock = 5;
constexpr int TouDemandBlockWords = 4 * TouDemandRowsPerBlock * TariffCount;

TTariffWordText WordTexts(const TFormTesmoForm &Device, const TWordText *Texts)
{
    return [&Device, Texts](int Row, quint16 Value) { return (Device.*Texts[Row])(Value); };
}

}  // namespace

// Pair 5t + q: tariff t, quantity q; always tenths, whatever the energy reading type.
void DecodeTariffMajorEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const TTesmoTariffGroup &Group =
        Block.Start == TesmoPriorMonthEnergy().Base ? TesmoPriorMonthEnergy() : TesmoCurrentMonthEnergy();
    ShowTariffMajorEnergies(Block.Words, Group.Suffix,
                            [&](int Quantity, quint16 Hi, quint16 Lo) {
                                return TesmoEnergyText(Block.Device, TesmoTariffMajorKind(Quantity), false, Hi, Lo);
                            },
                            Display.Page);
}

// Cell 6t + q: [value, stamp word 0, 1, 2].
void DecodeTariffMajorDemands(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    ShowTariffMajorDemands(TesmoTariffDemandTable(), TesmoTariffDemandBase, TesmoTariffDemandTariffWords,
                           Block.Start, Block.Words, WordTexts(Block.Device, TariffMajorDemandTexts),
                           Display.Page);
}

// Pair 5q + t of the block's energy kind; secondary texts when the meter reads secondary energy.
void DecodeQuantityMajorEnergies(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const bool Secondary = Block.Device.DeviceEnergyReadingType == 1;
    for (const TQuantityMajorBlocks &Blocks : QuantityMajorBlocks) {
        const int Offset = Block.Start - Blocks.First;
        if (Offset < 0 || Offset >= Kinds * KindWords || Offset % KindWords != 0)
            continue;
        const int Kind = Offset / KindWords;
        ShowQuantityMajorEnergies(Block.Words, Kind, Blocks.Group,
                                  [&](int, quint16 Hi, quint16 Lo) {
                                      return TesmoEnergyText(Block.Device, Kind, Secondary, Hi, Lo);
                                  },
                                  Display.Page);
        return;
    }
}

// Cell 5q + t: [stamp word 0, 1, 2, value]; the second block goes on from the sixth row.
void DecodeQuantityMajorDemands(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const int FirstRow = (Block.Start - TouDemandFirst) / TouDemandBlockWords * TouDemandRowsPerBlock;
    ShowQuantityMajorDemands(TFrameQF3_TouDemand::DemandTable(), FirstRow, Block.Words,
                             WordTexts(Block.Device, TouDemandTexts), Display.Page);
}
