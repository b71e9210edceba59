// The messages of a run nobody may be watching, kept in a text file beside the settings, and
// the numbers read from an ini file that the program counts or indexes with.
#include "FakeClock.h"
#include "ScriptedPrompt.h"

#include "platform/IniNumber.h"
#include "platform/MemIniFile.h"
#include "platform/PromptLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace {

QStringList FileLines(const QString &Name)
{
    QFile File(Name);
    if (!File.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList Lines = QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'));
    if (!Lines.isEmpty() && Lines.last().isEmpty())
        Lines.removeLast();
    return Lines;
}

PromptRequest Message(const QString &Caption, const QString &Text)
{
    PromptRequest Request;
    Request.caption = Caption;
    Request.text = Text;
    return Request;
}

}  // namespace

// Each message with its time and caption, the further lines of its text indented; each run
// marks where it begins; a file grown past its size is moved to ".old" before a run writes.
TEST(PromptLog, KeepsEachMessageWithItsTimeAndMarksEachRun)
{
    FakeClock Clock(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 5)));
    Clock.install();
    QTemporaryDir Dir;
    const QString Name = Dir.path() + QStringLiteral("/Messages.txt");
    const QString Mark = QStringLiteral(" start: the messages of this run were shown without "
                                        "waiting for an answer");
    {
        TPromptLog Log([&] { return Name; });
        Log.Keep(Message("Error", "These connections could not start and are not polled:\n"
                                  "'LAN2': Cannot connect the host '127.0.0.1' at 502"));
        Clock.advance(1000);
        Log.Keep(Message("Warning", "w\r\nx"));
    }
    const QStringList FirstRun = {
        "---- 2026-12-14 10:30:05" + Mark,
        "2026-12-14 10:30:05 Error: These connections could not start and are not polled:",
        "    'LAN2': Cannot connect the host '127.0.0.1' at 502",
        "2026-12-14 10:30:06 Warning: w",
        "    x",
    };
    EXPECT_EQ(FileLines(Name), FirstRun);

    TPromptLog Second([&] { return Name; });
    Second.Keep(Message("Prompt", "p"));
    EXPECT_EQ(FileLines(Name), (FirstRun + QStringList{"---- 2026-12-14 10:30:06" + Mark,
                                                       "2026-12-14 10:30:06 Prompt: p"}));

    {
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(QByteArray(TPromptLog::MaxBytes + 1, 'a'));
    }
    TPromptLog Third([&] { return Name; });
    Third.Keep(Message("Prompt", "q"));
    EXPECT_EQ(FileLines(Name), (QStringList{"---- 2026-12-14 10:30:06" + Mark,
                                            "2026-12-14 10:30:06 Prompt: q"}));
    EXPECT_EQ(QFile(Name + ".old").size(), TPromptLog::MaxBytes + 1);

    // Before the program knows its folder nothing is written (the error output has it).
    TPromptLog Early([] { return QString(); });
    Early.Keep(Message("Prompt", "early"));
}

// A bad count or index costs only itself: it is told, naming file, section and key, and read as
// its default; one a whole number in range reads as itself.
TEST(IniNumber, ABadCountIsToldAndReadsItsDefault)
{
    QTemporaryDir Dir;
    const QString Name = Dir.path() + QStringLiteral("/Zorletta.ini");
    const int Top = std::numeric_limits<int>::max();
    struct TCase
    {
        const char *Value;   // nullptr: no key
        int Low, High;
        int Read;
        bool Told;
    };
    const TCase Cases[] = {
        {nullptr, 0, Top, 7, false},
        {"12", 0, Top, 12, false},
        {"0", 0, Top, 0, false},
        {"-1", 0, Top, 7, true},
        {"-2147483648", 0, Top, 7, true},
        {"2147483648", 0, Top, 7, true},
        {"lots", 0, Top, 7, true},
        {"", 0, Top, 7, true},
        {"3", 0, 2, 7, true},
        {"2", 0, 2, 2, false},
        {"65001", std::numeric_limits<int>::min(), 65000, 7, true},
        {"-9", std::numeric_limits<int>::min(), 65000, -9, false},
    };
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Value ? Case.Value : "no key");
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Case.Value ? QByteArray("[Monitoring]\nMonCount=") + Case.Value + "\n"
                              : QByteArray("[Monitoring]\n"));
        File.close();
        const TMemIniFile Ini(Name);
        ScriptedPrompt Prompts;
        Prompts.setDefault(PromptOK);
        EXPECT_EQ(ReadIniNumber(Ini, "Monitoring", "MonCount", 7, Case.Low, Case.High), Case.Read);
        EXPECT_TRUE(Prompts.asked().isEmpty());   // posted: no box while the file is read
        QCoreApplication::processEvents();
        if (!Case.Told) {
            EXPECT_TRUE(Prompts.asked().isEmpty());
            continue;
        }
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Warning"));
        QString Range = QStringLiteral("0..2");
        if (Case.High == Top)
            Range = QStringLiteral("0 or more");
        else if (Case.Low < 0)
            Range = QStringLiteral("65000 or less");
        EXPECT_EQ(Prompts.texts().first(),
                  QStringLiteral("The key \"MonCount=%1\" in section [Monitoring] of \"%2\" is not "
                                 "a whole number of %3; it is ignored.")
                      .arg(QLatin1String(Case.Value), Name, Range));
    }
    // A count above its most reads as the most, untold.
    ScriptedPrompt Prompts;
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write("[Monitoring]\nMonCount=200\n");
    File.close();
    EXPECT_EQ(ReadIniCount(TMemIniFile(Name), "Monitoring", "MonCount", 128), 128);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Prompts.asked().isEmpty());
}
