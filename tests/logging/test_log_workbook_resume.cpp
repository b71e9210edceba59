// Continuing today's workbook saves it over its file at once: only a workbook that reads back
// whole is continued. One that the reader would read only in part keeps every byte, the rows go
// to its successor, and the device's log error text says so.
#include "CraftedWorkbooks.h"
#include "LoggingFixture.h"

#include "platform/Workbook.h"

#include <QDir>
#include <QFile>

namespace {

// The workbook stream's shared-text table counts fewer texts than it holds.
void CountTooFewTexts(QByteArray &Stream)
{
    const qsizetype At = CraftedWorkbooks::RecordData(Stream, 0x00FC);
    ASSERT_GT(At, 0);
    Stream[At + 4] = 1;
    Stream[At + 5] = Stream[At + 6] = Stream[At + 7] = 0;
}

// The second sheet entry points at the first sheet.
void PointSecondSheetAtTheFirst(QByteArray &Stream)
{
    const qsizetype First = CraftedWorkbooks::RecordData(Stream, 0x0085, 1);
    const qsizetype Second = CraftedWorkbooks::RecordData(Stream, 0x0085, 2);
    ASSERT_GT(First, 0);
    ASSERT_GT(Second, 0);
    for (int i = 0; i < 4; ++i)
        Stream[Second + i] = Stream[First + i];
}

}  // namespace

TEST_F(LoggingTest, ATodaysWorkbookThatDoesNotReadBackWholeIsLeftAsItIs)
{
    struct TCase
    {
        const char *Name;
        void (*Damage)(QByteArray &);
        const char *Reason;
    };
    const TCase Cases[] = {
        {"too few shared texts counted", &CountTooFewTexts,
         "It does not read back whole: the shared-text table does not hold as many texts as it "
         "counts, a cell naming a shared text that does not exist."},
        {"a sheet entry at another sheet", &PointSecondSheetAtTheFirst,
         "The file is damaged (two worksheet entries point at one worksheet)."},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        {
            auto First = NewDevice(2);
            First->OpenLogFiles(true);
            for (double Base : {1, 2}) {
                FillRow(*First, Base);
                First->WriteLogRow(First->CurrentRow);
                WaitForSaves(*First);
            }
            First->CloseLogWorkbook();
        }
        CraftedWorkbooks::ChangeWorkbookStream(LogPath(BookName()), Case.Damage);
        const QByteArray Damaged = LogBytes(BookName());

        ScriptedPrompt Prompts;   // the note is among the run's messages, once
        auto Device = NewDevice(2);
        Device->OpenLogFiles(true);
        EXPECT_EQ(Device->CurrentRow, 1);
        FillRow(*Device, 3);
        Device->WriteLogRow(Device->CurrentRow);
        WaitForSaves(*Device);
        EXPECT_EQ(LogBytes(BookName()), Damaged);
        const auto Successor = TWorkbook::open(LogPath(BookName(2)));
        EXPECT_EQ(Successor->sheet(QStringLiteral("Real-Time")).cell(2, 2), TCellValue(3.0));
        const QString Note = Device->LogErrorText;
        EXPECT_TRUE(Note.startsWith(
            QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\". ")
                .arg(QDir::toNativeSeparators(LogPath(BookName())),
                     QDir::toNativeSeparators(LogPath(BookName(2))))))
            << Note.toStdString();
        EXPECT_TRUE(Note.endsWith(QLatin1String(Case.Reason))) << Note.toStdString();
        EXPECT_EQ(Device->LogTroubleText().left(Note.size()), Note);
        EXPECT_EQ(Prompts.texts(), QStringList{Note});
        Device->CloseLogWorkbook();
    }
}

TEST_F(LoggingTest, ACleanWorkbookOfTodayIsStillContinued)
{
    {
        auto First = NewDevice(2);
        First->OpenLogFiles(true);
        FillRow(*First, 1);
        First->WriteLogRow(First->CurrentRow);
        WaitForSaves(*First);
        First->CloseLogWorkbook();
    }
    EXPECT_EQ(TWorkbook::open(LogPath(BookName()))->readProblems(), QStringList());
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    EXPECT_EQ(Device->CurrentRow, 2);
    EXPECT_EQ(Device->LogErrorText, QString());
    FillRow(*Device, 2);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    EXPECT_FALSE(QFile::exists(LogPath(BookName(2))));
    const auto Book = TWorkbook::open(LogPath(BookName()));
    EXPECT_EQ(Book->sheet(QStringLiteral("Real-Time")).cell(2, 2), TCellValue(1.0));
    EXPECT_EQ(Book->sheet(QStringLiteral("Real-Time")).cell(3, 2), TCellValue(2.0));
    EXPECT_EQ(Device->LogErrorText, QString());
}

// A workbook whose sheet is full to its last row gives way to its successor, and the log error
// text says so, as it does for a workbook that was left: at the start, when the sheet cannot
// take its "EOF" below its last row, and when a new workbook of the same day follows a full one.
TEST_F(LoggingTest, AFullWorkbookSaysThatItsRowsGoToItsSuccessor)
{
    {
        auto First = NewDevice(2);
        First->OpenLogFiles(true);
        First->CloseLogWorkbook();
        const auto Full = TWorkbook::open(LogPath(BookName()));
        Full->sheet(QStringLiteral("Real-Time")).setRange(TWorksheet::MaxRows, 1, {Stamp(), 1, 2, 3});
        Full->save();
    }
    const QByteArray FullBytes = LogBytes(BookName());
    auto Device = NewDevice(2);
    Device->OpenLogFiles(true);
    EXPECT_EQ(Device->LogErrorText,
              QStringLiteral("The log workbook \"%1\" was left as it is; the rows go to \"%2\". Cell "
                             "A65537 lies outside the worksheet \"Real-Time\" (65536 rows, 256 "
                             "columns).")
                  .arg(QDir::toNativeSeparators(LogPath(BookName())),
                       QDir::toNativeSeparators(LogPath(BookName(2)))));
    FillRow(*Device, 3);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    EXPECT_EQ(LogBytes(BookName()), FullBytes);
    EXPECT_EQ(TWorkbook::open(LogPath(BookName(2)))->sheet(QStringLiteral("Real-Time")).cell(2, 2),
              TCellValue(3.0));

    // The row limit reached: a new workbook of the same day.
    Device->OpenLogFiles(false);
    const QString Note = QStringLiteral("The log workbook \"%1\" is full; the rows go to \"%2\".")
                             .arg(QDir::toNativeSeparators(LogPath(BookName(2))),
                                  QDir::toNativeSeparators(LogPath(BookName(3))));
    EXPECT_EQ(Device->LogErrorText, Note);
    FillRow(*Device, 4);
    Device->WriteLogRow(Device->CurrentRow);
    WaitForSaves(*Device);
    EXPECT_EQ(TWorkbook::open(LogPath(BookName(3)))->sheet(QStringLiteral("Real-Time")).cell(2, 2),
              TCellValue(4.0));
    EXPECT_EQ(Device->LogErrorText, Note);   // it stays while the successor takes the rows
    Device->CloseLogWorkbook();
}
