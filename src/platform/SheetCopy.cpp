/*
 * Copies sizes, formats and cell values from a sheet of one workbook to a sheet of another. copy
 * first compares the format tables of the two workbooks, and the answer steers both steps after
 * it: with equal tables the format numbers pass unchanged, otherwise the target's m_cellXf takes
 * their place. Sizes and rows go first, then the cells.
 */
#include "platform/SheetCopy.h"

#include "platform/BiffBytes.h"
#include "platform/Workbook.h"

#include <algorithm>

namespace {

bool isFormatRecord(quint16 id)
{
    return id == BiffId::Font || id == BiffId::Format || id == BiffId::Xf;
}

bool isSizeRecord(quint16 id)
{
    return id == BiffId::DefColWidth || id == BiffId::ColInfo || id == BiffId::DefaultRowHeight;
}

TBiffRecordList formatRecords(const TBiffGlobals &g)
{
    TBiffRecordList list;
    for (const TBiffRecord &r : g.records)
        if (isFormatRecord(r.id))
            list.append(r);
    return list;
}

}  // namespace

bool TSheetCopy::sameFormats(const TWorkbook &a, const TWorkbook &b)
{
    const TBiffRecordList x = formatRecords(a.m_globals), y = formatRecords(b.m_globals);
    // A format number is a position in the table, so the order must match as well as the content.
    // Lists of different length compare unequal.
    return std::equal(x.cbegin(), x.cend(), y.cbegin(), y.cend(),
                      [](const TBiffRecord &p, const TBiffRecord &q) {
                          return p.id == q.id && p.data == q.data;
                      });
}

void TSheetCopy::copy(const TWorkbook &fromBook, const TWorksheet &from, const TWorkbook &toBook,
                      TWorksheet &to)
{
    const bool formats = sameFormats(fromBook, toBook);
    copySizes(from, to, formats);
    copyCells(from, to, formats);
}

void TSheetCopy::copySizes(const TWorksheet &from, TWorksheet &to, bool formats)
{
    TBiffRecordList &head = to.m_records.head;
    // The target's own size records go first, or the copied ones would stand beside them.
    head.removeIf([](const TBiffRecord &r) { return isSizeRecord(r.id); });
    for (TBiffRecord r : from.m_records.head) {
        if (!isSizeRecord(r.id))
            continue;
        // The format number of a ColInfo record is in bytes 6 and 7; a shorter record is copied as
        // it is.
        if (r.id == BiffId::ColInfo && !formats && r.data.size() >= 8)
            BiffBytes::setU16(r.data, 6, to.m_cellXf);
        head.append(r);
    }
    for (auto it = from.m_records.rows.cbegin(); it != from.m_records.rows.cend(); ++it) {
        QByteArray row = it.value();
        if (!formats) {                      // the height alone
            // Bit 0x0080 marks a row with a format of its own. The number itself is the low 12
            // bits of the next word, whose high 4 bits are kept: 0x4123 with an m_cellXf of 15
            // becomes 0x400F.
            BiffBytes::setU16(row, 12, BiffBytes::u16(row.constData() + 12) & ~0x0080);
            BiffBytes::setU16(row, 14, (BiffBytes::u16(row.constData() + 14) & 0xF000) | to.m_cellXf);
        }
        to.m_records.rows.insert(it.key(), row);
    }
    to.settleFormats();
}

void TSheetCopy::copyCells(const TWorksheet &from, TWorksheet &to, bool formats)
{
    from.m_grid.visitRows(0, [&](int row, const QVector<TCell> &cells) {
        for (const TCell &c : cells) {
            TCell cell = c;
            cell.formula = false;
            cell.xf = formats ? c.xf : to.m_cellXf;
            // A blank counts as formatted only if its format differs from the target's default, so
            // without common formats none does.
            if (c.kind == TCellValue::Kind::Empty)
                cell.formattedBlank = cell.xf != to.m_cellXf;
            if (!cell.stored())
                continue;
            // A text is an index into its own sheet's pool, so the string is looked up there and
            // acquired in the target's. This follows the stored() test so that a skipped cell
            // takes no reference.
            if (c.kind == TCellValue::Kind::Text)
                cell.text = to.m_pool.acquire(from.m_pool.at(c.text));
            to.m_grid.put(row, c.column, cell);
        }
    });
}
