#pragma once

#include <QString>

// An advisory lock on a file (flock): shared or exclusive, held until Unlock or destruction.
// The file is created when missing and is not inherited by child processes, so a program the
// holder starts never keeps the lock alive after the holder has gone.
class TFileLock
{
public:
    explicit TFileLock(const QString &FileName);
    ~TFileLock();
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

    const QString &FileName() const { return FFileName; }
    // The file could be opened; every lock call fails otherwise.
    bool IsOpen() const { return FHandle >= 0; }
    // Why the file could not be opened or the last lock call failed.
    QString ErrorString() const;
    // The last failed lock call failed only because another holder has the file locked.
    bool HeldElsewhere() const;

    // Waits until the exclusive lock is granted.
    bool LockExclusive();
    // Without waiting: false when another holder has the file locked.
    bool TryLockExclusive();
    bool TryLockShared();
    void Unlock();

private:
    bool Lock(int Operation);

    QString FFileName;
    int FHandle = -1;
    int FError = 0;   // errno of the failed open or the last failed lock call
};
