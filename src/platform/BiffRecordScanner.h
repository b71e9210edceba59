#pragma once

#include <QByteArray>
#include <QList>

// Walks the records of a workbook stream from a position: identifier, size and data of each
// one in turn, without copying. A record running past the stream's end raises EWorkbookError.
class TBiffRecordScanner
{
public:
    TBiffRecordScanner(const QByteArray &stream, qsizetype position);

    bool next();                               // false at the end of the stream
    quint16 id() const { return m_id; }
    qsizetype position() const { return m_position; }   // of the current record's header
    qsizetype end() const { return m_next; }             // just after the current record
    int size() const { return m_size; }
    const char *data() const { return m_stream.constData() + m_position + 4; }
    QByteArray bytes() const { return QByteArray(data(), m_size); }
    quint16 nextId() const;                    // of the record after this one; 0 at the end
    // The data of this record and of the CONTINUE records after it, moving past those.
    QList<QByteArray> bytesWithContinues();

private:
    const QByteArray &m_stream;
    qsizetype m_position = 0;                  // of the current record's header
    qsizetype m_next = 0;
    quint16 m_id = 0;
    int m_size = 0;
};
