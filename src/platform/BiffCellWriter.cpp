#include "platform/BiffCellWriter.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecord.h"
#include "platform/StringPool.h"

#include <cmath>
#include <cstring>

using namespace BiffBytes;

namespace {

void putHeader(QByteArray &out, quint16 id, int size, int row, int column)
{
    putU16(out, id);
    putU16(out, quint16(size));
    putU16(out, quint16(row));
    putU16(out, quint16(column));
}

bool rkAble(const TCell &cell)
{
    quint32 rk;
    return cell.kind == TCellValue::Kind::Number && !cell.formula
        && TBiffCellWriter::toRk(cell.number, rk);
}

}  // namespace

bool TBiffCellWriter::toRk(double value, quint32 &rk)
{
    if (!std::isfinite(value))
        return false;
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    if ((bits & 0x3FFFFFFFFull) == 0) {                     // the top 30 bits say it all
        rk = quint32(bits >> 32);
        return true;
    }
    constexpr double Low = -(1 << 29), High = (1 << 29) - 1;
    if (value == std::floor(value) && value >= Low && value <= High) {
        rk = (quint32(qint32(value)) << 2) | 0x2;
        return true;
    }
    const double hundredfold = std::round(value * 100);
    if (hundredfold >= Low && hundredfold <= High && hundredfold / 100 == value) {
        rk = (quint32(qint32(hundredfold)) << 2) | 0x3;
        return true;
    }
    return false;
}

double TBiffCellWriter::fromRk(quint32 rk)
{
    double value;
    if (rk & 0x2) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, 8);
    }
    return (rk & 0x1) ? value / 100 : value;
}

void TBiffCellWriter::appendRow(QByteArray &out, int row, const QVector<TCell> &cells,
                                const QByteArray &rowRecord, const TCellGrid &grid,
                                const TStringPool *inlineTexts)
{
    if (!rowRecord.isEmpty())
        appendRowRecord(out, row, cells, rowRecord);
    int i = 0;
    while (i < cells.size()) {
        const TCell &cell = cells[i];
        if (cell.formula) {
            out.append(grid.formulaRecords(row, cell.column));
            ++i;
        } else if (cell.kind == TCellValue::Kind::Text && inlineTexts) {
            appendLabel(out, row, cell, inlineTexts->at(cell.text).left(InlineTextMax));
            ++i;
        } else if (cell.kind == TCellValue::Kind::Text) {
            putHeader(out, BiffId::LabelSst, 10, row, cell.column);
            putU16(out, cell.xf);
            putU32(out, cell.text);
            ++i;
        } else if (cell.kind == TCellValue::Kind::Boolean || cell.kind == TCellValue::Kind::Error) {
            appendBoolErr(out, row, cell, cell.code, cell.kind == TCellValue::Kind::Error);
            ++i;
        } else if (cell.kind == TCellValue::Kind::Empty) {
            i = appendBlanks(out, row, cells, i);
        } else {
            i = appendNumbers(out, row, cells, i);
        }
    }
}

void TBiffCellWriter::appendLabel(QByteArray &out, int row, const TCell &cell, const QString &text)
{
    const bool wide = isWideText(text);
    const int size = 6 + 3 + int(text.size()) * (wide ? 2 : 1);
    putHeader(out, BiffId::Label, size, row, cell.column);
    putU16(out, cell.xf);
    putU16(out, quint16(text.size()));
    putU8(out, wide ? 1 : 0);
    putTextChars(out, text, wide);
}

void TBiffCellWriter::appendBoolErr(QByteArray &out, int row, const TCell &cell, quint8 code,
                                    bool error)
{
    putHeader(out, BiffId::BoolErr, 8, row, cell.column);
    putU16(out, cell.xf);
    putU8(out, code);
    putU8(out, error ? 1 : 0);
}

template <class TKeep>
int TBiffCellWriter::runEnd(const QVector<TCell> &cells, int first, TKeep keep)
{
    int end = first + 1;
    while (end < cells.size() && cells[end].column == cells[end - 1].column + 1 && keep(cells[end]))
        ++end;
    return end;
}

int TBiffCellWriter::appendNumbers(QByteArray &out, int row, const QVector<TCell> &cells, int first)
{
    const TCell &cell = cells[first];
    if (!std::isfinite(cell.number)) {
        appendBoolErr(out, row, cell, CellError::Num, true);
        return first + 1;
    }
    if (!rkAble(cell)) {
        putHeader(out, BiffId::Number, 14, row, cell.column);
        putU16(out, cell.xf);
        putF64(out, cell.number);
        return first + 1;
    }
    const int end = runEnd(cells, first, rkAble);
    quint32 rk;
    if (end - first == 1) {
        toRk(cell.number, rk);
        putHeader(out, BiffId::Rk, 10, row, cell.column);
        putU16(out, cell.xf);
        putU32(out, rk);
        return end;
    }
    putHeader(out, BiffId::MulRk, 6 + 6 * (end - first), row, cell.column);
    for (int i = first; i < end; ++i) {
        toRk(cells[i].number, rk);
        putU16(out, cells[i].xf);
        putU32(out, rk);
    }
    putU16(out, cells[end - 1].column);
    return end;
}

int TBiffCellWriter::appendBlanks(QByteArray &out, int row, const QVector<TCell> &cells, int first)
{
    const int end = runEnd(cells, first, [](const TCell &c) { return !c.hasValue(); });
    if (end - first == 1) {
        putHeader(out, BiffId::Blank, 6, row, cells[first].column);
        putU16(out, cells[first].xf);
        return end;
    }
    putHeader(out, BiffId::MulBlank, 6 + 2 * (end - first), row, cells[first].column);
    for (int i = first; i < end; ++i)
        putU16(out, cells[i].xf);
    putU16(out, cells[end - 1].column);
    return end;
}

void TBiffCellWriter::appendRowRecord(QByteArray &out, int row, const QVector<TCell> &cells,
                                      const QByteArray &rowRecord)
{
    // A template's row keeps its height and format; its cell span follows the cells it has now.
    QByteArray data = rowRecord;
    setU16(data, 0, quint16(row));
    setU16(data, 2, quint16(cells.isEmpty() ? 0 : cells.first().column));
    setU16(data, 4, quint16(cells.isEmpty() ? 0 : cells.last().column + 1));
    putRecord(out, BiffId::Row, data);
}
