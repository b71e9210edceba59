#pragma once

#include "platform/DateTime.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// The texts of log rows, shared by the text, CSV and workbook writers.

// The row's time stamp: the short date and the long time of the system's formats, only the
// date at exactly midnight.
QString LogTimeStamp(TDateTime RowTime);

// A value cell: general format with up to 15 significant digits and the system's decimal
// separator ("230.5", "0", "1E20"); empty for a value without a number (LogNoValue).
QString LogValueText(double Value);

// The cell of one digital input of the "Counter" item: its count when it counts pulses, else
// its state, as "ON"/"OFF" when Words is set and "-1"/"0" otherwise.
QString LogCounterCell(double Value, bool IsCounter, bool State, bool Words);

// The title of one pulse or analog channel column: "Unused" without a name; with ColumnName 0
// the name, with 1 "Name(Unit)" (only the name without a unit).
QString LogChannelTitle(const QString &Name, const QString &Unit, int ColumnName);

// One line of a text (TAB) or CSV (",") file: CSV fields are quoted when they hold the
// separator, a quote or a line break; text fields never are.
QString LogLine(const QStringList &Fields, QChar Separator);

// What the data line of one item is made of.
struct TLogRowData
{
    TDateTime RowTime = 0;
    const QVector<double> *Values = nullptr;
    bool Valid = false;
    const QVector<bool> *CounterIsCounter = nullptr;   // the "Counter" item only
    const QVector<bool> *CounterInputState = nullptr;
    bool CounterWords = true;                          // "ON"/"OFF" rather than "-1"/"0"
};

// Whether the cell of value Index holds the value itself rather than an input's state: always,
// but for a "Counter" input that does not count pulses.
bool LogCellIsValue(const TLogRowData &Row, int Index);

// The time stamp and one cell per value; all value cells empty when the data is not valid.
QStringList LogRowFields(const TLogRowData &Row);

// One switched-on item of a device's log, whatever the file format.
struct TLogItemData
{
    QString Name;                   // the item's name: part of the file and template names, and
                                    // its worksheet's name
    int SheetNumber = 0;            // where the worksheets are taken by position, the 1-based
                                    // number of the item's sheet; 0: the sheet of its name
    TLogRowData Row;                // what its data row is made of
    bool HasChannelHeader = false;  // row 1 is "Time" and the channel titles
    QStringList ChannelTitles;
};
