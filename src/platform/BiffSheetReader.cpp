/*
 * Turns the records of one sheet into grid cells, formula groups and lists of kept records. read()
 * walks the stream, hands the cell table's records to readCell() and sorts those to be kept into
 * head and tail. A formula is not placed at once: it waits in m_formula while records belonging to
 * it are added, until another cell record or the sheet's end places it through flushFormula().
 * Values reach the grid through place(), which also settles the pool's text references. Groups and
 * the formulas pointing at them are checked once the last cell is placed.
 */
#include "platform/BiffSheetReader.h"

#include "platform/BiffBytes.h"
#include "platform/BiffCellWriter.h"
#include "platform/BiffRecordScanner.h"
#include "platform/BiffSegmentReader.h"
#include "platform/EWorkbookError.h"
#include "platform/FormulaGroup.h"
#include "platform/StringPool.h"
#include "platform/Worksheet.h"

#include <algorithm>

using BiffBytes::u16;
using BiffBytes::u32;

namespace {

[[noreturn]] void damaged()
{
    throw EWorkbookError(QStringLiteral("The file is damaged (a cell record is too short)."));
}

// Set in a kept formula's flags: a reader that calculates does so on opening, so the result of
// a formula over the rows logged since shows them.
constexpr char CalculateOnOpen = 0x02;
constexpr int FormulaFlagsAt = 4 + 14;   // in the record, header included

TFormulaGroup::Kind groupKind(quint16 id)
{
    return id == BiffId::Array ? TFormulaGroup::Kind::Array
         : id == BiffId::Table ? TFormulaGroup::Kind::Table
                               : TFormulaGroup::Kind::FilledDown;
}

// Comes before reads at fixed offsets, so that a short record raises the error and its neighbour's
// bytes are not taken for its own.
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

// Besides choosing what readCell() gets, this decides where the head ends: the first record
// accepted here sends the kept records after it to the tail.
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
    // An embedded BOF raises this to 1 and its EOF lowers it to 0 again, so only an EOF met at
    // depth 0 ends the sheet. Cell records inside a chart are kept raw and never reach the grid.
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
            // A continuation shares the fate of the record before it; appended after a dropped
            // one, it would extend the wrong record when written. Those of a STRING record that
            // has its formula are consumed by readFormulaText() and do not arrive here.
            if (keptLast)
                list.append({id, scan.bytes()});
            else
                passOver(QStringLiteral("a continued record that is not kept"));
        } else if (inCellTable(id)) {
            pastCells = true;
            readCell(scan);
            keptLast = false;
        } else if (id == BiffId::Index || id == BiffId::Filler) {
            keptLast = false;      // offsets that would be wrong after writing; padding
        } else {
            list.append({id, scan.bytes()});
            keptLast = true;
        }
    }
    // The last formula may still be waiting, and checkGroups() looks for first cells in the grid,
    // so it has to be placed before the check.
    flushFormula();
    checkGroups();
    m_sheet.settleFormats();
    if (!ended)
        passOver(QStringLiteral("a worksheet without its end record"));
    return scan.end();
}

void TBiffSheetReader::passOver(const QString &what)
{
    // Each message is listed once, however many records cause it.
    if (!m_problems.contains(what))
        m_problems << what;
}

void TBiffSheetReader::readCell(TBiffRecordScanner &scan)
{
    const quint16 id = scan.id();
    // STRING and group records complete the waiting formula, so they are handled before
    // flushFormula() below. Any other cell record shows that nothing more belongs to that formula.
    if (id == BiffId::String)
        return readFormulaText(scan);
    if (id == BiffId::ShrFmla || id == BiffId::Array || id == BiffId::Table)
        return readGroup(scan);
    flushFormula();
    if (id == BiffId::MulRk || id == BiffId::MulBlank)
        return readMulti(scan);
    if (id == BiffId::Formula)
        return readFormula(scan);
    if (id == BiffId::Row) {
        // Rows are keyed by number, so a second ROW record for the same row replaces the first.
        if (scan.size() == 16)
            m_sheet.m_records.rows.insert(u16(scan.data()), scan.bytes());
        else
            passOver(QStringLiteral("a row record of the wrong size"));
        return;
    }
    // Neither is kept: the writer makes DIMENSIONS anew from the grid's bounds, and DBCELL holds
    // offsets into the cell table as it was read.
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
        // The cell shares a text already in the pool, so it takes a reference of its own with
        // addRef(), where placeText() would acquire the text. An empty text becomes a blank cell,
        // without counting as a problem.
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
        // The text starts at 6, after the row, column and format. Any formatting that follows the
        // characters of an RSTRING is not read.
        return placeText(row, column, xf, TBiffSegmentReader({scan.bytes()}, 6).string());
    case BiffId::Blank:
        return placeBlank(row, column, xf);
    case BiffId::BoolErr:
        need(scan, 8);
        // Byte 7 tells a Boolean (0) from an error (1); byte 6 holds the value itself.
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

// Handles a run of neighbouring cells in one row: row and first column, then an entry per cell,
// then a last column that is not read. The count comes from the size instead: a MULRK record of 24
// bytes has (24 - 6) / 6 = 3 cells. A remainder too short for an entry is ignored.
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
    // An expression that only points at another cell (the first of a formula filled down, of an
    // array formula or of a data table) means something only while that cell keeps its records.
    // The expression's length is at 20, its first token at 22.
    if (scan.size() > 22 && u16(d + 20) > 0 && (d[22] == 0x01 || d[22] == 0x02)) {
        // A whole pointer is 5 bytes, the token and then a 16-bit row and column, so the record
        // must reach 22 + 5 = 27 bytes. Otherwise -1 stands for an unknown first cell, which
        // checkGroups() reports as "no cell". The check has to wait until then because the group
        // may be read later than this formula.
        const bool whole = u16(d + 20) == 5 && scan.size() >= 27;
        m_borrowed.append({row, column, whole ? int(u16(d + 23)) : -1,
                           whole ? int(u16(d + 25)) : -1, d[22] == 0x02});
    }
    // The kept copy includes the record's header, so the flag is set at index 18 of the copy and
    // the stream stays as it was.
    QByteArray records = recordBytes(scan.position(), scan.end());
    records[FormulaFlagsAt] = char(records[FormulaFlagsAt] | CalculateOnOpen);
    m_formula = {row, column, TCell(), records, false, false};
    // The result takes 8 bytes from offset 6. Its last two being 0xFFFF mark it as something other
    // than a number; byte 6 then names the kind and byte 8 holds a Boolean or error value.
    if (u16(d + 12) != 0xFFFF) {               // the last result was a number
        m_formula.cell = TCell::Number(BiffBytes::f64(d + 6), xf);
        return;
    }
    switch (quint8(d[6])) {
    case 0:                                    // a text, in the STRING record that follows
        m_formula.cell.xf = xf;
        // Only the format is known so far. If no STRING record follows, flushFormula() drops the
        // formula and reports it.
        m_formula.needsText = true;
        return;
    case 1:
        m_formula.cell = TCell::Boolean(quint8(d[8]), xf);
        return;
    case 2:
        m_formula.cell = TCell::Error(quint8(d[8]), xf);
        return;
    case 3:                                    // an empty text
        m_formula.cell = TCell::Blank(xf, xf != m_sheet.m_cellXf);
        return;
    default:
        // Resetting puts the row back to -1, so that a later flush does not place this formula
        // over the blank cell.
        m_formula = TFormula();
        passOver(QStringLiteral("a formula whose result is of no known kind"));
        return placeBlank(row, column, xf);
    }
}

void TBiffSheetReader::readFormulaText(TBiffRecordScanner &scan)
{
    if (m_formula.row < 0 || !m_formula.needsText)
        return passOver(QStringLiteral("a formula text without its formula"));
    // Taken before bytesWithContinues() moves the scanner, so the kept bytes run from the STRING
    // header to the end of its last continuation.
    const qsizetype from = scan.position();
    const QString text = TBiffSegmentReader(scan.bytesWithContinues()).string();
    m_formula.records += recordBytes(from, scan.end());
    const quint16 xf = m_formula.cell.xf;
    m_formula.cell = text.isEmpty() ? TCell::Blank(xf, xf != m_sheet.m_cellXf)
                                    : TCell::Text(m_pool.acquire(text), xf);
    // Must be cleared before the flush, which would otherwise drop the formula as lacking its
    // text. After the flush no formula is waiting, so a group record has to come before the STRING
    // record to be accepted.
    m_formula.needsText = false;
    flushFormula();
}

void TBiffSheetReader::readGroup(TBiffRecordScanner &scan)
{
    need(scan, 6);
    const char *d = scan.data();
    TFormulaGroup group;
    group.kind = groupKind(scan.id());
    // The record counts rows and columns from 0, the group from 1. Rows 1 to 4 in column 2 become
    // rows 2 to 5 in column 3.
    group.range = {u16(d) + 1, quint8(d[4]) + 1, u16(d + 2) + 1, quint8(d[5]) + 1};
    // Its records go with the formula of its first cell, which they follow.
    if (m_formula.row < 0 || m_formula.holdsGroup
        || !group.heldBy(m_formula.row + 1, m_formula.column + 1)) {
        return passOver(QStringLiteral("%1: %2 without its first cell")
                            .arg(where(group.range.firstRow - 1, group.range.firstColumn - 1),
                                 group.describe()));
    }
    // Appended in the order read, so the FORMULA record, the group's record and any STRING record
    // are written back in that same order.
    m_formula.records += recordBytes(scan.position(), scan.end());
    m_formula.holdsGroup = true;
    m_sheet.m_groups.append(group);
}

void TBiffSheetReader::flushFormula()
{
    if (m_formula.row < 0)
        return;
    TFormula formula;
    // Leaves m_formula empty before anything else happens, so each formula is placed or dropped
    // once.
    std::swap(formula, m_formula);
    if (formula.needsText)
        return passOver(QStringLiteral("a formula without its text"));
    place(formula.row, formula.column, formula.cell, formula.records);
}

void TBiffSheetReader::checkGroups()
{
    // Going from the last group down keeps the indexes still to be visited valid after a removal.
    // Groups without a first cell go before the pointing formulas are checked, so that none of
    // those counts as held by one.
    QVector<TFormulaGroup> &groups = m_sheet.m_groups;
    // A first cell that lost its formula to a later record took the records with it.
    for (qsizetype i = groups.size() - 1; i >= 0; --i) {
        const TCellRange &r = groups[i].range;
        const TCell *first = m_sheet.m_grid.find(r.firstRow - 1, r.firstColumn - 1);
        if (first && first->formula)
            continue;
        passOver(QStringLiteral("%1: %2 without its first cell")
                     .arg(where(r.firstRow - 1, r.firstColumn - 1), groups[i].describe()));
        groups.remove(i);
    }
    for (const TBorrowed &b : std::as_const(m_borrowed)) {
        // A pointing formula is held when a group of its sort, data table or not, has its records
        // at the cell pointed to and also covers the formula's own cell.
        const bool held = std::any_of(groups.cbegin(), groups.cend(), [&](const TFormulaGroup &g) {
            return (g.kind == TFormulaGroup::Kind::Table) == b.table
                && g.heldBy(b.fromRow + 1, b.fromColumn + 1) && g.contains(b.row + 1, b.column + 1);
        });
        // The column is tested first because place() refuses cells beyond the limit. A cell whose
        // formula was replaced by a later record is not reported.
        const TCell *cell = b.column < TWorksheet::MaxColumns ? m_sheet.m_grid.find(b.row, b.column)
                                                              : nullptr;
        if (!held && cell && cell->formula)
            passOver(QStringLiteral("%1: a formula that takes its expression from %2, which "
                                    "holds none for it")
                         .arg(where(b.row, b.column),
                              b.fromRow < 0 ? QStringLiteral("no cell")
                                            : TWorksheet::cellName(b.fromRow + 1, b.fromColumn + 1)));
    }
}

QString TBiffSheetReader::where(int row, int column) const
{
    return m_sheet.name() + u'!' + TWorksheet::cellName(row + 1, column + 1);
}

QByteArray TBiffSheetReader::recordBytes(qsizetype from, qsizetype to) const
{
    return m_stream.mid(from, to - from);
}

// A text cell arrives with one pool reference, which passes to the grid or is released here if the
// cell lies outside the sheet.
void TBiffSheetReader::place(int row, int column, TCell cell, const QByteArray &formula)
{
    if (row >= TWorksheet::MaxRows || column >= TWorksheet::MaxColumns) {
        if (cell.kind == TCellValue::Kind::Text)
            m_pool.release(cell.text);
        return passOver(QStringLiteral("a cell beyond the sheet's last column"));
    }
    TCellGrid &grid = m_sheet.m_grid;
    // When two records name the same cell the later one wins, and the replaced text's reference is
    // given back first; otherwise the pool would count a use that no cell has.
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
    // An empty text is stored as a blank cell and acquires nothing from the pool.
    if (text.isEmpty())
        return placeBlank(row, column, xf);
    place(row, column, TCell::Text(m_pool.acquire(text), xf));
}

void TBiffSheetReader::placeBlank(int row, int column, quint16 xf)
{
    place(row, column, TCell::Blank(xf, xf != m_sheet.m_cellXf));
}
