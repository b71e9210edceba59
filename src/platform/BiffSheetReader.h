#pragma once

#include "platform/CellGrid.h"

#include <QByteArray>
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
    void read(quint32 offset);

private:
    static bool inCellTable(quint16 id);
    void readCell(TBiffRecordScanner &scan);
    void readMulti(TBiffRecordScanner &scan);
    void readFormula(TBiffRecordScanner &scan);
    void place(int row, int column, TCell cell);
    void placeNumber(int row, int column, quint16 xf, double value);
    void placeText(int row, int column, quint16 xf, const QString &text);
    void placeBlank(int row, int column, quint16 xf);

    const QByteArray &m_stream;
    const QVector<quint32> &m_strings;
    TStringPool &m_pool;
    TWorksheet &m_sheet;
    int m_formulaRow = -1;        // a formula whose text result follows in a STRING record
    int m_formulaColumn = 0;
    quint16 m_formulaXf = 0;
};
