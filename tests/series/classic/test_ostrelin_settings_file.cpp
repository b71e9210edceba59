// The Ostrelin device settings file: the golden export of a meter's image, export -> import ->
// export, other sections kept, passwords, the address, the reading rules, and imports that are
// refused.
#include "OstrelinWriterSupport.h"

#include "ScriptedPrompt.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file, and without the Text flag the "\r\n" in the
// test strings reaches the disk unchanged. The result is true only when every byte was taken.
bool WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

class OstrelinSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is shared by the whole process, so the one in force is kept here and
        // put back in TearDown for the tests that follow.
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(Saved); }

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }

    QLocale Saved;
    QTemporaryDir Dir;
    // The windows are given this link's address and live in the test bodies, so the fixture's
    // member outlives them.
    Link Serial{false, false};
};

}  // namespace

TEST_F(OstrelinSettingsFile, TheExportOfAMetersImageMatchesTheGoldenFile)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->ExportSettings(Path("x.pmt"), false);
    EXPECT_EQ(ReadBytes(Path("x.pmt")).toStdString(),
              ReadBytes(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/classic/data/OstrelinS.pmt"))
                  .toStdString());
    // Reading the section back through the ini class ties the count to keys that parse, not only
    // to bytes that match.
    QStringList Keys;
    TMemIniFile(Path("x.pmt")).ReadSection(QStringLiteral("Ostrelin"), Keys);
    EXPECT_EQ(Keys.size(), 73);
    EXPECT_FALSE(Keys.contains(QStringLiteral("Password")));
}

TEST_F(OstrelinSettingsFile, ExportImportExportIsByteIdentical)
{
    auto First = ReadWindow(omS, &Serial);
    // A decimal text and a negative integer are put in by hand, so the round trip covers a decimal
    // point and a sign as well.
    First->Settings.SetStr(u"AlarmRule4TargetValue", QStringLiteral("12.5"));
    First->Settings.SetInt(u"RO2Output", -1);
    First->ExportSettings(Path("first.pmt"), false);

    // The second window is of another model and has its own address and password, so values equal
    // to the first one's can only come from the file.
    auto Second = NewForm(omBasic, &Serial);
    Second->Settings.SetStr(u"Address", QStringLiteral("9"));
    Second->Settings.SetStr(u"Password", QStringLiteral("0042"));
    ASSERT_TRUE(Second->ImportSettings(Path("first.pmt")));
    // Everything but the address (not read) and the password (not in the file).
    TOstrelinSettings Expected = First->Settings;
    Expected.SetStr(u"Address", QStringLiteral("9"));
    Expected.SetStr(u"Password", QStringLiteral("0042"));
    EXPECT_TRUE(Second->Settings == Expected);
    // The import left 9 in place. The address goes back to the 5 that ReadWindow gives the first
    // window, so that it cannot make the two exports differ.
    Second->Settings.SetStr(u"Address", QStringLiteral("5"));
    Second->ExportSettings(Path("second.pmt"), false);
    EXPECT_EQ(ReadBytes(Path("second.pmt")).toStdString(), ReadBytes(Path("first.pmt")).toStdString());
}

TEST_F(OstrelinSettingsFile, OtherSectionsAndKeysStayAndAPasswordGoes)
{
    // Both sections hold a password, but only the one under [Ostrelin] may go. OldKey is not a key
    // the export writes, and it has to survive all the same.
    ASSERT_TRUE(WriteBytes(Path("old.pmt"), "[Tesmo C]\r\nBaudrate=4800\r\nPassword=foreign\r\n"
                                            "[Ostrelin]\r\nPassword=4321\r\nOldKey=7\r\n"));
    auto Form = ReadWindow(omS, &Serial);
    Form->ExportSettings(Path("old.pmt"), false);
    const TMemIniFile Ini(Path("old.pmt"));
    EXPECT_EQ(Ini.ReadString("Tesmo C", "Baudrate", QString()), "4800");
    EXPECT_EQ(Ini.ReadString("Tesmo C", "Password", QString()), "foreign");
    EXPECT_EQ(Ini.ReadString("Ostrelin", "OldKey", QString()), "7");
    EXPECT_FALSE(Ini.ValueExists("Ostrelin", "Password"));
    EXPECT_EQ(Ini.ReadString("Ostrelin", "PT1", QString()), "400");
}

TEST_F(OstrelinSettingsFile, ThePasswordOfAnOlderFileIsTakenAndTheAddressNever)
{
    // The enabled flags cover three readings: 2 counts as true because it is not zero, 0 is false,
    // and the unreadable x falls back to false. The -1 checks that an integer keeps its sign.
    ASSERT_TRUE(WriteBytes(Path("older.pmt"),
                           "[Ostrelin]\r\nPassword=0777\r\nAddress=99\r\nPT1=800\r\n"
                           "AlarmRule3Enabled=2\r\nAlarmRule4Enabled=0\r\nAlarmRule5Enabled=x\r\n"
                           "AlarmRule6Items=-1\r\n"));
    auto Form = ReadWindow(omS, &Serial);
    ASSERT_TRUE(Form->ImportSettings(Path("older.pmt")));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "0777");
    EXPECT_EQ(Form->Settings.Str(u"Address"), "5");
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "800");
    EXPECT_TRUE(Form->Settings.Bool(u"AlarmRule3Enabled"));
    EXPECT_FALSE(Form->Settings.Bool(u"AlarmRule4Enabled"));
    EXPECT_FALSE(Form->Settings.Bool(u"AlarmRule5Enabled"));
    EXPECT_EQ(Form->Settings.Int(u"AlarmRule6Items"), -1);
    // Keys the section lacks take their defaults.
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "");
    EXPECT_EQ(Form->Settings.Int(u"DO2Output"), 0);
    EXPECT_FALSE(Form->Settings.Bool(u"AlarmRule1Enabled"));
    // Nothing goes to the meter.
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(OstrelinSettingsFile, AnImportWithoutTheFileOrTheSectionChangesNothingAndIsTold)
{
    // The second file does have an [Ostrelin] section, but with nothing in it except a password.
    // The import must refuse it just like a file that does not exist.
    ASSERT_TRUE(WriteBytes(Path("foreign.pmt"), "[Tesmo C]\r\nBaudrate=4800\r\n[Ostrelin]\r\nPassword=1\r\n"));
    for (const char *Name : {"missing.pmt", "foreign.pmt"}) {
        SCOPED_TRACE(Name);
        auto Form = ReadWindow(omS, &Serial);
        const TOstrelinSettings Before = Form->Settings;
        ScriptedPrompt Told;
        Told.reply(PromptOK);
        EXPECT_FALSE(Form->ImportSettings(Path(Name)));
        EXPECT_TRUE(Form->Settings == Before);
        // The count is asserted first because at(0) needs an entry to exist.
        ASSERT_EQ(Told.asked().size(), 1);
        EXPECT_EQ(Told.asked().at(0).caption, "Error");
        EXPECT_TRUE(Told.asked().at(0).text.contains(QLatin1String(Name)));
    }
}
