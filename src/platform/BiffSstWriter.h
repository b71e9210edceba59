#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Builds the shared string table (SST and its CONTINUE records) one text at a time, so a save
// only adds the texts that are new since the previous one. Texts longer than a record continue
// in the next record, split between characters, never inside a text's header.
class TBiffSstWriter
{
public:
    TBiffSstWriter() { clear(); }

    void clear();
    int count() const { return m_count; }
    void append(const QString &text);

    // The SST record and its continuations, with the count of cells that use the texts.
    const QByteArray &records(quint32 references);
    // The EXTSST record that indexes the table; sstPosition is where the table starts in the
    // workbook stream.
    QByteArray extSst(quint32 sstPosition) const;

private:
    void startContinue();
    qsizetype room() const;

    QByteArray m_bytes;
    qsizetype m_recordStart = 0;        // header of the record being filled
    int m_count = 0;
    QVector<quint32> m_bucketStart;     // offset in m_bytes of every 8th text
    QVector<quint16> m_bucketInRecord;  // its offset from the start of its record
};
