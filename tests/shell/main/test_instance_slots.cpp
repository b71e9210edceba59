// The single-instance slots: in one process with several stores (each is a starter of its own),
// across processes with a stand-in starter, and with the program itself.
#include "FakeClock.h"
#include "FilePermissions.h"
#include "ScriptedPrompt.h"

#include "comm/protocol/glbMain.h"
#include "platform/FileLock.h"
#include "platform/MemIniFile.h"
#include "shell/main/InstanceSlots.h"
#include "shell/main/ProgramStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

QStringList ReadSlots(const QString &FileName)
{
    const TMemIniFile Ini(FileName);
    QStringList Slots;
    for (int Slot = 1; Slot <= MaxInstances; ++Slot)
        Slots << Ini.ReadString(QStringLiteral("Instance"), QString::number(Slot), QStringLiteral("?"));
    return Slots;
}

QStringList SlotsWith(std::initializer_list<QString> Filled)
{
    QStringList Slots(Filled);
    while (Slots.size() < MaxInstances)
        Slots << QString();
    return Slots;
}

// Whether the process Pid holds an exclusive flock on the file.
bool HoldsLock(qint64 Pid, const QString &FileName)
{
    struct stat Info;
    if (::stat(QFile::encodeName(FileName).constData(), &Info) != 0)
        return false;
    QFile Locks(QStringLiteral("/proc/locks"));
    if (!Locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &Line : Locks.readAll().split('\n')) {
        const QList<QByteArray> F = Line.simplified().split(' ');
        if (F.size() < 6 || F.at(1) != "FLOCK" || F.at(3) != "WRITE")
            continue;
        if (F.at(4).toLongLong() == Pid && F.at(5).split(':').last().toULongLong() == Info.st_ino)
            return true;
    }
    return false;
}

class SlotStore : public ::testing::Test
{
protected:
    QString Folder() const { return Dir.path() + QStringLiteral("/Norvane/Tolvexan"); }
    QString SlotFile() const { return Folder() + QStringLiteral("/Instance.ini"); }

    // A starter for Path: checks, and takes a slot when it may run.
    std::unique_ptr<TInstanceSlotStore> Start(const QString &Path, TSlotCheck Expected)
    {
        auto Store = std::make_unique<TInstanceSlotStore>(Folder());
        EXPECT_EQ(Store->Check(Path), Expected) << Path.toStdString();
        if (Expected == TSlotCheck::Run)
            Store->Take(Path);
        return Store;
    }

    QTemporaryDir Dir;
};

}  // namespace

TEST_F(SlotStore, FirstStartCreatesTheEightSlotsAndTakesTheFirst)
{
    auto A = Start("/opt/a/", TSlotCheck::Run);
    EXPECT_EQ(A->HeldSlot(), 1);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/"}));
    EXPECT_EQ(InstanceSlots, SlotsWith({"/opt/a/"}));
}

TEST_F(SlotStore, SameFolderEndsAnotherFolderTakesTheNextSlot)
{
    auto A = Start("/opt/a/", TSlotCheck::Run);
    Start("/opt/a/", TSlotCheck::SameFolderRuns);
    auto B = Start("/opt/b/", TSlotCheck::Run);
    EXPECT_EQ(B->HeldSlot(), 2);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/", "/opt/b/"}));
    // Slot comparison is exact: another spelling is another folder.
    auto Upper = Start("/opt/A/", TSlotCheck::Run);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/", "/opt/b/", "/opt/A/"}));
    // Giving back clears only the own slot.
    A->GiveBack("/opt/a/");
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"", "/opt/b/", "/opt/A/"}));
    auto C = Start("/opt/c/", TSlotCheck::Run);
    EXPECT_EQ(C->HeldSlot(), 1);
}

TEST_F(SlotStore, TheNinthInstallationFindsNoFreeSlot)
{
    std::vector<std::unique_ptr<TInstanceSlotStore>> Running;
    for (int N = 1; N <= MaxInstances; ++N)
        Running.push_back(Start(QStringLiteral("/opt/%1/").arg(N), TSlotCheck::Run));
    Start("/opt/9/", TSlotCheck::AllTaken);
    EXPECT_EQ(ReadSlots(SlotFile()).last(), "/opt/8/");
    Running.at(3)->GiveBack("/opt/4/");
    auto Ninth = Start("/opt/9/", TSlotCheck::Run);
    EXPECT_EQ(Ninth->HeldSlot(), 4);
}

TEST_F(SlotStore, ASlotLeftByACrashNeverBlocksAStart)
{
    Start("/opt/a/", TSlotCheck::Run).reset();   // gone without giving its slot back
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/"}));
    auto A = Start("/opt/a/", TSlotCheck::Run);   // nothing runs: every slot is cleared
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/"}));

    // Also while another instance runs: the stale slot is told from the live one.
    auto B = Start("/opt/b/", TSlotCheck::Run);
    Start("/opt/c/", TSlotCheck::Run).reset();
    A.reset();
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/", "/opt/b/", "/opt/c/"}));
    auto Again = Start("/opt/a/", TSlotCheck::Run);
    EXPECT_EQ(Again->HeldSlot(), 1);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/a/", "/opt/b/"}));
}

// A power cut may leave the slots' file full of NUL bytes: it is moved aside, the user told, and
// the start goes on with empty slots; the instance that still runs keeps its slot lock.
TEST_F(SlotStore, ADamagedSlotFileIsSetAsideAndTheStartGoesOn)
{
    auto A = Start("/opt/a/", TSlotCheck::Run);
    {
        QFile File(SlotFile());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(QByteArray(512, '\0'));
    }
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    auto B = Start("/opt/b/", TSlotCheck::Run);
    EXPECT_EQ(B->HeldSlot(), 2);   // slot 1 is still held by the instance that runs
    QCoreApplication::processEvents();
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Warning"));
    EXPECT_TRUE(Prompts.texts().first().startsWith(
        QStringLiteral("The instance file \"%1\" could not be read: ").arg(SlotFile())));
    EXPECT_TRUE(Prompts.texts().first().endsWith(
        QStringLiteral(". It was moved to \"%1.damaged\"; the program starts with empty slots.")
            .arg(SlotFile())));
    QFile Aside(SlotFile() + QStringLiteral(".damaged"));
    ASSERT_TRUE(Aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(Aside.readAll(), QByteArray(512, '\0'));
    EXPECT_EQ(ReadSlots(SlotFile()).at(1), QStringLiteral("/opt/b/"));
}

TEST_F(SlotStore, WithoutAStoreNothingRunsButAWindowCarriesOn)
{
    QDir().mkpath(Dir.path() + "/Norvane");
    QFile Blocker(Folder());   // a file where the folder should be
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    TInstanceSlotStore Store(Folder());
    EXPECT_EQ(Store.Check("/opt/a/"), TSlotCheck::NoStore);
    Store.Take("/opt/a/");
    EXPECT_EQ(Store.HeldSlot(), 0);
    Store.GiveBack("/opt/a/");
}

// Another starter holds the guard: the check is tried again from the event loop until it is let
// go, or gives GuardBusy once the wait is over. The clock is a fake one: nothing waits for real.
TEST_F(SlotStore, AHeldGuardIsWaitedForUpToItsDeadline)
{
    FakeClock Clock;
    Clock.install();
    QDir().mkpath(Folder());
    TFileLock Holder(Folder() + QStringLiteral("/Instance.guard"));
    ASSERT_TRUE(Holder.TryLockExclusive());
    for (const bool LetGo : {true, false}) {
        SCOPED_TRACE(LetGo ? "let go" : "held");
        TInstanceSlotStore Store(Folder());
        EXPECT_EQ(Store.Check("/opt/a/"), TSlotCheck::GuardBusy);
        std::optional<TSlotCheck> Outcome;
        QObject Context;
        Store.CheckWhenFree("/opt/a/", &Context, [&](TSlotCheck Result) { Outcome = Result; });
        Clock.advance(TInstanceSlotStore::GuardWaitMs / 2);
        EXPECT_FALSE(Outcome);
        if (LetGo)
            Holder.Unlock();
        Clock.advance(TInstanceSlotStore::GuardWaitMs / 2);
        ASSERT_TRUE(Outcome);
        EXPECT_EQ(*Outcome, LetGo ? TSlotCheck::Run : TSlotCheck::GuardBusy);
        if (LetGo) {
            Store.Take("/opt/a/");
            EXPECT_EQ(Store.HeldSlot(), 1);
            Store.GiveBack("/opt/a/");
            ASSERT_TRUE(Holder.TryLockExclusive());
        }
    }
}

namespace {

// The program's start as the user meets it when it cannot go on: a box that names the path and
// the reason, then the end; no main window. The per-user folder is this test run's own.
class ProgramStartBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock.install();
        SavedAppPath = AppPath;
        Folder = TInstanceSlotStore::DefaultFolder();
        QDir(Folder).removeRecursively();
        QFile::remove(Folder);
    }
    void TearDown() override
    {
        QFile(Folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(Folder).removeRecursively();
        QFile::remove(Folder);
        AppPath = SavedAppPath;
    }

    FakeClock Clock;
    QString Folder;
    QString SavedAppPath;
};

}  // namespace

TEST_F(ProgramStartBoxes, AGuardThatStaysHeldGivesTheBoxAfterTheDeadline)
{
    ASSERT_TRUE(QDir().mkpath(Folder));
    TFileLock Holder(Folder + QStringLiteral("/Instance.guard"));
    ASSERT_TRUE(Holder.TryLockExclusive());
    ScriptedPrompt Script;
    Script.reply(PromptOK);
    TProgramStart Start;
    Start.Continue();
    Clock.advance(TInstanceSlotStore::GuardWaitMs - TInstanceSlotStore::GuardRetryMs);
    EXPECT_TRUE(Script.asked().isEmpty());
    Clock.advance(2 * TInstanceSlotStore::GuardRetryMs);
    ASSERT_EQ(Script.asked().size(), 1);
    EXPECT_EQ(Script.asked().first().caption, "Error");
    EXPECT_EQ(Script.asked().first().icon, PromptIcon::Error);
    EXPECT_EQ(Script.texts().first(),
              QStringLiteral("The program cannot start: '%1/Instance.guard' cannot be used "
                             "(another process has held it locked for 10 seconds).")
                  .arg(Folder));
    EXPECT_EQ(Start.MainWindow(), nullptr);
}

TEST_F(ProgramStartBoxes, AFolderThatCannotBeUsedGivesTheBox)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Spoil;
        QString Path;     // what the box names
        QString Reason;
    };
    const TCase Cases[] = {
        {"a file where the folder belongs",
         [&] {
             QDir().mkpath(QFileInfo(Folder).path());
             QFile(Folder).open(QIODevice::WriteOnly);
         },
         Folder, QString()},
        {"a read-only folder",
         [&] {
             QDir().mkpath(Folder);
             QFile(Folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
         },
         Folder + QStringLiteral("/Instance.guard"), QStringLiteral("Permission denied")},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        FilePermissionsEnforced Enforced;
        Case.Spoil();
        ScriptedPrompt Script;
        Script.reply(PromptOK);
        {
            TProgramStart Start;
            Start.Continue();
            EXPECT_EQ(Start.MainWindow(), nullptr);
        }
        ASSERT_EQ(Script.asked().size(), 1);
        EXPECT_EQ(Script.asked().first().icon, PromptIcon::Error);
        const QString Text = Script.texts().first();
        EXPECT_TRUE(Text.startsWith(QStringLiteral("The program cannot start: '%1' cannot be used (")
                                        .arg(Case.Path)))
            << Text.toStdString();
        EXPECT_TRUE(Text.contains(Case.Reason)) << Text.toStdString();
        EXPECT_FALSE(Text.contains(QStringLiteral("()"))) << Text.toStdString();
        QFile(Folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(Folder).removeRecursively();
        QFile::remove(Folder);
    }
}

namespace {

// Starters in processes of their own, all sharing one per-user folder.
class InstanceProcesses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Config.isValid());
        Env = QProcessEnvironment::systemEnvironment();
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
        Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    void TearDown() override
    {
        for (const auto &Process : Processes) {
            if (Process->state() != QProcess::NotRunning) {
                Process->kill();
                Process->waitForFinished(5000);
            }
        }
    }
    QString SlotFile() const { return Config.path() + QStringLiteral("/Norvane/Tolvexan/Instance.ini"); }
    QString SlotLockFile(int Slot) const
    {
        return Config.path() + QStringLiteral("/Norvane/Tolvexan/Instance.%1.lock").arg(Slot);
    }

    // A starter takes its slot's lock before it records its folder there: this waits for both
    // (the callers check each, so a failure says which one is missing).
    void WaitForSlot(const QProcess *Process, int Slot, const QStringList &Slots) const
    {
        (void)QTest::qWaitFor([&] { return HoldsLock(Process->processId(), SlotLockFile(Slot)) &&
                                           ReadSlots(SlotFile()) == Slots; },
                              20000);
    }

    QProcess *Launch(const QString &Program, const QStringList &Arguments = {})
    {
        Processes.push_back(std::make_unique<QProcess>());
        QProcess *Process = Processes.back().get();
        Process->setProcessEnvironment(Env);
        Process->start(Program, Arguments);
        EXPECT_TRUE(Process->waitForStarted(5000));
        return Process;
    }
    QProcess *Starter(const QString &Path) { return Launch(TOLVEXAN_SLOT_INSTANCE, {Path}); }
    static QString Answer(QProcess *Process)
    {
        if (!Process->canReadLine())
            Process->waitForReadyRead(10000);
        return QString::fromLocal8Bit(Process->readLine()).trimmed();
    }
    // A copy of the program in a folder of its own under the temporary folder.
    QString InstallProgram(const QString &Name)
    {
        const QString Folder = Apps.path() + QLatin1Char('/') + Name;
        EXPECT_TRUE(QDir().mkpath(Folder));
        const QString Program = Folder + QStringLiteral("/tolvexan");
        EXPECT_TRUE(QFile::copy(QStringLiteral(TOLVEXAN_APP_DIR "/tolvexan"), Program));
        return Program;
    }

    QTemporaryDir Config;
    QTemporaryDir Apps;
    QProcessEnvironment Env;
    std::vector<std::unique_ptr<QProcess>> Processes;
};

}  // namespace

TEST_F(InstanceProcesses, StartersFromOneFolderAtOnceLetOnlyOneRun)
{
    std::vector<QProcess *> Starters;
    for (int N = 0; N < 6; ++N)
        Starters.push_back(Starter("/opt/same/"));
    QStringList Answers;
    for (QProcess *Process : Starters)
        Answers << Answer(Process);
    EXPECT_EQ(Answers.count("run 1"), 1) << Answers.join(", ").toStdString();
    EXPECT_EQ(Answers.count("same"), 5) << Answers.join(", ").toStdString();
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/same/"}));
}

TEST_F(InstanceProcesses, AKilledInstanceDoesNotBlockItsFolder)
{
    QProcess *B = Starter("/opt/b/");
    ASSERT_EQ(Answer(B), "run 1");
    QProcess *A = Starter("/opt/a/");
    ASSERT_EQ(Answer(A), "run 2");
    A->kill();
    A->waitForFinished(5000);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"/opt/b/", "/opt/a/"}));
    QProcess *Again = Starter("/opt/a/");
    EXPECT_EQ(Answer(Again), "run 2");
    B->write("quit\n");
    B->closeWriteChannel();
    ASSERT_TRUE(B->waitForFinished(5000));
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({"", "/opt/a/"}));
}

TEST_F(InstanceProcesses, TheProgramRunsOncePerFolder)
{
    const QString First = InstallProgram("First");
    const QString FirstFolder = QFileInfo(First).absolutePath() + QLatin1Char('/');
    QProcess *Running = Launch(First);
    WaitForSlot(Running, 1, SlotsWith({FirstFolder}));
    ASSERT_TRUE(HoldsLock(Running->processId(), SlotLockFile(1)));
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({FirstFolder}));

    // The same folder again: it ends silently after its splash.
    QProcess *Second = Launch(First);
    ASSERT_TRUE(Second->waitForFinished(20000));
    EXPECT_EQ(Second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Second->exitCode(), 0);
    EXPECT_EQ(Running->state(), QProcess::Running);

    // A second installation runs beside it in the next slot.
    const QString Other = InstallProgram("Other");
    const QString OtherFolder = QFileInfo(Other).absolutePath() + QLatin1Char('/');
    QProcess *Beside = Launch(Other);
    WaitForSlot(Beside, 2, SlotsWith({FirstFolder, OtherFolder}));
    ASSERT_TRUE(HoldsLock(Beside->processId(), SlotLockFile(2)));
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({FirstFolder, OtherFolder}));

    // A crash leaves the slot filled; the next start from that folder runs all the same, also
    // while the other installation keeps running.
    Running->kill();
    Running->waitForFinished(5000);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({FirstFolder, OtherFolder}));
    QProcess *Third = Launch(First);
    WaitForSlot(Third, 1, SlotsWith({FirstFolder, OtherFolder}));
    EXPECT_TRUE(HoldsLock(Third->processId(), SlotLockFile(1)));
    EXPECT_EQ(Third->state(), QProcess::Running);
    EXPECT_EQ(Beside->state(), QProcess::Running);
    EXPECT_EQ(ReadSlots(SlotFile()), SlotsWith({FirstFolder, OtherFolder}));
}
