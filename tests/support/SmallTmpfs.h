#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs mounted on a folder of its own while one lives: a disk that can be filled up,
// freed again and turned read-only, for tests of log files on a failing disk. Mounting needs
// root (or the capability to mount); where it is refused, mounted() is false and why() says so,
// for the test to skip with.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(qint64 bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }

    // Takes every free byte with a file of its own, so that the next write needing space fails
    // with "No space left on device"; free() gives the space back.
    void fill();
    void free();
    // Mounts the disk again read-only or writable; false when that was refused.
    bool setReadOnly(bool readOnly);

private:
    QString fillerName() const;

    QTemporaryDir m_dir;
    qint64 m_bytes;
    bool m_mounted = false;
    QString m_why;
};
