#include "LoggingFixture.h"
#include "XlrdOracle.h"

#include "logging/LogJournal.h"
#include "logging/LogWorkbook.h"
#include "platform/Ole2Patcher.h"
#include "platform/Workbook.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <functional>

#include <sys/stat.h>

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

// A file written whole takes its place by a rename, as a new file; one written in place keeps it.
ino_t InodeOf(const QString &FileName)
{
    struct stat Info = {};
    return ::stat(QFile::encodeName(FileName).constData(), &Info) == 0 ? Info.st_ino : 0;
}

int ShownCount(const ScriptedPrompt &Prompts, const QString &Text)
{
    return int(Prompts.texts().count(Text));
}

// Runs LibreOffice headless on File, converting it into Folder with Filter; false when it could
// not.
bool LibreOfficeConverts(const QString &Office, const QString &Profile, const QString &File,
                         const QString &Filter, const QString &Folder)
{
    QProcess P;
    P.start(Office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(Profile).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), Filter,
                     QStringLiteral("--outdir"), Folder, File});
    return P.waitForFinished(-1) && P.exitStatus() == QProcess::NormalExit && P.exitCode() == 0;
}

// The workbook File as LibreOffice saves it with its own filter after a user typed Text at the
// end of the first row of Sheet: the file taken into a flat document, the cell put there, and
// the document saved back over File as an Excel 97 workbook. Why it could not, or nothing.
QString SaveInLibreOffice(const QString &Office, const QString &Work, const QString &File,
                          const QString &Sheet, const QString &Text)
{
    const QString Base = QFileInfo(File).completeBaseName();
    if (!LibreOfficeConverts(Office, Work + QStringLiteral("/profile"), File, QStringLiteral("fods"), Work))
        return QStringLiteral("LibreOffice did not read the workbook");
    QFile Flat(Work + QLatin1Char('/') + Base + QStringLiteral(".fods"));
    if (!Flat.open(QIODevice::ReadOnly))
        return QStringLiteral("no flat document");
    QString Xml = QString::fromUtf8(Flat.readAll());
    Flat.close();
    const qsizetype Table = Xml.indexOf(QStringLiteral("<table:table table:name=\"%1\"").arg(Sheet));
    qsizetype RowEnd = Table < 0 ? -1 : Xml.indexOf(QStringLiteral("</table:table-row>"), Table);
    if (RowEnd < 0)
        return QStringLiteral("no first row of ") + Sheet;
    // The empty cells LibreOffice writes to the row's end would put the new one beyond the sheet.
    static const QRegularExpression Blanks(QStringLiteral("<table:table-cell table:number-columns-repeated=\"\\d+\"/>\\s*$"));
    const QRegularExpressionMatch Tail = Blanks.match(Xml.left(RowEnd));
    if (Tail.hasMatch()) {
        Xml.remove(Tail.capturedStart(), Tail.capturedLength());
        RowEnd = Tail.capturedStart();
    }
    Xml.insert(RowEnd, QStringLiteral("<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
                                      "<text:p>%1</text:p></table:table-cell>").arg(Text));
    QDir(Work).mkpath(QStringLiteral("edited"));
    QDir(Work).mkpath(QStringLiteral("saved"));
    QFile Edited(Work + QStringLiteral("/edited/") + Base + QStringLiteral(".fods"));
    if (!Edited.open(QIODevice::WriteOnly) || Edited.write(Xml.toUtf8()) < 0)
        return QStringLiteral("the edited document was not written");
    Edited.close();
    if (!LibreOfficeConverts(Office, Work + QStringLiteral("/profile"), Edited.fileName(),
                             QStringLiteral("xls:MS Excel 97"), Work + QStringLiteral("/saved")))
        return QStringLiteral("LibreOffice did not save the workbook");
    QFile Saved(Work + QStringLiteral("/saved/") + Base + QStringLiteral(".xls"));
    QFile Over(File);
    if (!Saved.open(QIODevice::ReadOnly) || !Over.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || Over.write(Saved.readAll()) < 0)
        return QStringLiteral("the saved workbook did not replace the file");
    return QString();
}

}  // namespace

// Each row is journaled at once; the file itself is written when a minute has passed since its
// last write, so that a program opening it sees rows at most a minute old.
TEST_F(LoggingTest, RowsAreJournaledAndTheFileIsWrittenOnceAMinute)
{
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    QStringList Stamps;
    const auto Log = [&](int Count) { LogWorkbookRows(*Device, Stamps, Count); };
    Log(59);
    EXPECT_EQ(Device->LogRowsWaiting(), 0);   // all in the journal
    EXPECT_TRUE(QFileInfo::exists(TLogJournal::FileName(LogPath(BookName()))));
    EXPECT_EQ(RealTimeSheet(LogPath(BookName())).rows, 1);   // the header as the file began
    Log(1);   // a minute after the file was written
    ExpectRows(RealTimeSheet(LogPath(BookName())), Stamps);
    Log(3);
    Device->CloseLogWorkbook();
    ExpectRows(RealTimeSheet(LogPath(BookName())), Stamps);
}

TEST_F(LoggingTest, StopAndANewPeriodWriteTheRowsTheFileLacks)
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
        EXPECT_TRUE(QFileInfo::exists(TLogWorkbook::LockFileName(LogPath(BookName()))));
        QStringList Stamps;
        for (int Row = 0; Row < 5; ++Row) {
            Clock.advance(1000);
            FillRow(*Device, Row);
            Device->WriteLogRow(Device->CurrentRow);
            Stamps << Stamp();
        }
        Case.End(*Device);   // no event is handled before the file is read
        EXPECT_EQ(Device->LogRowsLost, 0);
        EXPECT_FALSE(QFileInfo::exists(TLogWorkbook::LockFileName(LogPath(BookName()))));
        ExpectRows(RealTimeSheet(LogPath(BookName())), Stamps);
        // Written whole, the workbook leaves no row in its journal.
        int Journaled = 0;
        TLogJournal::VisitRows(LogPath(BookName()), [&](quint64, const TLogBookRow &) { ++Journaled; });
        EXPECT_EQ(Journaled, 0);
        Device->CloseLogWorkbook();
    }
}

// Once its file is laid out for it, the workbook takes each minute's rows into its file in place:
// the file is never replaced, and every reader sees every row.
TEST_F(LoggingTest, TheRowsOfEachMinuteGoIntoTheFileInPlace)
{
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    QStringList Stamps;
    const auto LogMinute = [&] { LogWorkbookRows(*Device, Stamps, 60); };
    const QString Name = LogPath(BookName());
    // A young workbook may still lie in the compound file's small-stream area: written whole.
    for (int Minute = 0; Minute < 3; ++Minute)
        LogMinute();
    const ino_t Inode = InodeOf(Name);   // a whole write renames a new file
    for (int Minute = 0; Minute < 3; ++Minute) {
        WaitForSaves(*Device);   // a write with no rows to add: the file stays in place too
        LogMinute();
        EXPECT_EQ(InodeOf(Name), Inode) << "minute " << Minute;
        ExpectRows(RealTimeSheet(Name), Stamps);
    }
    Device->CloseLogWorkbook();
    EXPECT_EQ(InodeOf(Name), Inode);
    ExpectRows(RealTimeSheet(Name), Stamps);
    EXPECT_TRUE(TLogJournal::MissingRows(Name).isEmpty());
}

// A crash at any step of a write in place leaves a workbook that, with the rows its journal
// says it lacks, holds every row logged once: the file and its journal are copied after every
// write and sync of the commit, as a crash there would leave them.
TEST_F(LoggingTest, ACrashDuringAWriteInPlaceLeavesEveryRowOnce)
{
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    QStringList Stamps;
    const auto Log = [&](int Count) { LogWorkbookRows(*Device, Stamps, Count); };
    const QString Name = LogPath(BookName());
    Log(240);
    const ino_t Inode = InodeOf(Name);
    QTemporaryDir Crashes;
    std::atomic<int> Steps{0};
    TOle2Patcher::AfterStep = [&](int Step) {
        const QString Folder = Crashes.filePath(QString::number(Step));
        QDir().mkpath(Folder);
        const QString Copy = Folder + QStringLiteral("/Book.xls");
        QFile::copy(Name, Copy);
        QFile::copy(TLogJournal::FileName(Name), TLogJournal::FileName(Copy));
        Steps = std::max(Steps.load(), Step);
    };
    Log(60);
    TOle2Patcher::AfterStep = nullptr;
    ASSERT_EQ(InodeOf(Name), Inode) << "the write was not in place";
    ASSERT_GT(Steps.load(), 0);
    for (int Step = 1; Step <= Steps; ++Step) {
        SCOPED_TRACE(testing::Message() << "crash after step " << Step);
        const QString Copy = Crashes.filePath(QString::number(Step)) + QStringLiteral("/Book.xls");
        QStringList Held;
        const XlrdSheet Sheet = RealTimeSheet(Copy);
        const TCellValue Eof(QStringLiteral("EOF"));
        for (int Row = 2; Row <= Sheet.rows && Sheet.at(Row, 1) != Eof; ++Row)
            Held << Sheet.at(Row, 1).text();
        for (const TLogBookRow &Row : TLogJournal::MissingRows(Copy))
            Held << Row.value(0).Cells.value(0).text();
        EXPECT_EQ(Held, Stamps);
    }
}

// A journal an earlier version of the program left names its workbook files by all their bytes:
// it still tells the rows the file lacks from the file it names, not from its newest one.
TEST_F(LoggingTest, AJournalNamingFilesByTheirBytesStillTellsTheRowsTheFileLacks)
{
    QDir().mkpath(LogDir);
    const QString Name = LogPath(BookName());
    TWorkbook(QStringList{QStringLiteral("Real-Time")}).saveAs(Name);
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    TLogFileIdentity Bytes;
    Bytes.Hash = QCryptographicHash::hash(File.readAll(), QCryptographicHash::Md5);
    Bytes.Size = File.size();
    TLogFileIdentity Newer;
    Newer.Size = Bytes.Size + 512;
    Newer.Hash = QByteArray(16, 'x');
    const auto RowOf = [](double Value) {
        return TLogBookRow{TLogSheetRow{1, QString(), {TCellValue(Value)}}};
    };
    {
        TLogJournal Journal(Name);
        Journal.Start(Bytes, 1);
        Journal.AppendRow(2, RowOf(2));
        Journal.AppendCheckpoint(Newer, 2);   // written beside, never renamed: a crash came
        Journal.AppendRow(3, RowOf(3));
    }
    QList<double> Missing;
    for (const TLogBookRow &Row : TLogJournal::MissingRows(Name))
        Missing << Row.value(0).Cells.value(0).number();
    EXPECT_EQ(Missing, (QList<double>{2, 3}));
}

// Another program saves today's workbook while rows are logged: before the logger writes the
// file again it takes that file, with the user's cell and the journaled rows the file lacks,
// says so once, and the rows go on below; alike for a young workbook written whole and one
// whose rows go into it in place.
TEST_F(LoggingTest, AWorkbookAnotherProgramSavedIsTakenWithItsCells)
{
    for (const int Before : {3, 240}) {
        SCOPED_TRACE(testing::Message() << Before << " rows before");
        QDir(LogDir).removeRecursively();
        ScriptedPrompt Prompts;
        auto Device = NewDevice(2);
        Device->OpenLogFiles(true);
        QStringList Stamps;
        const auto Log = [&](int Count, qint64 Step) {
            LogWorkbookRows(*Device, Stamps, Count, Step);
        };
        Log(Before, 1000);
        WaitForSaves(*Device);
        // The other program reads the file; the logger writes it again, and journals a row, before
        // the user saves the file with a cell of theirs over it.
        auto Users = TWorkbook::open(LogPath(BookName()));
        Log(1, 60000);
        Log(1, 1000);
        Users->sheet(QStringLiteral("Real-Time")).setCell(1, 10, TCellValue(QStringLiteral("user edit")));
        Users->save();
        Log(2, 60000);   // the file is due again, twice
        Log(1, 60000);
        const QString Note = QStringLiteral("Another program saved the log workbook \"%1\"; the logging "
                                            "goes on in it with every cell it holds.")
                                 .arg(QDir::toNativeSeparators(LogPath(BookName())));
        EXPECT_EQ(ShownCount(Prompts, Note), 1);
        EXPECT_EQ(Device->LogErrorText, Note);
        Device->CloseLogWorkbook();
        const XlrdSheet Sheet = RealTimeSheet(LogPath(BookName()));
        EXPECT_EQ(Sheet.at(1, 10), TCellValue(QStringLiteral("user edit")));
        ASSERT_EQ(Sheet.rows, Stamps.size() + 2);
        for (int Row = 0; Row < Stamps.size(); ++Row)
            EXPECT_EQ(Sheet.at(Row + 2, 1), TCellValue(Stamps[Row])) << "row " << Row + 2;
        EXPECT_EQ(ShownCount(Prompts, Note), 1);
    }
}

// LibreOffice saves today's workbook, written in place, with a cell the user typed: the logger
// takes that file as it is, tells so once, and the rows go on in it after the last one it held.
TEST_F(LoggingTest, AWorkbookLibreOfficeSavedWhileLoggingKeepsTheUsersCellAndGetsTheRows)
{
    const QString Office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (Office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed to save the workbook";
    ScriptedPrompt Prompts;
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    QStringList Stamps;
    const QString Name = LogPath(BookName());
    for (int Minute = 0; Minute < 4; ++Minute)   // past the small-stream area: written in place
        LogWorkbookRows(*Device, Stamps, 60);
    WaitForSaves(*Device);
    const QString Why = SaveInLibreOffice(Office, Dir.filePath(QStringLiteral("office")), Name,
                                          QStringLiteral("Real-Time"), QStringLiteral("user edit"));
    ASSERT_TRUE(Why.isEmpty()) << Why.toStdString();
    LogWorkbookRows(*Device, Stamps, 2, 60000);   // the file is due again, twice
    LogWorkbookRows(*Device, Stamps, 1, 60000);
    const QString Note = QStringLiteral("Another program saved the log workbook \"%1\"; the logging "
                                        "goes on in it with every cell it holds.")
                             .arg(QDir::toNativeSeparators(Name));
    Device->CloseLogWorkbook();
    EXPECT_EQ(ShownCount(Prompts, Note), 1);
    const XlrdSheet Sheet = RealTimeSheet(Name);
    QStringList FirstRow;
    for (int Column = 1; Column <= 40; ++Column)
        FirstRow << Sheet.at(1, Column).text();
    EXPECT_TRUE(FirstRow.contains(QStringLiteral("user edit"))) << FirstRow.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Sheet.rows, Stamps.size() + 2);
    for (int Row = 0; Row < Stamps.size(); ++Row)
        EXPECT_EQ(Sheet.at(Row + 2, 1), TCellValue(Stamps[Row])) << "row " << Row + 2;
    EXPECT_EQ(Sheet.at(Stamps.size() + 2, 1), TCellValue(QStringLiteral("EOF")));
}

// A save of another program that lands while the logger writes the file (after the first check
// that the file is still its own, before the last one) is taken all the same, not replaced.
TEST_F(LoggingTest, ASaveLandingWhileTheFileIsWrittenIsTakenNotReplaced)
{
    ScriptedPrompt Prompts;
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    QStringList Stamps;
    const auto Log = [&](qint64 Step) { LogWorkbookRows(*Device, Stamps, 1, Step); };
    Log(1000);
    Log(1000);
    std::atomic<bool> Saved{false};
    TLogWorkbook::BeforeLastCheck = [&](const QString &Name) {
        if (Saved.exchange(true))
            return;
        auto Users = TWorkbook::open(Name);
        Users->sheet(QStringLiteral("Real-Time")).setCell(1, 10, TCellValue(QStringLiteral("user edit")));
        Users->save();
    };
    Log(60000);   // the file is due: the user's save lands right before it is written
    TLogWorkbook::BeforeLastCheck = nullptr;
    EXPECT_TRUE(Saved);
    Log(60000);
    Log(1000);
    Device->CloseLogWorkbook();

    const QString Note = QStringLiteral("Another program saved the log workbook \"%1\"; the logging "
                                        "goes on in it with every cell it holds.")
                             .arg(QDir::toNativeSeparators(LogPath(BookName())));
    EXPECT_EQ(ShownCount(Prompts, Note), 1);
    const XlrdSheet Sheet = RealTimeSheet(LogPath(BookName()));
    EXPECT_EQ(Sheet.at(1, 10), TCellValue(QStringLiteral("user edit")));
    ExpectRows(Sheet, Stamps);
    EXPECT_TRUE(TLogJournal::MissingRows(LogPath(BookName())).isEmpty());
}

// When the file another program saved cannot be taken, it keeps its bytes and the rows (the
// journaled ones too) go to the next workbook of the day, which says why.
TEST_F(LoggingTest, AWorkbookAnotherProgramDamagedIsLeftForTheNext)
{
    ScriptedPrompt Prompts;
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    for (int Row = 0; Row < 2; ++Row) {
        Clock.advance(1000);
        FillRow(*Device, Row);
        Device->WriteLogRow(Device->CurrentRow);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Device->LogWorkbook->Saving(); }, 60000));
    WriteFile(BookName(), "Time,A,B,C\r\n");   // a CSV text saved under the name
    Clock.advance(60000);
    FillRow(*Device, 2);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return LogBytes(BookName(2)).size() > 0; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Device->LogWorkbook->Saving(); }, 60000));
    Clock.advance(1000);
    FillRow(*Device, 3);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_TRUE(Device->LogErrorText.startsWith(
        QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\".")
            .arg(QDir::toNativeSeparators(LogPath(BookName())),
                 QDir::toNativeSeparators(LogPath(BookName(2))))))
        << Device->LogErrorText.toStdString();
    EXPECT_EQ(ShownCount(Prompts, Device->LogErrorText), 1);
    Device->CloseLogWorkbook();
    EXPECT_EQ(LogBytes(BookName()), QByteArray("Time,A,B,C\r\n"));
    const XlrdSheet Sheet = RealTimeSheet(LogPath(BookName(2)));
    ASSERT_EQ(Sheet.rows, 4 + 2);
    for (int Row = 0; Row < 4; ++Row)
        EXPECT_EQ(Sheet.at(Row + 2, 2), TCellValue(double(Row))) << "row " << Row + 2;
}

// A process logging rows into today's workbook, killed at random moments and started again:
// every row it wrote before a kill is in the workbook afterwards, once and in order, and the file
// on disk opens after every kill.
TEST(LogWorkbookKill, EveryRowWrittenBeforeAKillIsInTheWorkbookOnce)
{
    const quint32 Seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(testing::Message() << "seed " << Seed);
    QRandomGenerator Random(Seed);
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("Meter 1.20240105.xls"));
    // KillAfter counts from the first row, or with WhileOpening from the start, so that some
    // kills hit the workbook being opened and written at the start.
    const auto Run = [&](const QStringList &Arguments, int KillAfter, bool WhileOpening = false) {
        QProcess Child;
        Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Child.start(QStringLiteral(TOLVEXAN_LOG_WORKBOOK_CHILD), QStringList{Dir.path()} + Arguments);
        EXPECT_TRUE(Child.waitForStarted());
        QByteArray Said;
        while (!WhileOpening && !Said.contains("START") && Child.waitForReadyRead(60000))
            Said += Child.readAllStandardOutput();
        if (KillAfter >= 0) {
            QThread::msleep(ulong(KillAfter));
            ::kill(pid_t(Child.processId()), SIGKILL);
        }
        Child.waitForFinished(-1);
        return Said + Child.readAllStandardOutput();
    };
    const auto Number = [](const QByteArray &Said, const QByteArray &Word) {
        int Found = -1;
        for (const QByteArray &Line : Said.split('\n'))
            if (Line.startsWith(Word + ' '))
                Found = std::max(Found, Line.mid(Word.size() + 1).toInt());
        return Found;
    };
    int Written = 0;
    for (int Kill = 0; Kill < 24; ++Kill) {
        SCOPED_TRACE(testing::Message() << "kill " << Kill);
        const bool WhileOpening = Random.bounded(4) == 0;
        const QByteArray Said = Run({}, int(Random.bounded(WhileOpening ? 60 : 400)), WhileOpening);
        // Every row written before the kill before is in the workbook it continued.
        if (Said.contains("START"))
            EXPECT_GT(Number(Said, "START"), Written) << Said.constData();
        Written = std::max(Written, Number(Said, "WRITTEN"));
        // Before the first workbook was made there is none; any there is opens.
        if (QFileInfo::exists(FileName))
            EXPECT_EQ(XlrdOracle::read(FileName, 5).size(), 3);
    }
    // A last start takes in what the journal holds and ends.
    Run({QStringLiteral("0")}, -1);
    EXPECT_GT(Written, 0);
    const auto Book = TWorkbook::open(FileName);
    for (int Sheet = 1; Sheet <= 3; ++Sheet) {
        const TWorksheet &Rows = Book->sheet(Sheet);
        int Expected = 1;
        for (int Row = 2; Rows.cell(Row, 2).isNumber(); ++Row, ++Expected)
            ASSERT_EQ(Rows.cell(Row, 2), TCellValue(double(Expected))) << "sheet " << Sheet << " row " << Row;
        EXPECT_GT(Expected, Written) << "sheet " << Sheet;
    }
    const QList<XlrdSheet> Sheets = XlrdOracle::read(FileName, 1000000);
    ASSERT_EQ(Sheets.size(), 3);
    EXPECT_EQ(Sheets.first().at(Sheets.first().rows, 1), TCellValue(QStringLiteral("EOF")));
}
