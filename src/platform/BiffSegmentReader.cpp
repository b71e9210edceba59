/*
 * Keeps its place as a segment number and an offset within that segment, and moves to the next
 * segment when the current one is used up. Numbers are built from single bytes and may straddle a
 * boundary, while texts are taken in runs, one run per segment. Needing more than the last segment
 * holds raises EWorkbookError.
 */
#include "platform/BiffSegmentReader.h"

#include "platform/EWorkbookError.h"

#include <algorithm>

namespace {

[[noreturn]] void truncated()
{
    throw EWorkbookError(QStringLiteral("The file is damaged (a record ends too early)."));
}

}  // namespace

TBiffSegmentReader::TBiffSegmentReader(QList<QByteArray> segments, qsizetype start)
    : m_segments(std::move(segments)), m_pos(start)
{
    // current() indexes the list unchecked, so there has to be at least one segment.
    if (m_segments.isEmpty())
        m_segments.append(QByteArray());
}

bool TBiffSegmentReader::nextSegment()
{
    if (m_segment + 1 >= m_segments.size())
        return false;
    ++m_segment;
    m_pos = 0;
    return true;
}

bool TBiffSegmentReader::atEnd() const
{
    for (int s = m_segment; s < m_segments.size(); ++s)
        if ((s == m_segment ? m_pos : 0) < m_segments[s].size())
            return false;
    return true;
}

quint8 TBiffSegmentReader::u8()
{
    // A loop, since the next segment may be empty too.
    while (m_pos >= current().size())
        if (!nextSegment())
            truncated();
    return quint8(current()[m_pos++]);
}

quint16 TBiffSegmentReader::u16()
{
    const quint16 lo = u8();
    return quint16(lo | (u8() << 8));
}

quint32 TBiffSegmentReader::u32()
{
    // Read in its own statement: C++ does not fix the order in which the operands of | are
    // evaluated.
    const quint32 lo = u16();
    return lo | (quint32(u16()) << 16);
}

void TBiffSegmentReader::skip(qint64 count)
{
    while (count > 0) {
        const qint64 step = std::min<qint64>(count, current().size() - m_pos);
        m_pos += step;
        count -= step;
        if (count > 0 && !nextSegment())
            truncated();
    }
}

QString TBiffSegmentReader::string(bool shortCount)
{
    const int count = shortCount ? u8() : u16();
    quint8 flags = u8();
    const int runs = (flags & 0x08) ? u16() : 0;
    const quint32 extra = (flags & 0x04) ? u32() : 0;
    QString text;
    text.reserve(count);
    while (text.size() < count) {
        if (m_pos >= current().size()) {
            if (!nextSegment())
                truncated();
            flags = u8();   // characters continued in a new record restate their width
        }
        const bool wide = flags & 0x01;
        // With 5 bytes left, 16-bit characters give 2; the odd byte then makes n 0 on the next
        // pass, which raises the error.
        const qsizetype available = (current().size() - m_pos) / (wide ? 2 : 1);
        const qsizetype n = std::min<qsizetype>(count - text.size(), available);
        if (n == 0)
            truncated();
        const char *p = current().constData() + m_pos;
        if (wide)
            text.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(p), n));
        else
            text.append(QString::fromLatin1(p, n));
        m_pos += n * (wide ? 2 : 1);
    }
    // Formatting runs, 4 bytes each, and the extra data follow the characters; passing them leaves
    // the position at the next field.
    skip(qint64(runs) * 4 + extra);
    return text;
}
