#include "platform/BiffSstWriter.h"

#include "platform/BiffBytes.h"
#include "platform/BiffRecord.h"

#include <algorithm>

using namespace BiffBytes;

namespace {

constexpr int BucketStep = 8;          // texts per index entry at the finest

bool fitsLatin1(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

// How many code units of the text from `from` on fit into `room` bytes without parting the two
// halves of a character beyond the basic plane: readers decode each record's share on its own.
qsizetype unitsThatFit(const QString &text, qsizetype from, qsizetype room, int charSize)
{
    qsizetype n = std::min<qsizetype>(text.size() - from, room / charSize);
    if (n > 0 && from + n < text.size() && text.at(from + n - 1).isHighSurrogate())
        --n;
    return n;
}

}  // namespace

void TBiffSstWriter::clear()
{
    m_bytes.clear();
    putU16(m_bytes, BiffId::Sst);
    putU16(m_bytes, 8);
    putU32(m_bytes, 0);                // references, patched by records()
    putU32(m_bytes, 0);                // distinct texts
    m_recordStart = 0;
    m_count = 0;
    m_bucketStart.clear();
    m_bucketInRecord.clear();
}

qsizetype TBiffSstWriter::room() const
{
    return BiffMaxRecordData - (m_bytes.size() - m_recordStart - 4);
}

void TBiffSstWriter::startContinue()
{
    setU16(m_bytes, m_recordStart + 2, quint16(m_bytes.size() - m_recordStart - 4));
    m_recordStart = m_bytes.size();
    putU16(m_bytes, BiffId::Continue);
    putU16(m_bytes, 0);
}

void TBiffSstWriter::append(const QString &text)
{
    const bool wide = !fitsLatin1(text);
    const int charSize = wide ? 2 : 1;
    // The header (count and flags) and at least one whole character start in the same record.
    if (room() < 3 || (!text.isEmpty() && unitsThatFit(text, 0, room() - 3, charSize) == 0))
        startContinue();
    if (m_count % BucketStep == 0) {
        m_bucketStart.append(quint32(m_bytes.size()));
        m_bucketInRecord.append(quint16(m_bytes.size() - m_recordStart));
    }
    putU16(m_bytes, quint16(text.size()));
    putU8(m_bytes, wide ? 1 : 0);
    qsizetype done = 0;
    while (done < text.size()) {
        const qsizetype n = unitsThatFit(text, done, room(), charSize);
        if (n == 0) {
            startContinue();
            putU8(m_bytes, wide ? 1 : 0);  // the characters' width, restated
            continue;
        }
        const QStringView part = QStringView(text).mid(done, n);
        if (wide)
            m_bytes.append(reinterpret_cast<const char *>(part.utf16()), n * 2);
        else
            m_bytes.append(part.toLatin1());
        done += n;
    }
    ++m_count;
}

const QByteArray &TBiffSstWriter::records(quint32 references)
{
    setU16(m_bytes, m_recordStart + 2, quint16(m_bytes.size() - m_recordStart - 4));
    setU32(m_bytes, 4, references);
    setU32(m_bytes, 8, quint32(m_count));
    return m_bytes;
}

QByteArray TBiffSstWriter::extSst(quint32 sstPosition) const
{
    // At most 128 index entries: a large table is indexed every 16, 24, ... texts.
    const int stride = std::max(1, int((m_count + 1023) / 1024));
    QByteArray d;
    putU16(d, quint16(BucketStep * stride));
    for (qsizetype b = 0; b < m_bucketStart.size(); b += stride) {
        putU32(d, sstPosition + m_bucketStart[b]);
        putU16(d, m_bucketInRecord[b]);
        putU16(d, 0);
    }
    QByteArray record;
    putRecord(record, BiffId::ExtSst, d);
    return record;
}
