// Log files and templates that this program did not write: today's files it cannot write back
// byte for byte are left as they are, and templates that are no text are refused.
#include "LoggingFixture.h"

#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"

#include <QDir>
#include <QFile>

// Continuing such a file would read it lossily and write it back whole: every byte the program
// did not write must stay as it is, and the rows go to the item's next file.
TEST_F(LoggingTest, TodaysFilesThatDoNotRoundTripAreLeftForTheNextFile)
{
    struct TCase
    {
        const char *Name;
        QByteArray File;
    };
    const TCase Cases[] = {
        {"Latin-1, CR LF", "Time,A,B,C\r\nZ\xFCrich,1\r\nEOF\r\n"},
        {"UTF-8, LF", "Time,A,B,C\nr1\nEOF\n"},
        {"UTF-8, CR", "Time,A,B,C\rr1\rEOF\r"},
        {"mixed line ends", "Time,A,B,C\r\nr1\nEOF\r\n"},
        {"byte-order mark", "\xEF\xBB\xBFTime,A,B,C\r\nr1\r\nEOF\r\n"},
        {"Latin-1 in the last line", "Time,A,B,C\r\nr1\r\n\xB0" "C\r\n"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        WriteFile(LogName("Real-Time"), Case.File);
        auto Device = NewDevice(1);
        Device->OpenLogFiles(true);
        EXPECT_EQ(Device->CurrentRow, 1);
        FillRow(*Device, 1);
        Device->WriteLogRow(Device->CurrentRow);
        EXPECT_EQ(LogBytes(LogName("Real-Time")), Case.File);
        EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"),
                  Lines({"Time,A,B,C", Stamp() + ",1,2,3", "EOF"}));
    }
    // The program's own UTF-8 with CR LF is continued, also beyond the ASCII range.
    QDir(LogDir).removeRecursively();
    const QByteArray Own = Lines({"Time,A,B,C", QStringLiteral("\u00B0C,\u20AC"), "EOF"});
    WriteFile(LogName("Real-Time"), Own);
    auto Device = NewDevice(1);
    Device->OpenLogFiles(true);
    FillRow(*Device, 1);
    Device->WriteLogRow(Device->CurrentRow);
    EXPECT_EQ(LogBytes(LogName("Real-Time")),
              Lines({"Time,A,B,C", QStringLiteral("\u00B0C,\u20AC"), Stamp() + ",1,2,3", "EOF"}));
    EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"), "<missing>");
}

// What follows the last line end is judged against the file's header ("Time,A,B,C": 10 bytes,
// 4 cells). A row torn by a crash while it was appended is cut off when it is shorter than the
// header and UTF-8 free of NUL; a complete row that lacks only its line end gets it. Anything
// else (the NUL bytes power lost while the file grew can leave, a long readable line, a file
// without any line end) keeps every byte: the rows go to the item's next file, and the log error
// text says which file was left and why.
TEST_F(LoggingTest, OnlyATornLastLineIsCutOffAResumedFile)
{
    QStringList Good{"Time,A,B,C"};
    for (int Row = 1; Row <= 200; ++Row)
        Good << QStringLiteral("05/01/2024 09:%1,1,2,3").arg(Row % 60, 2, 10, QLatin1Char('0'));
    QByteArray GoodBytes;
    for (const QString &Line : Good)
        GoodBytes += Line.toUtf8() + "\r\n";
    enum TOutcome { Cut, Completed, Left };
    struct TCase
    {
        const char *Name;
        QByteArray File;
        TOutcome Outcome;
        const char *Reason;   // why a file was left
    };
    const TCase Cases[] = {
        {"200 lines and 64 KB of NUL", GoodBytes + QByteArray(64 * 1024, '\0'), Left,
         "The 65536 bytes after its last line end are no text."},
        {"no line end", "Time,A,B,C", Left, "It holds no line end."},
        {"a tail as long as a row", GoodBytes + QByteArray(Good.last().size() + 2, '9'), Left,
         "The 24 bytes after its last line end are neither a row cut short nor a complete one."},
        {"a NUL in a short tail", GoodBytes + QByteArray("05/01\0", 6), Left,
         "The 6 bytes after its last line end are no text."},
        {"a torn row as long as the header", GoodBytes + "05/01/2024", Left,
         "The 10 bytes after its last line end are neither a row cut short nor a complete one."},
        {"one readable line of 1 MB", GoodBytes + QByteArray(1000 * 1000, 'x'), Left,
         "The 1000000 bytes after its last line end are no row."},
        {"a torn row", GoodBytes + "05/01/20", Cut, ""},
        {"a torn EOF line", GoodBytes + "EO", Cut, ""},
        {"a complete row without its line end", GoodBytes + "05/01/2024 09:59,1,2,3", Completed, ""},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QDir(LogDir).removeRecursively();
        WriteFile(LogName("Real-Time"), Case.File);
        auto Device = NewDevice(1);
        Device->OpenLogFiles(true);
        EXPECT_EQ(Device->CurrentRow, Case.Outcome == Cut ? 201 : Case.Outcome == Completed ? 202 : 1);
        FillRow(*Device, 1);
        Device->WriteLogRow(Device->CurrentRow);
        const QByteArray Row = Lines({Stamp() + ",1,2,3", "EOF"});
        if (Case.Outcome != Left) {
            const QByteArray Kept = Case.Outcome == Cut ? GoodBytes : Case.File + "\r\n";
            EXPECT_EQ(LogBytes(LogName("Real-Time")), Kept + Row);
            EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"), "<missing>");
            EXPECT_EQ(Device->LogErrorText, QString());
            continue;
        }
        EXPECT_EQ(LogBytes(LogName("Real-Time")), Case.File);
        EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.csv"), Lines({"Time,A,B,C"}) + Row);
        EXPECT_EQ(Device->LogErrorText,
                  QStringLiteral("The log file \"%1\" was left as it is; the rows go to \"%2\". %3")
                      .arg(QDir::toNativeSeparators(LogPath(LogName("Real-Time"))),
                           QDir::toNativeSeparators(LogPath("Meter 1.20240105.Real-Time.2.csv")),
                           QLatin1String(Case.Reason)));
        EXPECT_EQ(Device->LogTroubleText().left(Device->LogErrorText.size()), Device->LogErrorText);
    }
}

// Started with "/L", logging continues today's files: a hand-edited Latin-1 file with LF line
// ends keeps its bytes and the rows go to ".2".
TEST_F(DataLoggingTest, SlashLLeavesAForeignFileOfTodayAsItIs)
{
    const QByteArray Foreign = "Time\tA\tB\tC\nHalle 2, Temperatur 21\xB0" "C\nEOF\n";
    WriteFile(LogName("Real-Time", false), Foreign);
    auto *Device = Add(NewDevice(0));
    ASSERT_TRUE(Logging->StartedWithParameters);
    Logging->OperateStartMonitorExecute();
    ASSERT_TRUE(Logging->LoggingActive);
    Serve(*Device, 230);
    EXPECT_EQ(LogBytes(LogName("Real-Time", false)), Foreign);
    EXPECT_EQ(LogBytes("Meter 1.20240105.Real-Time.2.txt"),
              Lines({"Time\tA\tB\tC", Stamp() + "\t230\t230\t230", "EOF"}));
}

// Such a template would become the header of every new log file.
TEST_F(DataLoggingTest, ATemplateThatIsNoTextStopsLoggingAsAMissingOneDoes)
{
    struct TCase
    {
        const char *Name;
        QByteArray Template;
        const char *Reason;
    };
    const TCase Cases[] = {
        {"NUL bytes", QByteArray("Time,A\0B,C\r\n", 12), "it holds NUL bytes"},
        {"not UTF-8", "Time,\xB0" "C,B,C\r\n", "it is not UTF-8 text"},
        {"a line over 64 KB", "Time," + QByteArray(64 * 1024, 'A') + "\r\n",
         "a line is longer than 65536 bytes"},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteTemplate(QStringLiteral("Real-Time.csvt"), Case.Template);
        auto *Device = Add(NewDevice());
        Logging->StartedWithParameters = false;   // somebody is there to mend it
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes).reply(PromptOK);
        Logging->OperateStartMonitorExecute();
        ASSERT_EQ(Prompts.asked().size(), 2);
        EXPECT_EQ(Prompts.asked().at(1).caption, QStringLiteral("Error"));
        EXPECT_EQ(Prompts.asked().at(1).text,
                  QStringLiteral("Failed to open the template - \r\nCannot open file \"%1\". It is "
                                 "not a text template: %2.")
                      .arg(AppPath + QStringLiteral("TMPL/Mon_Test.Real-Time.csvt"),
                           QLatin1String(Case.Reason)));
        EXPECT_FALSE(Logging->LoggingActive);
        EXPECT_EQ(Device->LogBuffers[liRealTime].LineCount(), 0);
        EXPECT_TRUE(QDir(LogDir).entryList(QDir::Files).isEmpty());
        Owned.clear();
        Windows.clear();
    }
}
