/*
 * Mounts a size-limited tmpfs over a temporary folder, fills and empties it through one filler
 * file, and remounts it to switch writing on or off. The constructor records either success or a
 * reason, and the destructor and the remount act only after success.
 */
#include "SmallTmpfs.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

QByteArray options(qint64 bytes)
{
    return "size=" + QByteArray::number(bytes) + ",mode=0755";
}

}  // namespace

SmallTmpfs::SmallTmpfs(qint64 bytes) : m_bytes(bytes)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QByteArray target = QFile::encodeName(m_dir.path());
    // The size limit is what lets fill() reach a full disk quickly.
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options(bytes).constData()) != 0) {
        m_why = QStringLiteral("a tmpfs cannot be mounted here (%1); this needs root, or a user and mount namespace (unshare -rm)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallTmpfs::~SmallTmpfs()
{
    // This runs before m_dir is destroyed, so the folder is uncovered when QTemporaryDir removes
    // it; MNT_DETACH detaches even while files are open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallTmpfs::fillerName() const
{
    return m_dir.filePath(QStringLiteral(".filler"));
}

void SmallTmpfs::fill()
{
    QFile filler(fillerName());
    // Unbuffered, so each write's result comes from the disk itself.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size()) {
    }
    // The last page may have taken part of a block: top it up byte by byte.
    while (filler.write("\0", 1) == 1) {
    }
}

void SmallTmpfs::free()
{
    QFile::remove(fillerName());
}

bool SmallTmpfs::setReadOnly(bool readOnly)
{
    // A remount replaces the flags, so the original ones are repeated.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return m_mounted
           && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags,
                      options(m_bytes).constData())
                  == 0;
}
