#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

// Changes one stream of an OLE2 compound file (version 3, 512-byte sectors) in its file, without
// writing the file again: bytes of the stream overwritten and whole sectors inserted at sector
// boundaries. Nothing that the file's header reaches is written over: every changed sector, the
// allocation table sectors that change, the DIFAT and the directory sector go to sectors that are
// free or beyond the file's end, are synced, and then the 512-byte header that names them is
// written and synced as the one step that commits the change. A crash at any moment leaves the
// file as it was before or as it is after, never torn. Sectors the change frees are marked free
// in the new allocation table, for the next change to take.
//
// A file that cannot be changed so (another layout, a stream in the mini stream, a chain that
// does not add up) raises ENotPatchable before anything is written; a failing read or write
// raises EWorkbookError.
class TOle2Patcher
{
public:
    struct ENotPatchable
    {
        QString reason;
    };

    TOle2Patcher(const QString &fileName, const QString &streamName);
    ~TOle2Patcher();
    TOle2Patcher(const TOle2Patcher &) = delete;
    TOle2Patcher &operator=(const TOle2Patcher &) = delete;

    quint64 streamSize() const { return m_streamSize; }
    // The stream's bytes from offset on, as the change stands.
    QByteArray read(quint64 offset, int size);
    void overwrite(quint64 offset, const QByteArray &bytes);
    // Inserts bytes (whole sectors) before the stream's byte at offset (a sector boundary).
    void insert(quint64 offset, const QByteArray &bytes);
    // Writes the change into the file as described above; the object is spent afterwards.
    // Returns the bytes written.
    qint64 commit();

    // Tests' seam: runs after each write and each sync of commit() with their count so far; a
    // test raises from it to stop the commit there, as a crash would.
    static std::function<void(int Step)> AfterStep;

private:
    void readHeader();
    void readFat();
    void readDirectory();
    QVector<quint32> chainOf(quint32 start, qint64 expected) const;
    QByteArray fileSector(quint32 index);
    QByteArray &freshSector(quint32 index);
    quint32 allocate();
    // A copy of the stream's k-th sector in a sector of its own, linked in its place.
    quint32 ownSector(int k);
    void setFat(quint32 at, quint32 next);
    void relink(int k, quint32 sector);
    void moveDirectory();
    void moveTables();
    QByteArray headerBytes() const;
    void writeAt(quint64 position, const QByteArray &bytes, int &step);
    void sync(int &step);

    QFile m_file;
    QByteArray m_header;
    quint32 m_fileSectors = 0;
    QVector<quint32> m_fat;
    QVector<quint32> m_fatSectors;       // where each sector of the table lies
    QVector<quint32> m_difatSectors;
    QVector<quint32> m_dirChain;
    int m_entry = -1;                    // the stream's directory entry
    quint32 m_firstDir = 0;
    QVector<quint32> m_chain;            // the stream's sectors
    quint64 m_streamSize = 0;
    QHash<quint32, QByteArray> m_fresh;  // sectors written by this change, by index
    QSet<quint32> m_freed;               // free once this change is in, not before
    quint32 m_scan = 0;                  // where the search for a free sector goes on
    QSet<int> m_changedFat;              // table sectors with entries this change set
};
