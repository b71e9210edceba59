/*
 * Converts between times and record numbers of an evenly spaced log, and turns a record grid into
 * rows of text for saving. Both saves go through GridRows, which reads each cell by its grid row,
 * titles being row 0; they differ in how they find the last row.
 */
#include "shell/controls/DataLogGrid.h"

#include "platform/TableExport.h"

#include <QTableWidget>

#include <cmath>

namespace {

// Columns of the record number and the time stamp, which keep their texts.
constexpr int DataLogGridPlainColumns = 2;

TDateTime DataLogGridYear2000()
{
    return DateTime::EncodeDate(2000, 1, 1);
}

// The text of grid row Row (0: the titles) and column Column.
QString DataLogGridCell(const QTableWidget *Grid, int Row, int Column)
{
    const QTableWidgetItem *Item = Row == 0 ? Grid->horizontalHeaderItem(Column) : Grid->item(Row - 1, Column);
    return Item ? Item->text() : QString();
}

QStringList DataLogGridRowTexts(const QTableWidget *Grid, int Row, const DataLogGrid::TValueText &ValueText)
{
    QStringList Texts;
    for (int C = 0; C < Grid->columnCount(); ++C) {
        const QString Text = DataLogGridCell(Grid, Row, C);
        // Titles, record numbers and time stamps bypass ValueText, which is also skipped when it
        // is empty, as calling an empty std::function throws.
        const bool Plain = Row == 0 || C < DataLogGridPlainColumns || !ValueText;
        Texts << (Plain ? Text : ValueText(Text));
    }
    return Texts;
}

}  // namespace

qint64 DataLogGrid::StartRecordOfTime(TDateTime T, TDateTime F, int Interval, qint64 FirstRecordNo)
{
    // Also keeps the division below from dividing by zero.
    if (Interval == 0)
        return FirstRecordNo;
    // Times count in days, 1440 minutes each. With an interval of 15 and first record 1, a time 47
    // minutes after F gives 47 / 15 = 3, so record 4; TimeOfStartRecord turns 4 back into F plus
    // 45 minutes.
    const qint64 Whole = qint64(std::nearbyint((T - F) * 1440)) / Interval;
    return qMax<qint64>(Whole, 0) + FirstRecordNo;
}

TDateTime DataLogGrid::TimeOfStartRecord(qint64 Start, TDateTime F, int Interval, qint64 FirstRecordNo)
{
    const qint64 Records = Start - FirstRecordNo;
    const double Minutes = Records < 0 ? 0.0 : double(Records) * Interval;
    const TDateTime T = F + Minutes / 1440.0;
    return T < DataLogGridYear2000() ? DataLogGridYear2000() : T;
}

QList<QStringList> DataLogGrid::GridRows(const QTableWidget *Grid, int Last, const TValueText &ValueText)
{
    QList<QStringList> Rows;
    for (int Row = 0; Row <= Last; ++Row)
        Rows << DataLogGridRowTexts(Grid, Row, ValueText);
    return Rows;
}

bool DataLogGrid::SaveGridAsLines(const QTableWidget *Grid, const QString &FileName, QChar Separator,
                                  const TValueText &ValueText)
{
    int Last = 0;
    // Grid row Last + 1 is table row Last. With numbers in table rows 0 to 2 and none in row 3,
    // Last ends at 3; a cell without an item counts as empty too.
    while (Last < Grid->rowCount() && !DataLogGridCell(Grid, Last + 1, 0).isEmpty())
        ++Last;
    return TTableExport::SaveAsLines(GridRows(Grid, Last, ValueText), FileName, Separator);
}

bool DataLogGrid::SaveGridAsWorkbook(const QTableWidget *Grid, const QString &FileName, const TValueText &ValueText)
{
    return TTableExport::SaveAsWorkbook(GridRows(Grid, Grid->rowCount(), ValueText), FileName);
}
