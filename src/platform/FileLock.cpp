/*
 * Keeps one descriptor, opened in the constructor and closed in the destructor, and runs flock on
 * it. The public lock calls differ only in the operation they hand to Lock, which leaves in FError
 * what ErrorString and HeldElsewhere read.
 */
#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFileLock::TFileLock(const QString &FileName) : FFileName(FileName)
{
    const QByteArray Path = QFile::encodeName(FileName);
    FHandle = ::open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FHandle < 0)
        FError = errno;
}

TFileLock::~TFileLock()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TFileLock::Lock(int Operation)
{
    // Returns before FError is touched, so ErrorString still gives the cause of the failed open.
    if (FHandle < 0)
        return false;
    int Result;
    // A signal can end a waiting flock with EINTR; the request is then made again.
    do {
        Result = ::flock(FHandle, Operation);
    } while (Result != 0 && errno == EINTR);
    FError = Result == 0 ? 0 : errno;
    return Result == 0;
}

QString TFileLock::ErrorString() const
{
    return FError ? QString::fromLocal8Bit(std::strerror(FError)) : QString();
}

bool TFileLock::HeldElsewhere() const
{
    return FError == EWOULDBLOCK;
}

bool TFileLock::LockExclusive()
{
    return Lock(LOCK_EX);
}

bool TFileLock::TryLockExclusive()
{
    return Lock(LOCK_EX | LOCK_NB);
}

bool TFileLock::TryLockShared()
{
    return Lock(LOCK_SH | LOCK_NB);
}

void TFileLock::Unlock()
{
    Lock(LOCK_UN);
}
