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

// Rewrites the workbook stream of a workbook file in place through Change.
void ChangeWorkbookStream(const QString &FileName, const std::function<void(QByteArray &)> &Change);
// The position of the data of the first record with the identifier in a workbook stream
// (after the globals' BOF); -1 when there is none.
qsizetype RecordData(const QByteArray &Stream, quint16 Id, int Occurrence = 1);

}  // namespace CraftedWorkbooks
