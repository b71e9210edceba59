#include "logging/ELogFileError.h"
#include "logging/TextLogFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

void Write(const QString &FileName, const QByteArray &Data)
{
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Data);
}

}  // namespace

TEST(TextLogFile, LinesTakenBackFromTheEndAreCutOffTheFile)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("a.txt"));
    Write(Name, "h\r\nlong line one\r\nb\r\nEOF\r\n");
    TTextLogFile File;
    QString Error;
    ASSERT_EQ(File.Resume(Name, Error), TTextLogFile::rsResumed);
    EXPECT_EQ(File.LineCount(), 4);
    EXPECT_EQ(File.LastLine(), QStringLiteral("EOF"));
    File.DeleteLastLine();
    EXPECT_EQ(File.LastLine(), QStringLiteral("b"));   // found on disk, reading backwards
    File.DeleteLastLine();
    EXPECT_EQ(File.LastLine(), QStringLiteral("long line one"));
    File.AppendLine(QStringLiteral("c"));
    File.Save();
    EXPECT_EQ(Bytes(Name), "h\r\nlong line one\r\nc\r\n");
    EXPECT_EQ(File.LineCount(), 3);
    EXPECT_FALSE(File.HasUnsavedChanges());
}

TEST(TextLogFile, AChangedFirstLineRewritesTheFileOnce)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("a.csv"));
    Write(Name, "Time,Old\r\n1,2\r\nEOF\r\n");
    TTextLogFile File;
    QString Error;
    ASSERT_EQ(File.Resume(Name, Error), TTextLogFile::rsResumed);
    File.SetFirstLine(QStringLiteral("Time,Old"));
    EXPECT_FALSE(File.HasUnsavedChanges());
    File.SetFirstLine(QStringLiteral("Time,A much longer title"));
    File.Save();
    EXPECT_EQ(Bytes(Name), "Time,A much longer title\r\n1,2\r\nEOF\r\n");
    File.DeleteLastLine();
    File.AppendLine(QStringLiteral("3,4"));
    File.Save();
    EXPECT_EQ(Bytes(Name), "Time,A much longer title\r\n1,2\r\n3,4\r\n");
}

TEST(TextLogFile, LinesThatCouldNotBeSavedGoOutWithTheNextSave)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("sub/a.txt"));
    TTextLogFile File;
    File.StartNew(Name, {QStringLiteral("h")});
    File.AppendLine(QStringLiteral("r1"));
    EXPECT_THROW(File.Save(), ELogFileError);   // no folder yet
    File.AppendLine(QStringLiteral("r2"));
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("sub"))));
    File.Save();
    EXPECT_EQ(Bytes(Name), "h\r\nr1\r\nr2\r\n");
}

TEST(TextLogFile, EmptyAndUnreadableFilesAreToldApart)
{
    QTemporaryDir Dir;
    TTextLogFile File;
    QString Error;
    Write(Dir.filePath(QStringLiteral("empty.txt")), "");
    EXPECT_EQ(File.Resume(Dir.filePath(QStringLiteral("empty.txt")), Error), TTextLogFile::rsEmpty);
    // Bytes without any line end are no file of ours to start again over.
    Write(Dir.filePath(QStringLiteral("torn.txt")), "only a torn li");
    EXPECT_EQ(File.Resume(Dir.filePath(QStringLiteral("torn.txt")), Error), TTextLogFile::rsFailed);
    EXPECT_EQ(Error, QStringLiteral("It holds no line end."));
    Error.clear();
    EXPECT_EQ(File.Resume(Dir.filePath(QStringLiteral("none.txt")), Error), TTextLogFile::rsFailed);
    EXPECT_FALSE(Error.isEmpty());
}

TEST(TextLogFile, SplitLinesReadsEveryKindOfLineEnd)
{
    bool Torn = false;
    EXPECT_EQ(TTextLogFile::SplitLines("a\r\nb\nc\rd", &Torn),
              QStringList({"a", "b", "c", "d"}));
    EXPECT_TRUE(Torn);
    EXPECT_EQ(TTextLogFile::SplitLines("a\r\n\r\n", &Torn), QStringList({"a", ""}));
    EXPECT_FALSE(Torn);
}

// A last line without its line end is judged by the same rules whatever the header: by the
// header's columns where it names them, else (a header of "Time" alone above rows of any width)
// by the file's last complete row. A complete row gets its line end; a torn one is cut off.
TEST(TextLogFile, ALastRowIsJudgedAlikeUnderAHeaderOfOneCellOrOfSeven)
{
    const QByteArray Row = "17/12/2026 10:00:00\t120.1\t-119.8\t0.2\t1.5\t-118.4\t121.6";
    const QByteArray Seven = "Time\tUa\tUb\tUc\tIa\tIb\tIc";
    struct TCase
    {
        const char *Name;
        QByteArray Header;
        QByteArray Before;   // complete lines between the header and the last line
        QByteArray Last;     // the bytes after the last line end
        TTextLogFile::TResume Outcome;
        QByteArray Kept;     // the file once the next line was saved
    };
    const QByteArray Next = "next\r\n";
    const TCase Cases[] = {
        {"seven cells, complete row", Seven, Row + "\r\n", Row, TTextLogFile::rsResumed,
         Seven + "\r\n" + Row + "\r\n" + Row + "\r\n" + Next},
        {"one cell, complete row", "Time", Row + "\r\n", Row, TTextLogFile::rsResumed,
         "Time\r\n" + Row + "\r\n" + Row + "\r\n" + Next},
        {"seven cells, torn row", Seven, Row + "\r\n", Row.left(20), TTextLogFile::rsResumed,
         Seven + "\r\n" + Row + "\r\n" + Next},
        {"one cell, torn row", "Time", Row + "\r\n", Row.left(20), TTextLogFile::rsResumed,
         "Time\r\n" + Row + "\r\n" + Next},
        {"seven cells, nothing before", Seven, "", Row, TTextLogFile::rsResumed,
         Seven + "\r\n" + Row + "\r\n" + Next},
        // No row tells the width: the bytes stay as they are.
        {"one cell, nothing before", "Time", "", Row, TTextLogFile::rsFailed, {}},
        {"one cell, a longer line", "Time", Row + "\r\n", Row + "\t9\t9", TTextLogFile::rsFailed, {}},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QTemporaryDir Dir;
        const QString Name = Dir.filePath(QStringLiteral("m.PhaseAngle.txt"));
        const QByteArray Original = Case.Header + "\r\n" + Case.Before + Case.Last;
        Write(Name, Original);
        TTextLogFile File;
        QString Error;
        ASSERT_EQ(File.Resume(Name, Error, TTextLogShape{1, QLatin1Char('\t')}), Case.Outcome)
            << Error.toStdString();
        if (Case.Outcome != TTextLogFile::rsResumed) {
            EXPECT_EQ(Bytes(Name), Original);
            continue;
        }
        File.AppendLine(QStringLiteral("next"));
        File.Save();
        EXPECT_EQ(Bytes(Name), Case.Kept);
    }
}
