#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QObject;
class TFileLock;

constexpr int MaxInstances = 8;

// What the slot check at start-up found.
enum class TSlotCheck {
    Run,              // a slot is free and this folder does not run yet
    SameFolderRuns,   // an instance from this folder runs
    AllTaken,         // eight instances run
    NoStore,          // the per-user store cannot be used (ErrorPath, ErrorReason)
    GuardBusy,        // another starter holds the guard
};

// The per-user record of the running instances: eight slots "1".."8" in section "Instance" of
// Instance.ini, each empty or holding the program folder of a running instance.
//
// Every running instance holds a shared lock on Instance.lock, and the exclusive lock on the lock
// file of its slot, for as long as it runs. A starter that gets Instance.lock exclusively knows
// that no instance runs; a filled slot whose lock is free was left by an instance that ended
// abnormally. The check and the taking of a slot run under the exclusive lock on Instance.guard,
// so two starters never decide on the same reading of the slots. The guard is never waited for
// inside a call: a holder that never lets go must not hang a start.
class TInstanceSlotStore
{
public:
    // Folder: where the files live; the default is the per-user configuration folder.
    explicit TInstanceSlotStore(const QString &Folder = DefaultFolder());
    ~TInstanceSlotStore();
    TInstanceSlotStore(const TInstanceSlotStore &) = delete;
    TInstanceSlotStore &operator=(const TInstanceSlotStore &) = delete;

    static QString DefaultFolder();   // $XDG_CONFIG_HOME/Norvane/Tolvexan
    QString FileName() const;         // the slots' ini file

    // The start-up check for the program folder Path: clears the slots of instances that are
    // gone, reads the eight slots into InstanceSlots and tells whether this instance may run.
    // On Run the guard stays locked until Take.
    TSlotCheck Check(const QString &Path);
    // Check, tried again from the event loop while another starter holds the guard, for up to
    // GuardWaitMs on the current clock; Done gets the outcome (GuardBusy once that time is up).
    // Nothing runs once Context is gone.
    void CheckWhenFree(const QString &Path, QObject *Context,
                       std::function<void(TSlotCheck)> Done);
    static constexpr int GuardWaitMs = 10000;
    static constexpr int GuardRetryMs = 50;

    QString GuardFileName() const;
    // What could not be used and why, after NoStore.
    const QString &ErrorPath() const { return FErrorPath; }
    const QString &ErrorReason() const { return FErrorReason; }
    // Writes Path into the first empty slot of InstanceSlots and holds that slot; without a
    // store nothing is taken and the program runs on.
    void Take(const QString &Path);
    // Clears the slot taken and lets it go.
    void GiveBack(const QString &Path);

    int HeldSlot() const { return FHeldSlot; }   // 1..8; 0 when none is held

private:
    TSlotCheck OpenStore();
    TSlotCheck Unusable(const QString &Path, const QString &Reason);
    void RetryCheck(const QString &Path, QObject *Context, qint64 Deadline,
                    std::function<void(TSlotCheck)> Done);
    void ClearGoneSlots(bool NoneRuns);
    void SetDamagedFileAside();
    void ReleaseGuard();
    TFileLock &SlotLock(int Index);

    QString FFolder;
    std::unique_ptr<TFileLock> FGuard;
    std::unique_ptr<TFileLock> FLive;
    std::array<std::unique_ptr<TFileLock>, MaxInstances> FSlotLocks;
    bool FGuardHeld = false;
    int FHeldSlot = 0;
    QString FErrorPath;
    QString FErrorReason;
};
