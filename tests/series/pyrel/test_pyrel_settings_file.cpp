// The Pyrel device settings file: the golden export of a meter's image, export -> import ->
// export, other sections and keys kept, passwords, the address, the value forms, the zero-date
// rule, and imports that are refused.
#include "PyrelWriterSupport.h"

#include "ScriptedPrompt.h"
#include "platform/DateTime.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PyrelTest;

namespace {

QByteArray PyrelReadBytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool PyrelWriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

const TDateTime PyrelFirstOf2000 = 36526;

class PyrelSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(Saved); }

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }

    QLocale Saved;
    QTemporaryDir Dir;
    Link Serial{false, false};
};

}  // namespace

TEST_F(PyrelSettingsFile, TheExportOfAMetersImageMatchesTheGoldenFile)
{
    auto Form = SettingsWindow(xmD, &Serial);
    Form->ExportSettings(Path("x.pmt"), false);
    EXPECT_EQ(PyrelReadBytes(Path("x.pmt")).toStdString(),
              PyrelReadBytes(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/pyrel/data/PyrelD.pmt"))
                  .toStdString());
    QStringList Keys;
    TMemIniFile(Path("x.pmt")).ReadSection(QStringLiteral("Pyrel"), Keys);
    EXPECT_EQ(Keys.size(), 382);
    EXPECT_FALSE(Keys.contains(QStringLiteral("Password")));
    EXPECT_EQ(Keys.first(), "Address");
    EXPECT_EQ(Keys.last(), "TrendRecordTimeInterval");
}

TEST_F(PyrelSettingsFile, ExportImportExportIsByteIdentical)
{
    auto First = SettingsWindow(xmD, &Serial);
    First->Settings.SetStr(u"AlarmRule4TargetValue", QStringLiteral("12.5"));
    First->Settings.SetInt(u"DI4TriggerWaveformCapture", 2);
    First->ExportSettings(Path("first.pmt"), false);

    auto Second = NewForm(xmA, &Serial);
    Second->Settings.SetStr(u"Address", QStringLiteral("9"));
    Second->Settings.SetStr(u"Password", QStringLiteral("0042"));
    ASSERT_TRUE(Second->ImportSettings(Path("first.pmt")));
    // Everything but the address (not read) and the password (not in the file).
    TPyrelSettings Expected = First->Settings;
    Expected.SetStr(u"Address", QStringLiteral("9"));
    Expected.SetStr(u"Password", QStringLiteral("0042"));
    EXPECT_TRUE(Second->Settings == Expected);
    Second->Settings.SetStr(u"Address", QStringLiteral("5"));
    Second->ExportSettings(Path("second.pmt"), false);
    EXPECT_EQ(PyrelReadBytes(Path("second.pmt")).toStdString(),
              PyrelReadBytes(Path("first.pmt")).toStdString());
}

TEST_F(PyrelSettingsFile, OtherSectionsAndKeysStayAndAPasswordGoes)
{
    ASSERT_TRUE(PyrelWriteBytes(Path("old.pmt"), "[Tesmo C]\r\nBaudrate=4800\r\nPassword=foreign\r\n"
                                                 "[Pyrel]\r\nPassword=4321\r\nOldKey=7\r\nPT1=1\r\n"));
    auto Form = SettingsWindow(xmD, &Serial);
    Form->ExportSettings(Path("old.pmt"), false);
    const TMemIniFile Ini(Path("old.pmt"));
    EXPECT_EQ(Ini.ReadString("Tesmo C", "Baudrate", QString()), "4800");
    EXPECT_EQ(Ini.ReadString("Tesmo C", "Password", QString()), "foreign");
    EXPECT_EQ(Ini.ReadString("Pyrel", "OldKey", QString()), "7");
    EXPECT_FALSE(Ini.ValueExists("Pyrel", "Password"));
    EXPECT_EQ(Ini.ReadString("Pyrel", "PT1", QString()), "10000.0");
    // A key the export writes keeps its line: the second line of the section.
    QStringList Keys;
    Ini.ReadSection(QStringLiteral("Pyrel"), Keys);
    EXPECT_EQ(Keys.mid(0, 2), (QStringList{"OldKey", "PT1"}));
    EXPECT_FALSE(PyrelReadBytes(Path("old.pmt")).contains("1234"));
}

TEST_F(PyrelSettingsFile, ThePasswordOfAnOlderFileIsTakenAndTheAddressNever)
{
    ASSERT_TRUE(PyrelWriteBytes(Path("older.pmt"), "[Pyrel]\r\nPassword=0777\r\nAddress=99\r\nPT1=800\r\n"));
    auto Form = SettingsWindow(xmD, &Serial);
    ASSERT_TRUE(Form->ImportSettings(Path("older.pmt")));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "0777");
    EXPECT_EQ(Form->Settings.Str(u"Address"), "5");
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "800");
    // Keys the section lacks take their defaults; the dates never set read as 1 January 2000.
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "");
    EXPECT_EQ(Form->Settings.Int(u"DOType"), 0);
    EXPECT_FALSE(Form->Settings.Bool(u"AlarmEnabled"));
    EXPECT_EQ(Form->Settings.Time(u"TOUClearAssignedTime"), 0.0);
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityClearAssignedDate"), PyrelFirstOf2000);
    // Without a password key the field keeps its value.
    ASSERT_TRUE(PyrelWriteBytes(Path("newer.pmt"), "[Pyrel]\r\nPT1=900\r\n"));
    ASSERT_TRUE(Form->ImportSettings(Path("newer.pmt")));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "0777");
    // Nothing goes to the meter.
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

TEST_F(PyrelSettingsFile, ValueForms)
{
    ASSERT_TRUE(PyrelWriteBytes(
        Path("forms.pmt"),
        "[pyrel]\r\n  voltagewiring  =  0x2  \r\nCurrentWiring=$3\r\nDOType=abc\r\n"
        "AlarmRule1Enabled=2\r\nAlarmRule2Enabled=0\r\nAlarmRule3Enabled=x\r\n"
        "EnergyFreezeAssignedTime=1:02:03 PM\r\nTOUClearAssignedTime=13.02.03\r\n"
        "VoltageEligibilityClearAssignedDate=6/1/2024\r\n"
        "VoltageEligibilityFreezeAssignedDate=13/32/2024\r\n"
        "BacklightTime = 5 \r\n"));
    auto Form = NewForm(xmD, &Serial);
    ASSERT_TRUE(Form->ImportSettings(Path("forms.pmt")));
    const TPyrelSettings &S = Form->Settings;
    EXPECT_EQ(S.Int(u"VoltageWiring"), 2);
    EXPECT_EQ(S.Int(u"CurrentWiring"), 3);
    EXPECT_EQ(S.Int(u"DOType"), 0);
    EXPECT_TRUE(S.Bool(u"AlarmRule1Enabled"));
    EXPECT_FALSE(S.Bool(u"AlarmRule2Enabled"));
    EXPECT_FALSE(S.Bool(u"AlarmRule3Enabled"));
    EXPECT_EQ(S.Str(u"BacklightTime"), "5");
    EXPECT_DOUBLE_EQ(S.Time(u"EnergyFreezeAssignedTime"), DateTime::EncodeTime(13, 2, 3));
    EXPECT_EQ(S.Time(u"TOUClearAssignedTime"), 0.0);
    EXPECT_EQ(S.Date(u"VoltageEligibilityClearAssignedDate"), DateTime::EncodeDate(2024, 6, 1));
    EXPECT_EQ(S.Date(u"VoltageEligibilityFreezeAssignedDate"), PyrelFirstOf2000);
}

TEST_F(PyrelSettingsFile, TheZeroDateRule)
{
    // A file holding day 0 reads as 1 January 2000.
    TMemIniFile Zero(Path("zero.pmt"));
    Zero.WriteDate(QStringLiteral("Pyrel"), QStringLiteral("VoltageEligibilityClearAssignedDate"), 0.0);
    Zero.WriteString(QStringLiteral("Pyrel"), QStringLiteral("BacklightTime"), QStringLiteral("1"));
    Zero.UpdateFile();
    auto Form = NewForm(xmD, &Serial);
    ASSERT_TRUE(Form->ImportSettings(Path("zero.pmt")));
    EXPECT_EQ(Form->Settings.Date(u"VoltageEligibilityClearAssignedDate"), PyrelFirstOf2000);

    // An export of dates never read writes 1 January 2000 and keeps it in the image; other
    // dates and times stay as they are.
    auto Fresh = NewForm(xmD, &Serial);
    Fresh->Settings.SetDate(u"VoltageEligibilityClearAssignedDate", DateTime::EncodeDate(2024, 6, 1));
    Fresh->ExportSettings(Path("fresh.pmt"), false);
    EXPECT_EQ(Fresh->Settings.Date(u"VoltageEligibilityFreezeAssignedDate"), PyrelFirstOf2000);
    EXPECT_EQ(Fresh->Settings.Date(u"VoltageEligibilityClearAssignedDate"), DateTime::EncodeDate(2024, 6, 1));
    EXPECT_EQ(Fresh->Settings.Time(u"EnergyFreezeAssignedTime"), 0.0);
    const TMemIniFile Ini(Path("fresh.pmt"));
    EXPECT_EQ(Ini.ReadDate("Pyrel", "VoltageEligibilityFreezeAssignedDate", 0.0), PyrelFirstOf2000);
}

TEST_F(PyrelSettingsFile, AnImportWithoutTheFileOrTheSectionChangesNothingAndIsTold)
{
    ASSERT_TRUE(PyrelWriteBytes(Path("foreign.pmt"),
                                "[Tesmo C]\r\nBaudrate=4800\r\n[Pyrel]\r\nPassword=1\r\n"));
    for (const char *Name : {"missing.pmt", "foreign.pmt"}) {
        SCOPED_TRACE(Name);
        auto Form = SettingsWindow(xmD, &Serial);
        const TPyrelSettings Before = Form->Settings;
        ScriptedPrompt Told;
        Told.reply(PromptOK);
        EXPECT_FALSE(Form->ImportSettings(Path(Name)));
        EXPECT_TRUE(Form->Settings == Before);
        ASSERT_EQ(Told.asked().size(), 1);
        EXPECT_EQ(Told.asked().at(0).caption, "Error");
        EXPECT_TRUE(Told.asked().at(0).text.contains(QLatin1String(Name)));
    }
}

// A value the writers would refuse is refused by the import, naming its key; the image stays.
TEST_F(PyrelSettingsFile, AValueTheWritersRefuseIsNotLoaded)
{
    for (const char *Line : {"CT1=70000", "DemandCalculationMethod=7", "TOUSeason3FromMonth=-2",
                             "DI1TriggerWaveformCapture=4", "AlarmRule2Delay=slow"}) {
        SCOPED_TRACE(Line);
        ASSERT_TRUE(PyrelWriteBytes(Path("bad.pmt"), QByteArray("[Pyrel]\r\n") + Line + "\r\n"));
        auto Form = SettingsWindow(xmD, &Serial);
        const TPyrelSettings Before = Form->Settings;
        ScriptedPrompt Told;
        Told.reply(PromptOK);
        EXPECT_FALSE(Form->ImportSettings(Path("bad.pmt")));
        EXPECT_TRUE(Form->Settings == Before);
        ASSERT_EQ(Told.asked().size(), 1);
        const QString Key = QString::fromLatin1(Line).section(QLatin1Char('='), 0, 0);
        EXPECT_TRUE(Told.asked().at(0).text.contains(Key)) << Told.asked().at(0).text.toStdString();
    }
}
