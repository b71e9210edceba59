/*
 * Keeps the record of running instances in one ini file and uses lock files to tell live records
 * from left-over ones. A start goes through CheckWhenFree, which repeats Check while the guard is
 * busy; Check has OpenStore prepare the folder and locks, clears dead slots and fills
 * InstanceSlots. Run leaves the guard locked on purpose, and Take must follow to claim a slot and
 * unlock it. GiveBack undoes Take at the end. A slot counts as held only while FHeldSlot is not 0.
 */
#include "shell/main/InstanceSlots.h"

#include "comm/protocol/glbMain.h"
#include "platform/Clock.h"
#include "platform/FileAside.h"
#include "platform/FileLock.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"
#include "platform/Timer.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

const QString InstanceSection = QStringLiteral("Instance");

QString SlotName(int Index)
{
    return QString::number(Index + 1);
}

}  // namespace

TInstanceSlotStore::TInstanceSlotStore(const QString &Folder) : FFolder(Folder) {}

// Defined here, where TFileLock is a complete type: the unique_ptr members cannot delete a type
// that is only declared.
TInstanceSlotStore::~TInstanceSlotStore() = default;

QString TInstanceSlotStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Norvane/Tolvexan");
}

QString TInstanceSlotStore::FileName() const
{
    return FFolder + QStringLiteral("/Instance.ini");
}

TFileLock &TInstanceSlotStore::SlotLock(int Index)
{
    // A reference into the array, so the lock made here stays for later calls and a lock taken
    // through it outlives the call. Index must be 0..7; the access is not range-checked.
    std::unique_ptr<TFileLock> &Lock = FSlotLocks[Index];
    if (!Lock)
        Lock = std::make_unique<TFileLock>(FFolder + QStringLiteral("/Instance.%1.lock")
                                                         .arg(SlotName(Index)));
    return *Lock;
}

QString TInstanceSlotStore::GuardFileName() const
{
    return FFolder + QStringLiteral("/Instance.guard");
}

TSlotCheck TInstanceSlotStore::Unusable(const QString &Path, const QString &Reason)
{
    FErrorPath = Path;
    FErrorReason = Reason;
    return TSlotCheck::NoStore;
}

// Run when the guard is held now; GuardBusy when another starter holds it.
TSlotCheck TInstanceSlotStore::OpenStore()
{
    // Take comes here again after a Check that returned Run: the guard is still held and is not
    // locked a second time.
    if (FGuardHeld)
        return TSlotCheck::Run;
    if (FFolder.isEmpty())
        return Unusable(FFolder, QStringLiteral("No per-user configuration folder"));
    std::error_code Error;
    // The error_code form reports a failure instead of throwing, and a folder that exists already
    // is no error.
    std::filesystem::create_directories(QFile::encodeName(FFolder).toStdString(), Error);
    if (Error || !QFileInfo(FFolder).isDir())
        return Unusable(FFolder, Error ? QString::fromLocal8Bit(Error.message())
                                       : QStringLiteral("Not a folder"));
    if (!FGuard)
        FGuard = std::make_unique<TFileLock>(GuardFileName());
    if (!FLive)
        FLive = std::make_unique<TFileLock>(FFolder + QStringLiteral("/Instance.lock"));
    for (const TFileLock *Lock : {FGuard.get(), FLive.get()})
        if (!Lock->IsOpen())
            return Unusable(Lock->FileName(), Lock->ErrorString());
    FGuardHeld = FGuard->TryLockExclusive();
    if (FGuardHeld)
        return TSlotCheck::Run;
    // Only a guard held by someone else is worth a retry; another locking failure is reported as
    // an unusable store.
    return FGuard->HeldElsewhere() ? TSlotCheck::GuardBusy
                                   : Unusable(FGuard->FileName(), FGuard->ErrorString());
}

void TInstanceSlotStore::CheckWhenFree(const QString &Path, QObject *Context,
                                       std::function<void(TSlotCheck)> Done)
{
    RetryCheck(Path, Context, Clock::current().ticks() + GuardWaitMs, std::move(Done));
}

void TInstanceSlotStore::RetryCheck(const QString &Path, QObject *Context, qint64 Deadline,
                                    std::function<void(TSlotCheck)> Done)
{
    // The check comes before the look at the clock, so at least one is made however late it is. A
    // final first result calls Done before CheckWhenFree has returned.
    const TSlotCheck Result = Check(Path);
    if (Result != TSlotCheck::GuardBusy || Clock::current().ticks() >= Deadline) {
        Done(Result);
        return;
    }
    // Deadline is a fixed point in time, passed on unchanged: 10000 ms at 50 ms steps allows about
    // 200 tries. The lambda keeps a plain this, so the store must live as long as a retry can
    // fire.
    TTimer::singleShot(GuardRetryMs, Context, [this, Path, Context, Deadline, Done] {
        RetryCheck(Path, Context, Deadline, Done);
    });
}

void TInstanceSlotStore::ReleaseGuard()
{
    if (FGuardHeld)
        FGuard->Unlock();
    FGuardHeld = false;
}

TSlotCheck TInstanceSlotStore::Check(const QString &Path)
{
    // Emptied before anything can fail, so NoStore or GuardBusy leaves no slots from an earlier
    // check.
    InstanceSlots = QStringList(MaxInstances, QString());
    if (const TSlotCheck Opened = OpenStore(); Opened != TSlotCheck::Run)
        return Opened;
    // Every refusal after OpenStore succeeded goes through here; a guard left locked would keep
    // other starters at GuardBusy. An instance that holds a slot keeps its lock on FLive.
    const auto Refuse = [this](TSlotCheck Result) {
        if (FHeldSlot == 0)
            FLive->Unlock();
        ReleaseGuard();
        return Result;
    };
    // Exclusive only when no instance holds its shared lock: nothing runs.
    const bool NoneRuns = FLive->TryLockExclusive();
    // Needs the guard, and comes before Ini loads so that Ini sees the folder after any move.
    SetDamagedFileAside();
    TMemIniFile Ini(FileName());
    if (Ini.LoadFailed())
        return Refuse(Unusable(FileName(), Ini.ErrorString()));
    for (int Index = 0; Index < MaxInstances; ++Index) {
        const bool Filled = !Ini.ReadString(InstanceSection, SlotName(Index), QString()).isEmpty();
        bool Gone = NoneRuns;
        // The lock is tried last, so empty slots and this instance's own are never probed. With
        // slots "1" and "3" filled and only the first one's lock held elsewhere, "3" is cleared
        // and "1" stays. When NoneRuns is set, all slots are cleared without probing.
        if (!Gone && Filled && Index + 1 != FHeldSlot && SlotLock(Index).TryLockExclusive()) {
            SlotLock(Index).Unlock();   // nobody holds it: its instance is gone
            Gone = true;
        }
        if (Gone)
            Ini.WriteString(InstanceSection, SlotName(Index), QString());
    }
    if (!Ini.UpdateFile())
        return Refuse(Unusable(FileName(), Ini.ErrorString()));
    bool AnyEmpty = false;
    for (int Index = 0; Index < MaxInstances; ++Index) {
        InstanceSlots[Index] = Ini.ReadString(InstanceSection, SlotName(Index), QString());
        AnyEmpty = AnyEmpty || InstanceSlots[Index].isEmpty();
        // The comparison is exact, and a match wins over AllTaken. Slots after the match stay
        // empty in InstanceSlots.
        if (InstanceSlots[Index] == Path)
            return Refuse(TSlotCheck::SameFolderRuns);
    }
    return AnyEmpty ? TSlotCheck::Run : Refuse(TSlotCheck::AllTaken);
}

// A file that holds no text (a power cut may leave one full of NUL bytes) has no slot to give:
// it is moved aside and the slots start empty; the running instances keep their slot locks.
// One that cannot be moved stays, and the check reports the store unusable.
void TInstanceSlotStore::SetDamagedFileAside()
{
    const TMemIniFile Damaged(FileName());
    if (!Damaged.NotText())
        return;
    const QString Aside = MoveFileAside(FileName(), QStringLiteral(".damaged"));
    if (Aside.isEmpty())
        return;
    Prompt::postMessage(QStringLiteral("Warning"),
                        QStringLiteral("The instance file \"%1\" could not be read: %2. It was "
                                       "moved to \"%3\"; the program starts with empty slots.")
                            .arg(FileName(), Damaged.ErrorString(), Aside),
                        PromptIcon::Warning);
}

void TInstanceSlotStore::Take(const QString &Path)
{
    if (FHeldSlot != 0 || OpenStore() != TSlotCheck::Run)
        return;
    // Without a Check before, the list may be shorter; the loop below indexes all eight slots.
    while (InstanceSlots.size() < MaxInstances)
        InstanceSlots << QString();
    // An empty slot whose lock another instance holds is that instance's (its record was lost
    // with a damaged file): the next one is taken.
    int Index = -1;
    for (int Slot = 0; Slot < MaxInstances && Index < 0; ++Slot)
        if (InstanceSlots[Slot].isEmpty() && SlotLock(Slot).TryLockExclusive())
            Index = Slot;
    if (Index >= 0) {
        InstanceSlots[Index] = Path;
        TMemIniFile Ini(FileName());
        if (!Ini.LoadFailed()) {
            Ini.WriteString(InstanceSection, SlotName(Index), Path);
            // The slot counts as held only once its record is written; otherwise its lock is let
            // go below.
            if (Ini.UpdateFile())
                FHeldSlot = Index + 1;
        }
        if (FHeldSlot == 0)
            SlotLock(Index).Unlock();
    }
    // Taken before the guard is released, and even when no slot was won: the next starter must not
    // get this lock exclusively and clear every slot.
    FLive->TryLockShared();
    ReleaseGuard();
}

// Without the guard (another starter holds it just now) the slot keeps its folder; its lock is
// let go all the same, so the next start knows the slot was left.
void TInstanceSlotStore::GiveBack(const QString &Path)
{
    if (OpenStore() != TSlotCheck::Run) {
        if (FHeldSlot != 0)
            SlotLock(FHeldSlot - 1).Unlock();
        FHeldSlot = 0;
        return;
    }
    const int Index = InstanceSlots.indexOf(Path);
    if (Index >= 0) {
        InstanceSlots[Index].clear();
        TMemIniFile Ini(FileName());
        if (!Ini.LoadFailed()) {
            Ini.WriteString(InstanceSection, SlotName(Index), QString());
            Ini.UpdateFile();
        }
    }
    // Let go after the record is cleared and still under the guard. FHeldSlot counts from 1, the
    // locks from 0.
    if (FHeldSlot != 0)
        SlotLock(FHeldSlot - 1).Unlock();
    FHeldSlot = 0;
    ReleaseGuard();
}
