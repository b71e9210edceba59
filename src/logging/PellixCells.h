#pragma once

#include <QList>
#include <QString>
#include <QVector>

#include <array>

class IDeviceWindow;

// The items of the summary files: the import, export and total active energy and the active
// power demand of every member side by side, in this order (and worksheet position).
enum TPellixItem { piEpImp, piEpExp, piEpTotal, piDmdP };

constexpr int PellixItemCount = piDmdP + 1;

// A summary file has the time column, one column per member and the sum column.
constexpr int MaxSummaryColumns = 256;

extern const std::array<const char *, PellixItemCount> PellixItemNames;   // "EP_IMP", ...

// One summary row of an item: a cell per member (0 for a member that does not log the item, the
// member's value, or LogNoValue when its data did not arrive) and the sum (LogNoValue unless
// every member contributed a cell).
struct TPellixRowCells
{
    QVector<double> Cells;
    double Sum = 0;
    bool Complete = true;
};

// The cell of one member: which of its Energy or Demand values make it depends on its series
// (and for Tesmo meters on their firmware).
double PellixCell(const IDeviceWindow &Member, TPellixItem Item);
TPellixRowCells PellixRowCells(const QList<IDeviceWindow *> &Members, TPellixItem Item);

// The column letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA", 702 "ZZ"; empty for 0
// or less.
QString ExcelColumnName(int Index);
