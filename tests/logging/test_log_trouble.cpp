#include "FilePermissions.h"
#include "LoggingFixture.h"
#include "SmallTmpfs.h"
#include "XlrdOracle.h"

#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "logging/LogWorkbook.h"
#include "platform/Timer.h"
#include "shell/device/DeviceWindowHost.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Log files on a disk that fails during a run: the rows wait in memory, the device tells why
// and how many rows wait, and once the fault clears every row goes out in order.
class LogTroubleTest : public DataLoggingTest
{
protected:
    // The device's row of the cycle running now, served with the next value; then one more
    // cycle after a second.
    void ServeRow(TLogTestDevice &Device)
    {
        const int Value = int(Stamps.size());
        Stamps << Stamp();
        Serve(Device, Value);
    }
    void NextRow(TLogTestDevice &Device)
    {
        Clock.advance(1000);
        ServeRow(Device);
    }
    // The Real-Time file holding the rows of Kept (indexes into Stamps) in order.
    QByteArray TextFile(const QList<int> &Kept) const
    {
        QByteArray Bytes = Lines({"Time,A,B,C"});
        for (int Row : Kept)
            Bytes += Lines({Stamps[Row] + QStringLiteral(",%1,%1,%1").arg(Row)});
        return Bytes + Lines({"EOF"});
    }
    static QList<int> Range(int From, int To)
    {
        QList<int> Rows;
        for (int Row = From; Row <= To; ++Row)
            Rows << Row;
        return Rows;
    }

    QStringList Stamps;   // of every row served, in order; row i holds the value i
};

// Permission bits that hold for the GUI thread, where text logs are written, also for root.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &Folder) : FFolder(Folder)
    {
        for (const QString &Name : QDir(Folder).entryList(QDir::Files))
            QFile::setPermissions(QDir(Folder).filePath(Name), QFileDevice::ReadOwner);
        QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        FEnforced = std::make_unique<FilePermissionsEnforced>();
    }
    ~ReadOnlyFolder()
    {
        FEnforced.reset();
        const auto Writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile::setPermissions(FFolder, Writable | QFileDevice::ExeOwner);
        for (const QString &Name : QDir(FFolder).entryList(QDir::Files))
            QFile::setPermissions(QDir(FFolder).filePath(Name), Writable);
    }
    // Some file systems (and some containers) ignore the bits.
    bool Enforced() const
    {
        QFile Probe(QDir(FFolder).filePath(QStringLiteral("probe")));
        return !Probe.open(QIODevice::WriteOnly);
    }

private:
    QString FFolder;
    std::unique_ptr<FilePermissionsEnforced> FEnforced;
};

}  // namespace

TEST_F(LogTroubleTest, AFullDiskTellsWhyKeepsTheRowsAndWritesThemOnceFreed)
{
    SmallTmpfs Disk(64 * 1024);
    if (!Disk.mounted())
        GTEST_SKIP() << Disk.why().toStdString();
    LogDir = Disk.path();
    auto *Device = Add(NewDevice());
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    ServeRow(*Device);
    Disk.fill();
    // The last page of the file still takes a few rows; then the rows wait.
    for (int Row = 0; Row < 2000 && Device->LogErrorText.isEmpty(); ++Row)
        NextRow(*Device);
    const int Failed = int(Stamps.size()) - 1;
    EXPECT_TRUE(Device->LogErrorText.contains(QStringLiteral("No space left on device")))
        << Device->LogErrorText.toStdString();
    EXPECT_TRUE(Device->LogErrorText.contains(LogPath(LogName("Real-Time"))));
    NextRow(*Device);
    NextRow(*Device);
    EXPECT_EQ(Device->LogRowsWaiting(), 3);
    EXPECT_EQ(Device->LogTroubleText(), Device->LogErrorText + QStringLiteral(" (3 rows waiting)"));
    EXPECT_EQ(CountStatus({Device}).LogFailure, 1);

    Disk.free();
    NextRow(*Device);
    EXPECT_EQ(Device->LogErrorText, QString());
    EXPECT_EQ(Device->LogRowsWaiting(), 0);
    EXPECT_EQ(Device->LogTroubleText(), QString());
    EXPECT_EQ(CountStatus({Device}).LogFailure, 0);
    EXPECT_EQ(LogBytes(LogName("Real-Time")), TextFile(Range(0, Failed + 3)));
}

TEST_F(LogTroubleTest, AReadOnlyFolderTellsWhyAndRowsBeyondTheCapAreLost)
{
    Context.LogOptions.MaxWaitingRows = 3;
    auto *Device = Add(NewDevice());
    Logging->OperateStartMonitorExecute();
    ServeRow(*Device);
    {
        const ReadOnlyFolder Locked(LogDir);
        if (!Locked.Enforced())
            GTEST_SKIP() << "this file system does not enforce permissions";
        for (int Row = 1; Row <= 5; ++Row)
            NextRow(*Device);
        EXPECT_TRUE(Device->LogErrorText.contains(QStringLiteral("Permission denied")))
            << Device->LogErrorText.toStdString();
        EXPECT_EQ(Device->LogRowsWaiting(), 3);
        EXPECT_EQ(Device->LogRowsLost, 2);
        EXPECT_EQ(Device->LogTroubleText(),
                  Device->LogErrorText + QStringLiteral(" (3 rows waiting, 2 rows lost)"));
    }
    NextRow(*Device);
    EXPECT_EQ(Device->LogRowsWaiting(), 0);
    EXPECT_EQ(Device->LogTroubleText(), QStringLiteral("2 rows lost"));
    // The rows that waited went out in order; the two beyond the cap are missing.
    EXPECT_EQ(LogBytes(LogName("Real-Time")), TextFile({0, 1, 2, 3, 6}));

    // A new run starts without the trouble of the last one.
    Logging->StopLogging();
    Logging->OperateStartMonitorExecute();
    EXPECT_EQ(Device->LogTroubleText(), QString());
}

TEST_F(LogTroubleTest, AWorkbookOnAFailingDiskKeepsItsRowsUntilASaveSucceeds)
{
    SmallTmpfs Disk(1024 * 1024);
    if (!Disk.mounted())
        GTEST_SKIP() << Disk.why().toStdString();
    LogDir = Disk.path();
    auto *Device = Add(NewDevice(2));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);   // the warning for workbooks
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    ServeRow(*Device);
    WaitForSaves(*Device);

    struct TFault
    {
        const char *Reason;
        std::function<void()> Begin, End;
    };
    const TFault Faults[] = {
        {"No space left on device", [&] { Disk.fill(); }, [&] { Disk.free(); }},
        {"Read-only file system", [&] { ASSERT_TRUE(Disk.setReadOnly(true)); },
         [&] { ASSERT_TRUE(Disk.setReadOnly(false)); }},
    };
    for (const TFault &Fault : Faults) {
        SCOPED_TRACE(Fault.Reason);
        Fault.Begin();
        // A full disk still takes rows while they fit into the file's free sectors and the
        // last pages of the file and its journal: the rows go on until a save fails.
        for (int Row = 0; Row < 2000 && Device->LogErrorText.isEmpty(); ++Row) {
            NextRow(*Device);
            WaitForSaves(*Device);
        }
        EXPECT_TRUE(Device->LogErrorText.contains(QLatin1String(Fault.Reason)))
            << Device->LogErrorText.toStdString();
        // The rows wait, unless the journal still had room for them.
        EXPECT_LE(Device->LogRowsWaiting(), 2);
        EXPECT_EQ(CountStatus({Device}).LogFailure, 1);
        Fault.End();
        NextRow(*Device);
        WaitForSaves(*Device);
        EXPECT_EQ(Device->LogErrorText, QString());
        EXPECT_EQ(Device->LogRowsWaiting(), 0);
    }
    for (const XlrdSheet &Sheet : XlrdOracle::read(LogPath(BookName()))) {
        if (Sheet.name != QLatin1String("Real-Time"))
            continue;
        ASSERT_EQ(Sheet.rows, Stamps.size() + 2);
        for (int Row = 0; Row < Stamps.size(); ++Row) {
            EXPECT_EQ(Sheet.at(Row + 2, 1), TCellValue(Stamps[Row]));
            EXPECT_EQ(Sheet.at(Row + 2, 2), TCellValue(double(Row)));
        }
    }
}

TEST_F(LogTroubleTest, AReadOnlyLogFolderEndsTheStartAndClosesWhatWasOpened)
{
    auto *Text = Add(NewDevice(1));
    auto *Book = Add(NewDevice(2));
    auto *Blocked = Add(NewDevice(1));
    Blocked->LogFileName = QStringLiteral("Meter 3");
    const QString Locked = Dir.path() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkpath(Locked));
    struct TCase
    {
        const char *Name;
        QString Folder;
        QString Start;   // how the start error's reason begins
    };
    const TCase Cases[] = {
        {"folder that cannot be made", Locked + QStringLiteral("/logs"),
         QStringLiteral("Cannot create folder \"%1/logs\". ").arg(Locked)},
        {"folder that takes no files", Locked,
         QStringLiteral("Cannot write file \"%1/Meter 3.20240105.Real-Time.csv\". ").arg(Locked)},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Blocked->LogFilePath = Case.Folder;
        Logging->StartedWithParameters = false;   // somebody is there to mend it
        ScriptedPrompt Prompts;
        {
            const ReadOnlyFolder ReadOnly(Locked);
            if (!ReadOnly.Enforced())
                GTEST_SKIP() << "this file system does not enforce permissions";
            // The confirmation, the warning for workbooks, the error.
            Prompts.reply(PromptYes).reply(PromptOK).reply(PromptOK);
            Logging->OperateStartMonitorExecute();
        }
        ASSERT_EQ(Prompts.asked().size(), 3);
        EXPECT_EQ(Prompts.asked().at(2).caption, QStringLiteral("Error"));
        EXPECT_EQ(Prompts.asked().at(2).text,
                  QStringLiteral("Failed to open the template - \r\n") + Case.Start
                      + QStringLiteral("Permission denied"));
        EXPECT_FALSE(Logging->LoggingActive);
        EXPECT_FALSE(Logging->MonitoringTimer->isEnabled());
        // The devices before it had opened their files: closed again.
        EXPECT_EQ(Text->LogBuffers[liRealTime].FileName(), QString());
        EXPECT_EQ(Book->LogWorkbook, nullptr);
    }
}

// Started with a parameter, nobody may be there to mend a log folder: a device whose files cannot
// be opened loses only its own rows, told once and with the reason on the device, while the
// other logs; its files are tried again each time it is due, and it logs once they open. A file
// in the folder's place stops the folder for root too.
TEST_F(LogTroubleTest, UnattendedAFolderThatCannotBeMadeCostsOnlyItsDevice)
{
    auto *Healthy = Add(NewDevice());
    auto *Blocked = Add(NewDevice());
    Blocked->LogFileName = QStringLiteral("Meter 2");
    const QString Folder = Dir.path() + QStringLiteral("/blocked");
    Blocked->LogFilePath = Folder;
    ASSERT_TRUE(QFile(Folder).open(QIODevice::WriteOnly));
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Error"));
    const QString Reason = QStringLiteral("Cannot create folder \"%1\". ").arg(Folder);
    EXPECT_TRUE(Prompts.texts().first().startsWith(QStringLiteral("Failed to open the template - \r\n")
                                                   + Reason))
        << Prompts.texts().first().toStdString();
    EXPECT_TRUE(Blocked->LogErrorText.startsWith(Reason)) << Blocked->LogErrorText.toStdString();
    EXPECT_FALSE(Logging->FilesOpen(Blocked));
    EXPECT_FALSE(Blocked->InLogCycle);
    EXPECT_EQ(Blocked->LogRowsLost, 1);   // the first tick tried again at once
    EXPECT_EQ(CountStatus({Healthy, Blocked}).LogFailure, 1);

    ServeRow(*Healthy);
    NextRow(*Healthy);
    EXPECT_EQ(Blocked->LogRowsLost, 2);
    EXPECT_EQ(Prompts.asked().size(), 1);   // told once
    ASSERT_TRUE(QFile::remove(Folder));
    NextRow(*Healthy);
    EXPECT_TRUE(Logging->FilesOpen(Blocked));
    EXPECT_EQ(Blocked->LogErrorText, QString());
    EXPECT_EQ(Blocked->LogTroubleText(), QStringLiteral("2 rows lost"));
    ASSERT_TRUE(Blocked->InLogCycle);
    Serve(*Blocked, 7);
    QFile File(Folder + QStringLiteral("/Meter 2.20240105.Real-Time.csv"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), Lines({"Time,A,B,C", Stamp() + QStringLiteral(",7,7,7"), "EOF"}));
    EXPECT_EQ(LogBytes(LogName("Real-Time")), TextFile(Range(0, 2)));   // every healthy row
}

TEST_F(LogTroubleTest, AStartEndedByTheWorkbookLayerClosesWhatWasOpened)
{
    auto *Text = Add(NewDevice(1));
    Add(NewDevice(2));
    Logging->ConnectMonExcel = [] { return false; };
    ScriptedPrompt Prompts;
    Logging->OperateStartMonitorExecute();
    EXPECT_FALSE(Logging->LoggingActive);
    EXPECT_EQ(Text->LogBuffers[liRealTime].FileName(), QString());
}
