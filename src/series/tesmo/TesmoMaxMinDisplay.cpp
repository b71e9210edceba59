// The blocks of the Max and Min page: maxima, minima and demand maxima, without time stamps on
// the oldest meters, value first with its stamp from 0x1000, stamp first in the map from "3.01".
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/frmTesmoForm.h"

#include <span>

namespace {

using C = TTesmoValueConversion;
using TWordText = QString (C::*)(int) const;

const QString List = QStringLiteral("ListViewMaxMin");
const QString NoStamp = QStringLiteral("  --");
const int MaximumColumn = 1;   // its stamp beside it
const int MinimumColumn = 3;

// The quantity of each row of the 15-row list below "3.01".
const TWordText OldRowTexts[] = {
    &C::FormatVoltage,     &C::FormatVoltage,       &C::FormatVoltage,   // Volts AN, BN, CN
    &C::FormatVoltage,     &C::FormatVoltage,       &C::FormatVoltage,   // Volts AB, BC, CA
    &C::FormatCurrent,     &C::FormatCurrent,       &C::FormatCurrent,   // I A, I B, I C
    &C::FormatActivePower, &C::FormatReactivePower, &C::FormatApparentPower,   // demands
    &C::FormatCurrent,     &C::FormatCurrent,       &C::FormatCurrent,
};

// The quantity of each row of the 31-row list from "3.01".
const TWordText NewRowTexts[] = {
    &C::FormatVoltage,       &C::FormatVoltage,       &C::FormatVoltage,
    &C::FormatVoltage,       &C::FormatVoltage,       &C::FormatVoltage,
    &C::FormatCurrent,       &C::FormatCurrent,       &C::FormatCurrent,
    &C::FormatCurrentI4,     &C::FormatActivePower,   &C::FormatReactivePower,
    &C::FormatApparentPower, &C::FormatPowerFactor,   &C::FormatFrequency,
    &C::FormatUnbalance,     &C::FormatUnbalance,     &C::FormatPercent,   // THD volts
    &C::FormatPercent,       &C::FormatPercent,       &C::FormatPercent,   // THD currents
    &C::FormatPercent,       &C::FormatPercent,       &C::FormatPercent,
    &C::FormatActivePower,   &C::FormatReactivePower, &C::FormatApparentPower,   // demands
    &C::FormatCurrent,       &C::FormatCurrent,       &C::FormatCurrent,
    &C::FormatCurrentI4,
};

// How a block lays out its cells: one value register without a stamp; a value and its three
// stamp registers; the stamp first, then the value.
enum class TCellKind { ValueOnly, ValueFirst, StampFirst };

// Cells First .. First + Count - 1 into rows FirstRow .. , their values into Column.
struct TCellRun
{
    int FirstCell;
    int Count;
    int FirstRow;
    int Column;
};

struct TMaxMinLayout
{
    TCellKind Kind;
    std::span<const TCellRun> Runs;
    std::span<const TWordText> RowTexts;
};

// The meters below "3.01" send the six demand maxima in the register order active, reactive
// power, current A, B, C, apparent power; the list shows apparent power before the currents.
#define OLD_MAXIMA                                                                             \
    {0, 9, 0, MaximumColumn}, {9, 2, 9, MaximumColumn}, {11, 3, 12, MaximumColumn},            \
    {14, 1, 11, MaximumColumn}

const TCellRun NoStampRuns[] = {OLD_MAXIMA, {16, 9, 0, MinimumColumn}};   // register 15 unused
const TCellRun ValueFirstRuns[] = {OLD_MAXIMA, {15, 9, 0, MinimumColumn}};
const TCellRun MaximaRuns[] = {{0, 31, 0, MaximumColumn}};
const TCellRun MinimaRuns[] = {{0, 24, 0, MinimumColumn}};

#undef OLD_MAXIMA

int CellWords(TCellKind Kind)
{
    return Kind == TCellKind::ValueOnly ? 1 : 4;
}

// The value and the stamp text of cell Cell.
std::pair<int, QString> CellOf(const QVector<quint16> &W, TCellKind Kind, int Cell)
{
    const int At = Cell * CellWords(Kind);
    switch (Kind) {
    case TCellKind::ValueOnly: return {W.at(At), NoStamp};
    case TCellKind::ValueFirst:
        return {W.at(At), FormatPackedTimeStamp(W.at(At + 1), W.at(At + 2), W.at(At + 3))};
    case TCellKind::StampFirst:
        return {W.at(At + 3), FormatPackedTimeStamp(W.at(At), W.at(At + 1), W.at(At + 2))};
    }
    return {0, QString()};
}

void DecodeLayout(const TTesmoBlock &Block, const TMaxMinLayout &Layout, TTesmoDisplay &Display)
{
    for (const TCellRun &Run : Layout.Runs) {
        for (int K = 0; K < Run.Count; ++K) {
            const int Row = Run.FirstRow + K;
            const auto [Value, Stamp] = CellOf(Block.Words, Layout.Kind, Run.FirstCell + K);
            const TWordText Text = Layout.RowTexts[std::size_t(Row)];
            Display.Page.SetCell(List, Row, Run.Column, (Block.Device.*Text)(Value));
            Display.Page.SetCell(List, Row, Run.Column + 1, Stamp);
        }
    }
}

}  // namespace

void DecodeMaxMinNoStamps(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    DecodeLayout(Block, {TCellKind::ValueOnly, NoStampRuns, OldRowTexts}, Display);
}

void DecodeMaxMinValueFirst(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    DecodeLayout(Block, {TCellKind::ValueFirst, ValueFirstRuns, OldRowTexts}, Display);
}

void DecodeMaxima(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    DecodeLayout(Block, {TCellKind::StampFirst, MaximaRuns, NewRowTexts}, Display);
}

void DecodeMinima(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    DecodeLayout(Block, {TCellKind::StampFirst, MinimaRuns, NewRowTexts}, Display);
}
