#pragma once

#include "platform/CellGrid.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class TBiffRecordScanner;
class TStringPool;
class TWorksheet;

// Reads one sheet's part of a workbook stream into a worksheet. Cell records of every kind
// become values with their formats: numbers, texts, Booleans and errors as what they are, a
// formula as its last result with its records kept to be written back as they were, marked to
// be calculated again when the file is opened. A formula over several cells (filled down, an
// array formula, a data table) keeps its records with the formula cell they follow, and each of
// its other cells its own formula that points there. The rows' heights and the sheet's other
// records are kept for writing back. What cannot be written back as it was read (a cell whose
// formula points at a first cell that holds none for it, such records without their first
// cell) is a problem, named by sheet and cell.
class TBiffSheetReader
{
public:
    TBiffSheetReader(const QByteArray &stream, const QVector<quint32> &strings, TStringPool &pool,
                     TWorksheet &sheet);
    // Reads the sheet's records from its BOF at offset to its EOF, which must come before limit
    // (where the next sheet begins); returns the position just after the last record read.
    qsizetype read(quint32 offset, qsizetype limit);
    // What the reading passed over (an EOF missing at the stream's end, a record dropped, a
    // cell naming a shared text that does not exist); empty when the sheet read back whole.
    const QStringList &problems() const { return m_problems; }

private:
    static bool inCellTable(quint16 id);
    void readCell(TBiffRecordScanner &scan);
    void readMulti(TBiffRecordScanner &scan);
    void readFormula(TBiffRecordScanner &scan);
    void readFormulaText(TBiffRecordScanner &scan);
    void readGroup(TBiffRecordScanner &scan);
    QByteArray recordBytes(qsizetype from, qsizetype to) const;
    // Places the formula read last, now that no record that belongs to it can follow.
    void flushFormula();
    // Every cell of a formula over several cells has the first cell and its records.
    void checkGroups();
    QString where(int row, int column) const;   // "Energy!Z1", 0-based
    // A formula cell comes with its records, any other without.
    void place(int row, int column, TCell cell, const QByteArray &formula = QByteArray());
    void placeNumber(int row, int column, quint16 xf, double value);
    void placeText(int row, int column, quint16 xf, const QString &text);
    void placeBlank(int row, int column, quint16 xf);
    void passOver(const QString &what);

    const QByteArray &m_stream;
    const QVector<quint32> &m_strings;
    TStringPool &m_pool;
    TWorksheet &m_sheet;
    // The formula read last: the records of a formula over several cells and a text result
    // (in a STRING record) follow it.
    struct TFormula
    {
        int row = -1;               // none when below 0
        int column = 0;
        TCell cell;
        QByteArray records;         // the FORMULA record and what followed it
        bool needsText = false;
        bool holdsGroup = false;
    };
    TFormula m_formula;
    // A formula that takes its expression from another cell's records (0-based).
    struct TBorrowed
    {
        int row, column, fromRow, fromColumn;
        bool table;
    };
    QVector<TBorrowed> m_borrowed;
    QStringList m_problems;
};
