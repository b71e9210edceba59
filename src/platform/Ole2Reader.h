#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Reads the streams of an OLE2 compound file (the container of Excel 97-2003 workbooks):
// 512- and 4096-byte sectors, the FAT with its DIFAT extension, the directory and the
// mini-stream for small streams. Damaged structures raise EWorkbookError; no table or chain
// grows beyond what the file's own size allows.
class TOle2Reader
{
public:
    explicit TOle2Reader(const QByteArray &file);

    static bool isCompoundFile(const QByteArray &file);
    // A stream directly below the root storage, looked up without regard to case.
    bool hasStream(const QString &name) const;
    QByteArray stream(const QString &name) const;

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0, right = 0, child = 0, start = 0;
        quint64 size = 0;
    };

    void readHeader();
    void readFat();
    void readDirectory();
    qsizetype fileSectors() const;
    QVector<quint32> chain(quint32 start, const QVector<quint32> &fat, qsizetype sectorsThere) const;
    QByteArray sector(quint32 index) const;
    void appendSector(QByteArray &out, quint32 index) const;
    QByteArray readChain(quint32 start, quint64 size) const;
    QByteArray readMiniChain(quint32 start, quint64 size) const;
    const Entry *findChild(const QString &name) const;

    QByteArray m_file;
    int m_sectorSize = 512;
    int m_miniSectorSize = 64;
    bool m_version4 = false;
    quint32 m_miniCutoff = 4096;
    quint32 m_firstDirSector = 0;
    quint32 m_firstMiniFatSector = 0;
    QVector<quint32> m_fatSectors;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    QVector<Entry> m_entries;
    QByteArray m_miniStream;
};
