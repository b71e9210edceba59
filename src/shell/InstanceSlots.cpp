/*
 * Keeps the list of running instances in an ini file, one numbered entry per slot holding the
 * folder of its instance. A guard lock covers each read and rewrite of that file, a live lock
 * tells whether some instance runs, and a lock per slot tells whether the entry's owner still
 * does. Check drops dead entries and, when it answers Run, keeps the guard for Take, which fills a
 * free slot and releases it. GiveBack empties the slot again.
 */
#include "shell/InstanceSlots.h"

#include "comm/glbMain.h"
#include "platform/FileLock.h"
#include "platform/MemIniFile.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("Instance");

QString SlotName(int Index)
{
    // Slots are one-based in the file and in FHeldSlot, so index 0 is entry "1" and FHeldSlot 0
    // means no slot.
    return QString::number(Index + 1);
}

}  // namespace

TInstanceSlotStore::TInstanceSlotStore(const QString &Folder) : FFolder(Folder) {}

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
    std::unique_ptr<TFileLock> &Lock = FSlotLocks[Index];
    if (!Lock)
        Lock = std::make_unique<TFileLock>(FFolder + QStringLiteral("/Instance.%1.lock")
                                                         .arg(SlotName(Index)));
    return *Lock;
}

bool TInstanceSlotStore::OpenStore()
{
    // Take after a Check that answered Run comes in here with the guard still held and must not
    // lock it again.
    if (FGuardHeld)
        return true;
    if (FFolder.isEmpty() || !QDir().mkpath(FFolder))
        return false;
    if (!FGuard)
        FGuard = std::make_unique<TFileLock>(FFolder + QStringLiteral("/Instance.guard"));
    if (!FLive)
        FLive = std::make_unique<TFileLock>(FFolder + QStringLiteral("/Instance.lock"));
    FGuardHeld = FGuard->IsOpen() && FLive->IsOpen() && FGuard->LockExclusive();
    return FGuardHeld;
}

void TInstanceSlotStore::ReleaseGuard()
{
    if (FGuardHeld)
        FGuard->Unlock();
    FGuardHeld = false;
}

TSlotCheck TInstanceSlotStore::Check(const QString &Path)
{
    InstanceSlots = QStringList(MaxInstances, QString());
    if (!OpenStore())
        return TSlotCheck::NoStore;
    const auto Refuse = [this](TSlotCheck Result) {
        // Without a slot of its own this instance must not keep the live lock, or a later one
        // could not tell that nothing runs.
        if (FHeldSlot == 0)
            FLive->Unlock();
        ReleaseGuard();
        return Result;
    };
    // Exclusive only when no instance holds its shared lock: nothing runs.
    const bool NoneRuns = FLive->TryLockExclusive();
    TMemIniFile Ini(FileName());
    if (Ini.LoadFailed())
        return Refuse(TSlotCheck::NoStore);
    for (int Index = 0; Index < MaxInstances; ++Index) {
        const bool Filled = !Ini.ReadString(Section, SlotName(Index), QString()).isEmpty();
        bool Gone = NoneRuns;
        // Its own slot is passed over, since the Unlock after a successful probe would give up the
        // lock this instance lives by.
        if (!Gone && Filled && Index + 1 != FHeldSlot && SlotLock(Index).TryLockExclusive()) {
            SlotLock(Index).Unlock();   // nobody holds it: its instance is gone
            Gone = true;
        }
        if (Gone)
            Ini.WriteString(Section, SlotName(Index), QString());
    }
    if (!Ini.UpdateFile())
        return Refuse(TSlotCheck::NoStore);
    bool AnyEmpty = false;
    for (int Index = 0; Index < MaxInstances; ++Index) {
        InstanceSlots[Index] = Ini.ReadString(Section, SlotName(Index), QString());
        AnyEmpty = AnyEmpty || InstanceSlots[Index].isEmpty();
        // Compared inside the loop, so a running instance of the same folder is reported even when
        // all slots are taken.
        if (InstanceSlots[Index] == Path)
            return Refuse(TSlotCheck::SameFolderRuns);
    }
    // Run returns with the guard held: no other process can claim the free slot before Take does.
    return AnyEmpty ? TSlotCheck::Run : Refuse(TSlotCheck::AllTaken);
}

void TInstanceSlotStore::Take(const QString &Path)
{
    if (FHeldSlot != 0 || !OpenStore())
        return;
    while (InstanceSlots.size() < MaxInstances)
        InstanceSlots << QString();
    const int Index = InstanceSlots.indexOf(QString());
    if (Index >= 0 && Index < MaxInstances) {
        InstanceSlots[Index] = Path;
        TMemIniFile Ini(FileName());
        if (!Ini.LoadFailed()) {
            Ini.WriteString(Section, SlotName(Index), Path);
            // The slot counts as held only when both the entry is saved and its lock is taken;
            // otherwise FHeldSlot stays 0.
            if (Ini.UpdateFile() && SlotLock(Index).TryLockExclusive())
                FHeldSlot = Index + 1;
        }
    }
    // Shared from here on, whether or not a slot was got, so that several instances can hold it
    // together.
    FLive->TryLockShared();
    ReleaseGuard();
}

void TInstanceSlotStore::GiveBack(const QString &Path)
{
    if (!OpenStore())
        return;
    const int Index = InstanceSlots.indexOf(Path);
    if (Index >= 0) {
        InstanceSlots[Index].clear();
        TMemIniFile Ini(FileName());
        if (!Ini.LoadFailed()) {
            Ini.WriteString(Section, SlotName(Index), QString());
            Ini.UpdateFile();
        }
    }
    if (FHeldSlot != 0)
        SlotLock(FHeldSlot - 1).Unlock();
    FHeldSlot = 0;
    ReleaseGuard();
}
