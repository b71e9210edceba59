// The holiday-code file: the fifty rules saved into a device settings file change only their own
// keys, read back as written, missing keys and odd numbers read as the file layer reads them, and
// files that cannot be read or written change nothing.
#include "FilePermissions.h"

#include "shell/settingsfile/SettingsImage.h"
#include "tou/HolidayCode.h"
#include "tou/HolidayCodeFile.h"
#include "tou/TOUImageFields.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Lines(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(File.readAll()).split(QStringLiteral("\r\n"));
}

void Write(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Bytes);
}

// Rule N on N February 2025 (or later), code N mod 7, schedule N mod 14; rule 50 with no code and
// no schedule.
TSettingsImage DistinctRules()
{
    TSettingsImage Rules = HolidayCodeRules();
    for (int N = 1; N <= 50; ++N) {
        Rules.SetStr(QStringLiteral("ActualDate%1").arg(N), QStringLiteral("%1/%2/2025").arg(2 + N / 28).arg(1 + N % 28));
        Rules.SetInt(QStringLiteral("HolidayCode%1").arg(N), N % 7);
        Rules.SetInt(QStringLiteral("Sched%1").arg(N), N % 14);
    }
    Rules.SetInt(u"HolidayCode50", -1);
    Rules.SetInt(u"Sched50", -1);
    return Rules;
}

class HolidayCodeFileTest : public ::testing::Test
{
protected:
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    QTemporaryDir Dir;
};

}  // namespace

// Saving over the golden Varnik settings file rewrites the 150 rule lines of "Tesmo C" in their
// places and keeps every other byte; reading it gives the rules back.
TEST_F(HolidayCodeFileTest, SavingIntoADeviceSettingsFileChangesOnlyTheRuleKeys)
{
    const QString FileName = Path("VarnikA.pmt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/varnik/data/VarnikA.pmt"), FileName));
    const QStringList Before = Lines(FileName);
    const TSettingsImage Rules = DistinctRules();
    QString Error;
    ASSERT_TRUE(HolidayCodeFile::Write(FileName, Rules, Error)) << Error.toStdString();
    const QStringList After = Lines(FileName);
    ASSERT_EQ(After.size(), Before.size());
    const QSet<QString> RuleKeys(HolidayCodeFileKeys().begin(), HolidayCodeFileKeys().end());
    QString Section;
    int Changed = 0;
    for (qsizetype I = 0; I < Before.size(); ++I) {
        if (Before.at(I).startsWith(QLatin1Char('[')))
            Section = Before.at(I);
        if (After.at(I) == Before.at(I))
            continue;
        ++Changed;
        SCOPED_TRACE(Before.at(I).toStdString());
        EXPECT_EQ(Section, "[Tesmo C]");
        const QString Key = Before.at(I).section(QLatin1Char('='), 0, 0);
        EXPECT_TRUE(RuleKeys.contains(Key));
        EXPECT_EQ(After.at(I).section(QLatin1Char('='), 0, 0), Key);
    }
    EXPECT_GE(Changed, 140);   // the golden rules are all 01/01/2024, code 0, schedule 0
    EXPECT_TRUE(After.contains("Sched50=-1"));

    TSettingsImage Read = HolidayCodeRules();
    ASSERT_TRUE(HolidayCodeFile::Read(FileName, Read, Error)) << Error.toStdString();
    EXPECT_TRUE(Read == Rules);
}

// A new file holds one section, its keys dates first, then codes, then schedules.
TEST_F(HolidayCodeFileTest, ANewFileListsTheKeysInTableOrder)
{
    QString Error;
    ASSERT_TRUE(HolidayCodeFile::Write(Path("rules.pmt"), DistinctRules(), Error));
    QStringList Keys;
    for (const QString &Line : Lines(Path("rules.pmt")))
        if (Line.contains(QLatin1Char('=')))
            Keys << Line.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(Lines(Path("rules.pmt")).first(), "[Tesmo C]");
    EXPECT_EQ(Keys, HolidayCodeFileKeys());
    EXPECT_EQ(Keys.at(50), "HolidayCode1");
    EXPECT_EQ(Keys.at(149), "Sched50");
}

// Missing keys read as an empty date and index 0, numbers as the file layer reads them; a file
// without the section gives that for every rule.
TEST_F(HolidayCodeFileTest, MissingKeysAndOddNumbersReadAsTheDefaults)
{
    Write(Path("odd.txt"), "[Tesmo C]\r\nActualDate1=12/25/2024\r\nHolidayCode1=7\r\nHolidayCode2=-1\r\n"
                           "HolidayCode3=0x3\r\nHolidayCode4=abc\r\nSched1=13\r\n");
    TSettingsImage Rules = DistinctRules();
    QString Error;
    ASSERT_TRUE(HolidayCodeFile::Read(Path("odd.txt"), Rules, Error));
    EXPECT_EQ(Rules.Str(u"ActualDate1"), "12/25/2024");
    EXPECT_EQ(Rules.Str(u"ActualDate2"), "");
    const int Codes[] = {7, -1, 3, 0, 0};
    for (int N = 1; N <= 5; ++N)
        EXPECT_EQ(Rules.Int(QStringLiteral("HolidayCode%1").arg(N)), Codes[N - 1]) << N;
    EXPECT_EQ(Rules.Int(u"Sched1"), 13);
    EXPECT_EQ(Rules.Int(u"Sched50"), 0);

    Write(Path("other.ini"), "[Zorletta]\r\nActualDate1=01/01/2024\r\n");
    Rules = DistinctRules();
    ASSERT_TRUE(HolidayCodeFile::Read(Path("other.ini"), Rules, Error));
    EXPECT_TRUE(Rules == HolidayCodeRules());
}

// A file that does not exist, holds no text or may not be read leaves the rules as they were;
// a file that holds no text or lies in a folder that may not be written is left as it was.
TEST_F(HolidayCodeFileTest, FilesThatCannotBeReadOrWrittenChangeNothing)
{
    Write(Path("binary.pmt"), QByteArray("[Tesmo C]\r\nActualDate1=\0\0", 25));
    Write(Path("locked.pmt"), "[Tesmo C]\r\nActualDate1=12/25/2024\r\n");
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("shut")));
    Write(Path("shut/rules.pmt"), "[Tesmo C]\r\nActualDate1=12/25/2024\r\n");
    FilePermissionsEnforced Enforced;
    ASSERT_TRUE(QFile::setPermissions(Path("locked.pmt"), QFileDevice::Permissions()));
    const TSettingsImage Rules = DistinctRules();
    for (const char *Name : {"missing.pmt", "binary.pmt", "locked.pmt"}) {
        SCOPED_TRACE(Name);
        TSettingsImage Read = Rules;
        QString Error;
        EXPECT_FALSE(HolidayCodeFile::Read(Path(Name), Read, Error));
        EXPECT_TRUE(Error.contains(Path(Name))) << Error.toStdString();
        EXPECT_TRUE(Read == Rules);
    }
    const QStringList Kept = {"[Tesmo C]", "ActualDate1=12/25/2024", ""};
    ASSERT_TRUE(QFile::setPermissions(Path("shut"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    for (const char *Name : {"binary.pmt", "locked.pmt", "shut/rules.pmt"}) {
        SCOPED_TRACE(Name);
        QString Error;
        EXPECT_FALSE(HolidayCodeFile::Write(Path(Name), Rules, Error));
        EXPECT_TRUE(Error.contains(Path(Name))) << Error.toStdString();
    }
    EXPECT_TRUE(Lines(Path("shut/rules.pmt")) == Kept);
    ASSERT_TRUE(QFile::setPermissions(Path("shut"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

TEST(HolidayCodeFileNames, TheDefaultExtensionGoesOnlyOnANameWithout)
{
    const std::pair<const char *, const char *> Cases[] = {
        {"/tmp/rules", "/tmp/rules.pmt"}, {"/tmp/rules.txt", "/tmp/rules.txt"},
        {"/tmp/my.dir/rules", "/tmp/my.dir/rules.pmt"}, {"", ""}};
    for (const auto &[Name, Expected] : Cases)
        EXPECT_EQ(HolidayCodeFile::WithDefaultExtension(QLatin1String(Name)), QLatin1String(Expected)) << Name;
}
