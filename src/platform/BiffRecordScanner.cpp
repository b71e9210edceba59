/*
 * Steps through a stream by its record headers, four bytes each: the identifier, then the size of
 * the data. A step also works out where the following header begins, which lets nextId() look
 * ahead without moving.
 */
#include "platform/BiffRecordScanner.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecord.h"
#include "platform/EWorkbookError.h"

TBiffRecordScanner::TBiffRecordScanner(const QByteArray &stream, qsizetype position)
    : m_stream(stream), m_next(position)
{
}

bool TBiffRecordScanner::next()
{
    // Fewer than four bytes cannot hold a header, so a short remainder counts as the end of the
    // stream.
    if (m_next + 4 > m_stream.size())
        return false;
    m_position = m_next;
    m_id = BiffBytes::u16(m_stream.constData() + m_position);
    m_size = BiffBytes::u16(m_stream.constData() + m_position + 2);
    m_next = m_position + 4 + m_size;
    if (m_next > m_stream.size())
        throw EWorkbookError(QStringLiteral("The file is damaged (a record runs past the end)."));
    return true;
}

quint16 TBiffRecordScanner::nextId() const
{
    return m_next + 4 <= m_stream.size() ? BiffBytes::u16(m_stream.constData() + m_next) : 0;
}

QList<QByteArray> TBiffRecordScanner::bytesWithContinues()
{
    QList<QByteArray> segments{bytes()};
    while (nextId() == BiffId::Continue) {
        next();
        segments.append(bytes());
    }
    return segments;
}
