#include "platform/BiffCellWriter.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecord.h"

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
    return cell.kind == TCellValue::Kind::Number && TBiffCellWriter::toRk(cell.number, rk);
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
                                const QByteArray &rowRecord)
{
    if (!rowRecord.isEmpty())
        appendRowRecord(out, row, cells, rowRecord);
    int c = 0;
    while (c < cells.size()) {
        const TCell &cell = cells[c];
        if (!cell.stored()) {
            ++c;
        } else if (cell.kind == TCellValue::Kind::Text) {
            putHeader(out, BiffId::LabelSst, 10, row, c);
            putU16(out, cell.xf);
            putU32(out, cell.text);
            ++c;
        } else if (cell.kind == TCellValue::Kind::Empty) {
            c = appendBlanks(out, row, cells, c);
        } else {
            c = appendNumbers(out, row, cells, c);
        }
    }
}

int TBiffCellWriter::appendNumbers(QByteArray &out, int row, const QVector<TCell> &cells, int column)
{
    const TCell &first = cells[column];
    if (!std::isfinite(first.number)) {
        putHeader(out, BiffId::BoolErr, 8, row, column);
        putU16(out, first.xf);
        putU8(out, 0x24);                                  // #NUM!
        putU8(out, 1);                                     // an error, not a Boolean
        return column + 1;
    }
    if (!rkAble(first)) {
        putHeader(out, BiffId::Number, 14, row, column);
        putU16(out, first.xf);
        putF64(out, first.number);
        return column + 1;
    }
    int end = column + 1;
    while (end < cells.size() && rkAble(cells[end]))
        ++end;
    quint32 rk;
    if (end - column == 1) {
        toRk(first.number, rk);
        putHeader(out, BiffId::Rk, 10, row, column);
        putU16(out, first.xf);
        putU32(out, rk);
        return end;
    }
    putHeader(out, BiffId::MulRk, 6 + 6 * (end - column), row, column);
    for (int c = column; c < end; ++c) {
        toRk(cells[c].number, rk);
        putU16(out, cells[c].xf);
        putU32(out, rk);
    }
    putU16(out, quint16(end - 1));
    return end;
}

int TBiffCellWriter::appendBlanks(QByteArray &out, int row, const QVector<TCell> &cells, int column)
{
    auto blank = [](const TCell &c) { return c.formattedBlank && !c.hasValue(); };
    int end = column + 1;
    while (end < cells.size() && blank(cells[end]))
        ++end;
    if (end - column == 1) {
        putHeader(out, BiffId::Blank, 6, row, column);
        putU16(out, cells[column].xf);
        return end;
    }
    putHeader(out, BiffId::MulBlank, 6 + 2 * (end - column), row, column);
    for (int c = column; c < end; ++c)
        putU16(out, cells[c].xf);
    putU16(out, quint16(end - 1));
    return end;
}

void TBiffCellWriter::appendRowRecord(QByteArray &out, int row, const QVector<TCell> &cells,
                                      const QByteArray &rowRecord)
{
    // A template's row keeps its height and format; its cell span follows the cells it has now.
    QByteArray data = rowRecord;
    setU16(data, 0, quint16(row));
    int first = 0;
    while (first < cells.size() && !cells[first].stored())
        ++first;
    setU16(data, 2, quint16(first < cells.size() ? first : 0));
    setU16(data, 4, quint16(cells.size()));
    putRecord(out, BiffId::Row, data);
}
