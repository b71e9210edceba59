#pragma once

#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QTableWidget;

// What the data-log reader pages of the families share: the "Select Time" conversions between
// a picked time and a start record, and the saves of the record grid. The grid's first row holds
// the column titles: in the table widget that is its horizontal header, and table row r is grid
// row r + 1. Columns 0 and 1 hold the record number and the time stamp.
namespace DataLogGrid {

// The start record of a picked time T for a log whose first record, number FirstRecordNo, was
// taken at F, one record every Interval minutes: the whole intervals from F (the minutes rounded
// half to even), never before the first record; the first record without an interval.
qint64 StartRecordOfTime(TDateTime T, TDateTime F, int Interval, qint64 FirstRecordNo);
// The time of record Start of such a log: F for a record before the first, and never before
// 2000-01-01.
TDateTime TimeOfStartRecord(qint64 Start, TDateTime F, int Interval, qint64 FirstRecordNo);

// The text a value column (from the third on) is saved with; none: as shown.
using TValueText = std::function<QString(const QString &)>;

// The titles, then grid rows 1 .. Last.
QList<QStringList> GridRows(const QTableWidget *Grid, int Last, const TValueText &ValueText = {});
// The titles, then the rows up to the first whose record number is empty, fields joined by
// Separator (CSV quoting with a comma). Written whole; false when the file was not written.
bool SaveGridAsLines(const QTableWidget *Grid, const QString &FileName, QChar Separator,
                     const TValueText &ValueText = {});
// The titles in sheet row 1, then every grid row, empty ones too, as a new workbook.
bool SaveGridAsWorkbook(const QTableWidget *Grid, const QString &FileName, const TValueText &ValueText = {});

}  // namespace DataLogGrid
