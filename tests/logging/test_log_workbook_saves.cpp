#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "logging/LogWorkbook.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <functional>

namespace {

XlrdSheet RealTimeSheet(const QString &FileName)
{
    for (const XlrdSheet &Sheet : XlrdOracle::read(FileName))
        if (Sheet.name == QLatin1String("Real-Time"))
            return Sheet;
    ADD_FAILURE() << "no Real-Time sheet in " << FileName.toStdString();
    return XlrdSheet();
}

// Rows 2.. of the sheet hold Stamps with the values 0, 1, ... in order, then "EOF".
void ExpectRows(const XlrdSheet &Sheet, const QStringList &Stamps)
{
    ASSERT_EQ(Sheet.rows, Stamps.size() + 2);
    for (int Row = 0; Row < Stamps.size(); ++Row) {
        EXPECT_EQ(Sheet.at(Row + 2, 1), TCellValue(Stamps[Row]));
        EXPECT_EQ(Sheet.at(Row + 2, 2), TCellValue(double(Row)));
    }
    EXPECT_EQ(Sheet.at(Stamps.size() + 2, 1), TCellValue(QStringLiteral("EOF")));
}

}  // namespace

TEST_F(LoggingTest, RowsThatComeWhileASaveRunsGoOutWithTheNextSave)
{
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    int Saves = 0;
    const std::function<void()> Tell = Device->LogWorkbook->OnSaved;
    Device->LogWorkbook->OnSaved = [&] {
        ++Saves;
        Tell();
    };
    QStringList Stamps;
    for (int Row = 0; Row < 40; ++Row) {
        // Moves the time of day only: advance() would deliver the first save's end in the loop.
        Clock.setWallTime(Clock.now().addMSecs(1000));
        FillRow(*Device, Row);
        Device->WriteLogRow(Device->CurrentRow);
        Stamps << Stamp();
    }
    // The first row's save runs; the 39 rows after it wait for one more save, not 39.
    EXPECT_TRUE(Device->LogWorkbook->Saving());
    EXPECT_EQ(Device->LogRowsWaiting(), 40);
    WaitForSaves(*Device);
    EXPECT_EQ(Saves, 2);
    EXPECT_EQ(Device->LogRowsWaiting(), 0);
    ExpectRows(RealTimeSheet(LogPath(BookName())), Stamps);
}

TEST_F(LoggingTest, StopAndANewPeriodWaitForTheLastSave)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TLogTestDevice &)> End;
    };
    const TCase Cases[] = {
        {"stop", [](TLogTestDevice &Device) { Device.CloseLogWorkbook(); }},
        {"new period", [](TLogTestDevice &Device) { Device.OpenLogFiles(false); }},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        auto Device = NewDevice(2);
        Device->OpenLogFiles(true);
        QStringList Stamps;
        for (int Row = 0; Row < 5; ++Row) {
            Clock.advance(1000);
            FillRow(*Device, Row);
            Device->WriteLogRow(Device->CurrentRow);
            Stamps << Stamp();
        }
        Case.End(*Device);   // no event is handled before the file is read
        EXPECT_EQ(Device->LogRowsLost, 0);
        ExpectRows(RealTimeSheet(LogPath(BookName())), Stamps);
    }
}

// A process that logs rows into a large workbook and saves after each, killed in the middle of
// a save: the file it leaves is the last whole one.
TEST(LogWorkbookKill, AKillDuringASaveLeavesTheLastWholeWorkbook)
{
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    QProcess Child;
    Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Child.start(QStringLiteral(TOLVEXAN_LOG_WORKBOOK_CHILD), {FileName});
    ASSERT_TRUE(Child.waitForStarted());
    // Once it is saving again after its first complete save ...
    QByteArray Said;
    while (!Said.contains("SAVING 2") && Child.waitForReadyRead(60000))
        Said += Child.readAllStandardOutput();
    ASSERT_TRUE(Said.contains("SAVING 2")) << Said.constData();
    // ... wait until it holds the new file open (a temporary file beside the workbook).
    const QDir Fds(QStringLiteral("/proc/%1/fd").arg(Child.processId()));
    const auto WritingTemporary = [&] {
        const auto Filter = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &Fd : Fds.entryList(Filter)) {
            const QString Target = QFile::symLinkTarget(Fds.filePath(Fd));
            if (Target.startsWith(Dir.path() + QLatin1Char('/')) && Target != FileName)
                return true;
        }
        return false;
    };
    QElapsedTimer Deadline;
    Deadline.start();
    bool Caught = false;
    while (!(Caught = WritingTemporary()) && Deadline.elapsed() < 60000) {
    }
    ::kill(pid_t(Child.processId()), SIGKILL);
    Child.waitForFinished();
    EXPECT_TRUE(Caught) << "the child was never seen writing its workbook";

    const QList<XlrdSheet> Sheets = XlrdOracle::read(FileName, 10);
    ASSERT_EQ(Sheets.size(), 13);
    // The first complete save held the header and the rows the child started with, plus one.
    EXPECT_GE(Sheets.first().rows, 2 + 2000);
    EXPECT_EQ(Sheets.first().at(Sheets.first().rows, 1), TCellValue(QStringLiteral("EOF")));
}
