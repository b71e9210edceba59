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
// formula as its last result with its records kept to be written back as they were. The rows'
// heights and the sheet's other records are kept for writing back. What cannot be written back
// as it was read (a formula that shares its expression with other cells, an array formula, a
// data table) is a problem.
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
    QByteArray recordBytes(qsizetype from, qsizetype to) const;
    void dropFormulaText();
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
    // A formula whose text result follows in a STRING record.
    struct TFormulaText
    {
        int row = -1;               // none when below 0
        int column = 0;
        quint16 xf = 0;
        QByteArray records;         // the FORMULA record; empty when it is not kept
    };
    TFormulaText m_formulaText;
    QStringList m_problems;
};
