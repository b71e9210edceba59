/*
 * Computes the cells of a summary row, one per member device, and their sum. A table chosen by
 * device type, and for some types by firmware, says which logged values make up each item.
 * PellixCell reads and adds those values for one member, and PellixRowCells gathers the members'
 * cells. A missing value travels as LogNoValue, which has to be non-finite because the row code
 * recognises it by that alone.
 */
#include "logging/PellixCells.h"

#include "comm/poller/LogItems.h"
#include "platform/Worksheet.h"
#include "comm/poller/DeviceWindow.h"

#include <cmath>

const std::array<const char *, PellixItemCount> PellixItemNames = {"EP_IMP", "EP_EXP",
                                                                   "EP_TOTAL", "DMD_P"};

namespace {

// The values (1-based numbers, added up) of a member's item that make one summary cell. No
// values: the cell is always 0.
struct TPellixSource
{
    LogItem Item;
    // A 0 marks an unused slot. The first slot decides whether there are any values at all, so a
    // single value must stand there.
    std::array<int, 2> Values;
};

using TSeriesSources = std::array<TPellixSource, PellixItemCount>;

const TSeriesSources PyrelSources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}}, {liEnergy, {6, 0}},
                                      {liDemand, {13, 14}}}};
const TSeriesSources TesmoSources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}}, {liEnergy, {1, 2}},
                                      {liDemand, {1, 0}}}};
const TSeriesSources Tesmo3Sources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}}, {liEnergy, {3, 0}},
                                       {liDemand, {1, 0}}}};
const TSeriesSources VarnikSources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}}, {liEnergy, {6, 0}},
                                       {liDemand, {1, 0}}}};
const TSeriesSources OstrelinSources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}},
                                         {liEnergy, {5, 0}}, {liDemand, {1, 0}}}};
const TSeriesSources KelvonSources = {{{liEnergy, {1, 0}}, {liEnergy, {2, 0}}, {liEnergy, {3, 0}},
                                       {liDemand, {0, 0}}}};

// By device type index: Pyrel 0-3, Tesmo 4-7, Varnik 8-11, Ostrelin 12-13, Kelvon 14-15.
const TSeriesSources &SourcesOf(const IDeviceWindow &Member)
{
    const int Type = Member.DevTypeIndex;
    if (Type >= 0 && Type <= 3)
        return PyrelSources;
    // Text "3.00" selects the table that adds values 1 and 2 for the total, while "3.01" selects
    // the one that reads value 3 instead.
    if (Type >= 4 && Type <= 7)   // firmware versions compare as texts; unknown is below all
        return Member.MeterFirmwareText() >= QStringLiteral("3.01") ? Tesmo3Sources : TesmoSources;
    if (Type >= 12 && Type <= 13)
        return OstrelinSources;
    if (Type >= 14 && Type <= 15)
        return KelvonSources;
    // Besides types 8-11, an index outside 0-15 ends up here too.
    return VarnikSources;
}

}  // namespace

double PellixCell(const IDeviceWindow &Member, TPellixItem Item)
{
    const TPellixSource &Source = SourcesOf(Member)[Item];
    // Asked before validity, so that a member which does not log the item gives 0 and does not
    // make the row incomplete.
    if (Source.Values[0] == 0 || !Member.LogsItem(Source.Item))
        return 0;   // counts as contributed
    if (!Member.LogItemValid(Source.Item))
        return LogNoValue;
    const QVector<double> Values = Member.LogItemValues(Source.Item);
    double Cell = 0;
    for (int Number : Source.Values) {
        if (Number == 0)
            continue;
        // The size test has to come first, as it guards the index. With {1, 2} and values 120 and
        // 30 the cell is 150; with only one value present it is LogNoValue, not 120.
        if (Number > Values.size() || !std::isfinite(Values[Number - 1]))
            return LogNoValue;   // a value without a number leaves the row incomplete
        Cell += Values[Number - 1];
    }
    return Cell;
}

// Cells keep the order of Members, missing ones included. Cells of 10, LogNoValue and 5 leave Sum
// at LogNoValue, not 15, and an empty list does the same. Each pointer is dereferenced, so none
// may be null.
TPellixRowCells PellixRowCells(const QList<IDeviceWindow *> &Members, TPellixItem Item)
{
    TPellixRowCells Row;
    for (const IDeviceWindow *Member : Members) {
        const double Cell = PellixCell(*Member, Item);
        Row.Cells << Cell;
        if (std::isfinite(Cell))
            Row.Sum += Cell;
        else
            Row.Complete = false;
    }
    if (!Row.Complete || Members.isEmpty())
        Row.Sum = LogNoValue;
    return Row;
}

QString ExcelColumnName(int Index)
{
    return TWorksheet::columnName(Index);
}
