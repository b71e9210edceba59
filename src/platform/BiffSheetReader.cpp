#include "platform/BiffSheetReader.h"

#include "platform/BiffBytes.h"
#include "platform/BiffCellWriter.h"
#include "platform/BiffRecordScanner.h"
#include "platform/BiffSegmentReader.h"
#include "platform/EWorkbookError.h"
#include "platform/StringPool.h"
#include "platform/Worksheet.h"

using BiffBytes::u16;
using BiffBytes::u32;

namespace {

[[noreturn]] void damaged()
{
    throw EWorkbookError(QStringLiteral("The file is damaged (a cell record is too short)."));
}

const QString BorrowedFormula =
    QStringLiteral("a formula shared by cells, an array formula or a data table");

void need(const TBiffRecordScanner &scan, int size)
{
    if (scan.size() < size)
        damaged();
}

}  // namespace

TBiffSheetReader::TBiffSheetReader(const QByteArray &stream, const QVector<quint32> &strings,
                                   TStringPool &pool, TWorksheet &sheet)
    : m_stream(stream), m_strings(strings), m_pool(pool), m_sheet(sheet)
{
}

bool TBiffSheetReader::inCellTable(quint16 id)
{
    switch (id) {
    case BiffId::Dimensions: case BiffId::Row: case BiffId::DbCell:
    case BiffId::Number: case BiffId::Rk: case BiffId::MulRk: case BiffId::LabelSst:
    case BiffId::Label: case BiffId::RString: case BiffId::Blank: case BiffId::MulBlank:
    case BiffId::BoolErr: case BiffId::Formula: case BiffId::String: case BiffId::ShrFmla:
    case BiffId::Array: case BiffId::Table:
        return true;
    default:
        return false;
    }
}

qsizetype TBiffSheetReader::read(quint32 offset, qsizetype limit)
{
    TBiffRecordScanner scan(m_stream, offset);
    if (!scan.next() || scan.id() != BiffId::Bof)
        throw EWorkbookError(QStringLiteral("The file is damaged (a worksheet is missing)."));
    TBiffSheetRecords &records = m_sheet.m_records;
    records.bof = scan.bytes();
    int depth = 0;                 // inside an embedded chart's own BOF ... EOF
    bool pastCells = false;
    bool keptLast = false;
    bool ended = false;
    while (scan.next()) {
        // Each record belongs to one sheet: reading on into the next one would copy it twice.
        if (scan.position() >= limit)
            throw EWorkbookError(
                QStringLiteral("The file is damaged (a worksheet runs into the next one)."));
        const quint16 id = scan.id();
        if (depth == 0 && id == BiffId::Eof) {
            ended = true;
            break;
        }
        TBiffRecordList &list = pastCells ? records.tail : records.head;
        if (depth > 0 || id == BiffId::Bof) {
            depth += id == BiffId::Bof ? 1 : id == BiffId::Eof ? -1 : 0;
            list.append({id, scan.bytes()});
            keptLast = true;
        } else if (id == BiffId::Continue) {
            if (keptLast)
                list.append({id, scan.bytes()});
            else
                passOver(QStringLiteral("a continued record that is not kept"));
        } else if (inCellTable(id)) {
            pastCells = true;
            readCell(scan);
            keptLast = false;
        } else if (id == BiffId::Index) {
            keptLast = false;      // its offsets would be wrong after writing
        } else {
            list.append({id, scan.bytes()});
            keptLast = true;
        }
    }
    dropFormulaText();
    if (!ended)
        passOver(QStringLiteral("a worksheet without its end record"));
    return scan.end();
}

void TBiffSheetReader::passOver(const QString &what)
{
    if (!m_problems.contains(what))
        m_problems << what;
}

void TBiffSheetReader::readCell(TBiffRecordScanner &scan)
{
    const quint16 id = scan.id();
    if (id == BiffId::String)
        return readFormulaText(scan);
    if (id == BiffId::ShrFmla || id == BiffId::Array || id == BiffId::Table)
        return passOver(BorrowedFormula);
    dropFormulaText();
    if (id == BiffId::MulRk || id == BiffId::MulBlank)
        return readMulti(scan);
    if (id == BiffId::Formula)
        return readFormula(scan);
    if (id == BiffId::Row) {
        if (scan.size() == 16)
            m_sheet.m_records.rows.insert(u16(scan.data()), scan.bytes());
        else
            passOver(QStringLiteral("a row record of the wrong size"));
        return;
    }
    if (id == BiffId::Dimensions || id == BiffId::DbCell)
        return;

    need(scan, 6);
    const char *d = scan.data();
    const int row = u16(d), column = u16(d + 2);
    const quint16 xf = u16(d + 4);
    switch (id) {
    case BiffId::Number:
        need(scan, 14);
        return placeNumber(row, column, xf, BiffBytes::f64(d + 6));
    case BiffId::Rk:
        need(scan, 10);
        return placeNumber(row, column, xf, TBiffCellWriter::fromRk(u32(d + 6)));
    case BiffId::LabelSst: {
        need(scan, 10);
        const quint32 index = u32(d + 6);
        if (index < quint32(m_strings.size()) && !m_pool.at(m_strings[index]).isEmpty()) {
            const TCell cell = TCell::Text(m_strings[index], xf);
            m_pool.addRef(cell.text);
            return place(row, column, cell);
        }
        if (index >= quint32(m_strings.size()))
            passOver(QStringLiteral("a cell naming a shared text that does not exist"));
        return placeBlank(row, column, xf);
    }
    case BiffId::Label:
    case BiffId::RString:
        return placeText(row, column, xf, TBiffSegmentReader({scan.bytes()}, 6).string());
    case BiffId::Blank:
        return placeBlank(row, column, xf);
    case BiffId::BoolErr:
        need(scan, 8);
        if (d[7] == 0)
            return place(row, column, TCell::Boolean(quint8(d[6]), xf));
        if (d[7] == 1)
            return place(row, column, TCell::Error(quint8(d[6]), xf));
        passOver(QStringLiteral("a cell that is neither a Boolean nor an error value"));
        return placeBlank(row, column, xf);
    default:
        return;
    }
}

void TBiffSheetReader::readMulti(TBiffRecordScanner &scan)
{
    const bool numbers = scan.id() == BiffId::MulRk;
    const int step = numbers ? 6 : 2;
    need(scan, 6);
    const char *d = scan.data();
    const int row = u16(d), first = u16(d + 2);
    const int count = (scan.size() - 6) / step;
    for (int i = 0; i < count; ++i) {
        const char *p = d + 4 + i * step;
        if (numbers)
            placeNumber(row, first + i, u16(p), TBiffCellWriter::fromRk(u32(p + 2)));
        else
            placeBlank(row, first + i, u16(p));
    }
}

void TBiffSheetReader::readFormula(TBiffRecordScanner &scan)
{
    need(scan, 20);
    const char *d = scan.data();
    const int row = u16(d), column = u16(d + 2);
    const quint16 xf = u16(d + 4);
    // An expression that only points at another cell's (that of a shared formula, an array
    // formula or a data table) loses its meaning once that cell is written over: such a formula
    // is not kept, its last result is.
    const bool borrowed = u16(d + 18) > 0 && scan.size() > 20 && (d[20] == 0x01 || d[20] == 0x02);
    if (borrowed)
        passOver(BorrowedFormula);
    const QByteArray records = borrowed ? QByteArray() : recordBytes(scan.position(), scan.end());
    if (u16(d + 12) != 0xFFFF)                 // the last result was a number
        return place(row, column, TCell::Number(BiffBytes::f64(d + 6), xf), records);
    switch (quint8(d[6])) {
    case 0:                                    // a text, in the STRING record that follows
        m_formulaText = {row, column, xf, records};
        return;
    case 1:
        return place(row, column, TCell::Boolean(quint8(d[8]), xf), records);
    case 2:
        return place(row, column, TCell::Error(quint8(d[8]), xf), records);
    case 3:                                    // an empty text
        return place(row, column, TCell::Blank(xf, xf != m_sheet.m_cellXf), records);
    default:
        passOver(QStringLiteral("a formula whose result is of no known kind"));
        return placeBlank(row, column, xf);
    }
}

void TBiffSheetReader::readFormulaText(TBiffRecordScanner &scan)
{
    if (m_formulaText.row < 0)
        return passOver(QStringLiteral("a formula text without its formula"));
    TFormulaText formula;
    std::swap(formula, m_formulaText);
    const qsizetype from = scan.position();
    const QString text = TBiffSegmentReader(scan.bytesWithContinues()).string();
    if (!formula.records.isEmpty())
        formula.records += recordBytes(from, scan.end());
    const TCell cell = text.isEmpty() ? TCell::Blank(formula.xf, formula.xf != m_sheet.m_cellXf)
                                      : TCell::Text(m_pool.acquire(text), formula.xf);
    place(formula.row, formula.column, cell, formula.records);
}

void TBiffSheetReader::dropFormulaText()
{
    if (m_formulaText.row < 0)
        return;
    m_formulaText = TFormulaText();
    passOver(QStringLiteral("a formula without its text"));
}

QByteArray TBiffSheetReader::recordBytes(qsizetype from, qsizetype to) const
{
    return m_stream.mid(from, to - from);
}

void TBiffSheetReader::place(int row, int column, TCell cell, const QByteArray &formula)
{
    if (row >= TWorksheet::MaxRows || column >= TWorksheet::MaxColumns) {
        if (cell.kind == TCellValue::Kind::Text)
            m_pool.release(cell.text);
        return passOver(QStringLiteral("a cell beyond the sheet's last column"));
    }
    TCellGrid &grid = m_sheet.m_grid;
    if (const TCell *old = grid.find(row, column); old && old->kind == TCellValue::Kind::Text)
        m_pool.release(old->text);
    if (formula.isEmpty())
        return grid.put(row, column, cell);
    cell.formula = true;
    grid.putFormula(row, column, cell, formula);
}

void TBiffSheetReader::placeNumber(int row, int column, quint16 xf, double value)
{
    place(row, column, TCell::Number(value, xf));
}

void TBiffSheetReader::placeText(int row, int column, quint16 xf, const QString &text)
{
    if (text.isEmpty())
        return placeBlank(row, column, xf);
    place(row, column, TCell::Text(m_pool.acquire(text), xf));
}

void TBiffSheetReader::placeBlank(int row, int column, quint16 xf)
{
    place(row, column, TCell::Blank(xf, xf != m_sheet.m_cellXf));
}
