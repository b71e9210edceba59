#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Small workbook files made to take a reader as far as it lets itself be taken, and damage done
// to good workbooks, for the tests and benchmarks of the workbook layer.
namespace CraftedWorkbooks {

// A workbook whose Count sheet entries all point at one sheet of Cells numbers.
QByteArray RepeatedSheetEntry(int Count = 5000, int Cells = 2000);
// A workbook of Count sheet entries, each pointing at its own BOF in a run of nested ones.
QByteArray NestedSheets(int Count = 5000);
// A 1 MB compound file whose header counts more allocation table sectors than the file has,
// all listed (each of them the same sector) through a chain of 255 list sectors.
QByteArray OversizedAllocationTable();
// A compound file whose header lists one allocation table sector again and again, within the
// count the file's size allows.
QByteArray RepeatedAllocationSector();
// A workbook of Sheets sheets, each holding one number in the 0-based Row and Column: sheet n
// (counted from 1) holds n. Its records back no rows or columns before the cell.
QByteArray FarCellSheets(int Sheets = 1000, int Row = 65535, int Column = 0);
// The number of far-cell sheets that make a file of about 1 MB.
constexpr int FarCellSheetsPerMegabyte = 18500;
// One sheet with a number in the 0-based Column of every one of its 65536 rows: row r (counted
// from 1) holds r.
QByteArray ColumnInEveryRow(int Column = 255);
// One sheet of Rows rows, each a run of formatted blanks over all 256 columns: the most cells
// a file's bytes can name.
QByteArray BlankRuns(int Rows = 2000);
// One sheet of Rows rows, each with a formula in column A whose last result is the row number
// (counted from 1) and whose expression is empty: the most formulas a file's bytes can hold.
QByteArray FormulaCells(int Rows = 40000);

// Rewrites the workbook stream of a workbook file in place through Change.
void ChangeWorkbookStream(const QString &FileName, const std::function<void(QByteArray &)> &Change);
// The Workbook stream of a compound file; empty when the file cannot be read.
QByteArray WorkbookStreamOf(const QString &FileName);
// The position of the data of the first record with the identifier in a workbook stream
// (after the globals' BOF); -1 when there is none.
qsizetype RecordData(const QByteArray &Stream, quint16 Id, int Occurrence = 1);

}  // namespace CraftedWorkbooks
