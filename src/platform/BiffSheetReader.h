#pragma once

#include "platform/CellGrid.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

class TBiffRecordScanner;
class TStringPool;
class TWorksheet;

// Reads one sheet's part of a workbook stream into a worksheet. Cell records of every kind
// become values (a formula its last result, a Boolean 1 or 0, an error an empty cell) with
// their formats; the rows' heights and the sheet's other records are kept for writing back.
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
    void place(int row, int column, TCell cell);
    void placeNumber(int row, int column, quint16 xf, double value);
    void placeText(int row, int column, quint16 xf, const QString &text);
    void placeBlank(int row, int column, quint16 xf);
    void passOver(const QString &what);

    const QByteArray &m_stream;
    const QVector<quint32> &m_strings;
    TStringPool &m_pool;
    TWorksheet &m_sheet;
    int m_formulaRow = -1;        // a formula whose text result follows in a STRING record
    int m_formulaColumn = 0;
    quint16 m_formulaXf = 0;
    QStringList m_problems;
};
