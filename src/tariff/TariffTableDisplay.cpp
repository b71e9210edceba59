/*
 * Turns register blocks into label texts on a page: an energy pair fills one label, a demand cell
 * three (value, date, time). The loops go by the words that arrived, so a short or empty block
 * sets the labels it covers and leaves the others as they were. The tables name the labels and the
 * caller's Text formats the values. Both demand walkers pass their cells to ShowTariffDemandCell,
 * which checks the bounds and knows the stamp layout.
 */
#include "tariff/TariffTableDisplay.h"

#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageDisplay.h"
#include "tariff/TariffDemandTable.h"
#include "tariff/TariffEnergyTable.h"
#include "tariff/TariffQuantityMajorTable.h"

namespace {

constexpr int CellWords = 4;

// Both registers of a pair must be there: five words hold pairs 0 and 1, while pair 2 needs words
// 4 and 5 and is refused. Pairs are visited in rising order, so the first refusal can end a
// caller's loop.
bool HoldsPair(const QVector<quint16> &Words, int Pair)
{
    return 2 * Pair + 1 < Words.size();
}

}  // namespace

void ShowTariffMajorEnergies(const QVector<quint16> &Words, const char *Suffix,
                             const TTariffPairText &Text, TPageDisplay &Page)
{
    ShowTariffMajorEnergies(TTariffEnergyTable::Shape(), Words, Suffix, Text, Page);
}

void ShowTariffMajorEnergies(const TTariffEnergyShape &Shape, const QVector<quint16> &Words,
                             const char *Suffix, const TTariffPairText &Text, TPageDisplay &Page)
{
    const int Quantities = Shape.QuantityCount();
    for (int Pair = 0; Pair < Shape.CellCount() && HoldsPair(Words, Pair); ++Pair) {
        // With five quantities, pair 7 is quantity 2 of tariff 1, taken from words 14 and 15, high
        // word first.
        const int Quantity = Pair % Quantities;
        Page.SetText(Shape.LabelName(Quantity, TTariff(Pair / Quantities), Suffix),
                     Text(Quantity, Words.at(2 * Pair), Words.at(2 * Pair + 1)));
    }
}

void ShowQuantityMajorEnergies(const QVector<quint16> &Words, int Kind, int Group,
                               const TTariffPairText &Text, TPageDisplay &Page)
{
    const int Rows = TTariffQuantityMajorTable::RowsPerKind;
    // The limit keeps a block that is too long from running into the rows of the next kind.
    for (int Pair = 0; Pair < TariffCount * Rows && HoldsPair(Words, Pair); ++Pair) {
        // For kind 1, pair 7 is row 8 + 1 = 9 and tariff 2: here the tariff changes fastest, not
        // the quantity.
        const int Row = Rows * Kind + Pair / TariffCount;
        Page.SetText(TTariffQuantityMajorTable::ValueLabelName(Row, TTariff(Pair % TariffCount), Group),
                     Text(Row, Words.at(2 * Pair), Words.at(2 * Pair + 1)));
    }
}

void ShowTariffDemandCell(const TTariffDemandTable &Table, int Row, TTariff Tariff,
                          const QVector<quint16> &Words, int At, TTariffStampOrder Order,
                          const TTariffWordText &Text, TPageDisplay &Page)
{
    // A cell cut off at either end is skipped whole: in eight words, At 4 still fits and At 5 does
    // not.
    if (At < 0 || At + CellWords > Words.size())
        return;
    const bool ValueFirst = Order == TTariffStampOrder::ValueFirst;
    const int Value = ValueFirst ? At : At + 3;
    const int Stamp = ValueFirst ? At + 1 : At;
    Page.SetText(Table.LabelName(Row, Tariff), Text(Row, Words.at(Value)));
    // The middle stamp register holds day and hour, so both the date and the time text need it.
    Page.SetText(Table.LabelName(Row, Tariff, TTariffDemandPart::Date),
                 TMeterTextHelpers::FormatStampDate(Words.at(Stamp), Words.at(Stamp + 1)));
    Page.SetText(Table.LabelName(Row, Tariff, TTariffDemandPart::Time),
                 TMeterTextHelpers::FormatStampTime(Words.at(Stamp + 1), Words.at(Stamp + 2)));
}

void ShowTariffMajorDemands(const TTariffDemandTable &Table, quint16 Base, int TariffWords,
                            quint16 Start, const QVector<quint16> &Words,
                            const TTariffWordText &Text, TPageDisplay &Page)
{
    for (int T = tfSharp; T <= tfTotal; ++T) {
        const int TariffStart = Base + TariffWords * T;
        // With Base 100, TariffWords 40, Start 140 and 40 words, only tariff 1 starts inside the
        // block, at offset 0. Rows that run past the end are dropped by the check in
        // ShowTariffDemandCell.
        if (TariffStart < Start || TariffStart >= Start + Words.size())
            continue;
        for (int Row = 0; Row < int(Table.Rows.size()); ++Row)
            ShowTariffDemandCell(Table, Row, TTariff(T), Words, TariffStart - Start + CellWords * Row,
                                 TTariffStampOrder::ValueFirst, Text, Page);
    }
}

void ShowQuantityMajorDemands(const TTariffDemandTable &Table, int FirstRow,
                              const QVector<quint16> &Words, const TTariffWordText &Text,
                              TPageDisplay &Page)
{
    for (int Cell = 0; CellWords * (Cell + 1) <= Words.size(); ++Cell) {
        const int Row = FirstRow + Cell / TariffCount;
        // Rows only rise with the cell, so the first one past the table ends the walk. From
        // FirstRow 2, cell 7 is row 3, tariff 2, at word 28.
        if (Row >= int(Table.Rows.size()))
            return;
        ShowTariffDemandCell(Table, Row, TTariff(Cell % TariffCount), Words, CellWords * Cell,
                             TTariffStampOrder::StampFirst, Text, Page);
    }
}
