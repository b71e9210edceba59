#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads fields from the data of a record and the CONTINUE records after it as one sequence.
// Characters of a text that runs on into the next record are preceded there by a fresh flags
// byte (8-bit or 16-bit characters), which string() takes into account.
class TBiffSegmentReader
{
public:
    explicit TBiffSegmentReader(QList<QByteArray> segments, qsizetype start = 0);

    quint8 u8();
    quint16 u16();
    quint32 u32();
    void skip(qint64 count);
    // A Unicode text with a 16-bit character count, or an 8-bit count when shortCount.
    QString string(bool shortCount = false);
    bool atEnd() const;

private:
    bool nextSegment();
    const QByteArray &current() const { return m_segments[m_segment]; }

    QList<QByteArray> m_segments;
    int m_segment = 0;
    qsizetype m_pos = 0;
};
