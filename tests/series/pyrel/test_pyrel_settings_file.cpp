// The Pyrel device settings file: the golden export of a meter's image, export -> import ->
// export, other sections and keys kept, passwords, the address, the value forms, the zero-date
// rule, and imports that are refused.
#include "PyrelWriterSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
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

// A meter whose words its pages show otherwise or not at all: codes the lists lack (a freeze
// mode 2, tariff 4, a demand method 16, alarm quantity 600 with its set-point 1500), seasons 3
// and 4 unused (zero words), a clear month never set, relay modes FFFF.
WriterTest::RegisterImage PyrelUnusualMeter()
{
    WriterTest::RegisterImage M = SettingsMeter();
    M.Set(0x1018, {16});
    M.Set(0x14F0, {600, 2, 1500, 5, 0});
    M.Set(0x100E, {0xFFFF});
    M.Set(0x1010, {0xFFFF});
    M.Set(0x1037, {0});
    for (int Word = 0x111C; Word < 0x1167 + 75; ++Word)
        M.Words[Word] = 0;
    return M;
}

// A sister meter: the same General block (ratios, address, password), nothing else set.
WriterTest::RegisterImage PyrelSisterMeter()
{
    WriterTest::RegisterImage M;
    M.Set(0x1000, SettingsMeter().Block(0x1000, 19));
    return M;
}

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
        "[pyrel]\r\n  voltagewiring  =  0x2  \r\nCurrentWiring=$1\r\nDOType=1\r\n"
        "AlarmRule1Enabled=2\r\nAlarmRule2Enabled=0\r\n"
        "EnergyFreezeAssignedTime=1:02:03 PM\r\nTOUClearAssignedTime=13:02\r\n"
        "TOUMonthlyBalanceAssignedTime=0.75\r\n"
        "VoltageEligibilityClearAssignedDate=6/1/2024\r\n"
        "VoltageEligibilityFreezeAssignedDate=2024-06-02\r\n"
        "UaEligibleUpperLimit=253,5\r\n"
        "BacklightTime = 5 \r\n"));
    auto Form = NewForm(xmD, &Serial);
    ScriptedPrompt Prompts;   // "6/1/2024" reads both ways round: taken as June 1 and told
    Prompts.reply(PromptOK);
    ASSERT_TRUE(Form->ImportSettings(Path("forms.pmt")));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Prompts.asked().first().text.contains(
        QLatin1String("VoltageEligibilityClearAssignedDate: '6/1/2024' reads both ways round")));
    const TPyrelSettings &S = Form->Settings;
    EXPECT_EQ(S.Int(u"VoltageWiring"), 2);
    EXPECT_EQ(S.Int(u"CurrentWiring"), 1);
    EXPECT_EQ(S.Int(u"DOType"), 1);
    EXPECT_TRUE(S.Bool(u"AlarmRule1Enabled"));
    EXPECT_FALSE(S.Bool(u"AlarmRule2Enabled"));
    EXPECT_EQ(S.Str(u"BacklightTime"), "5");
    EXPECT_EQ(S.Str(u"UaEligibleUpperLimit"), "253.5");
    EXPECT_DOUBLE_EQ(S.Time(u"EnergyFreezeAssignedTime"), DateTime::EncodeTime(13, 2, 3));
    EXPECT_DOUBLE_EQ(S.Time(u"TOUClearAssignedTime"), DateTime::EncodeTime(13, 2, 0));
    EXPECT_DOUBLE_EQ(S.Time(u"TOUMonthlyBalanceAssignedTime"), DateTime::EncodeTime(18, 0, 0));
    EXPECT_EQ(S.Date(u"VoltageEligibilityClearAssignedDate"), DateTime::EncodeDate(2024, 6, 1));
    EXPECT_EQ(S.Date(u"VoltageEligibilityFreezeAssignedDate"), DateTime::EncodeDate(2024, 6, 2));
}

// Under the C locale the dates are written with month names; they read back as written.
TEST_F(PyrelSettingsFile, DatesAndTimesComeBackInTheCLocale)
{
    for (const QLocale &Locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(Locale.name().toStdString());
        QLocale::setDefault(Locale);
        auto First = SettingsWindow(xmD, &Serial);
        First->Settings.SetDate(u"VoltageEligibilityClearAssignedDate", DateTime::EncodeDate(2024, 6, 1));
        First->Settings.SetDate(u"VoltageEligibilityFreezeAssignedDate", DateTime::EncodeDate(2031, 12, 13));
        First->ExportSettings(Path("dates.pmt"), false);
        auto Second = SettingsWindow(xmD, &Serial);
        ASSERT_TRUE(Second->ImportSettings(Path("dates.pmt")));
        const TSettingsFieldTable &Table = PyrelFieldTable();
        for (int I = 0; I < Table.Count(); ++I) {
            const TSettingsFieldType Type = Table.Fields().at(I).Type;
            if (Type == TSettingsFieldType::Date || Type == TSettingsFieldType::Time) {
                EXPECT_EQ(Second->Settings.Value(I), First->Settings.Value(I))
                    << Table.Fields().at(I).Key.toStdString();
            }
        }
    }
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
    EXPECT_EQ(Ini.ReadString("Pyrel", "VoltageEligibilityFreezeAssignedDate", QString()), "2000-01-01");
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

// Every value is checked as the pages' lists and ranges and the writers take it before any is
// loaded: a bad one refuses the file, named with its value and range, and changes nothing.
TEST_F(PyrelSettingsFile, AValueOutsideItsListRangeOrFormRefusesTheFile)
{
    const TSettingsFileCase Cases[] = {
        {"CT1", "70000", "CT1: '70000' is out of range (0..65535)"},
        {"DemandCalculationMethod", "7", "DemandCalculationMethod: '7' is out of range (0..4)"},
        {"TOUSeason3FromMonth", "65535", "TOUSeason3FromMonth: '65535' is out of range (-1..65534)"},
        {"TOUSeason3FromMonth", "-2", "TOUSeason3FromMonth: '-2' is out of range (-1..65534)"},
        {"TOUSeason3FromDay", "-1", "TOUSeason3FromDay: '-1' is out of range (0..65535)"},
        {"TOUSeason3Sector2Tariff", "-2", "TOUSeason3Sector2Tariff: '-2' is out of range (-1..65535)"},
        {"DI1TriggerWaveformCapture", "4", "DI1TriggerWaveformCapture: '4' is out of range (0..3)"},
        {"VoltageWiring", "-1", "VoltageWiring: '-1' is out of range (0..65535)"},
        {"Baudrate", "65536", "Baudrate: '65536' is out of range (0..65535)"},
        {"BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"DOPulseWidth", "19", "DOPulseWidth: '19' is out of range (20..1310700, or 0)"},
        {"AlarmRule2Items", "65536", "AlarmRule2Items: '65536' is out of range (0..65535)"},
        {"AlarmRule2Delay", "slow", "AlarmRule2Delay: "},
        {"DOType", "abc", "DOType: 'abc' is not a valid integer value"},
        {"AlarmRule3Enabled", "x", "AlarmRule3Enabled: 'x' is not a valid integer value"},
        {"UaEligibleUpperLimit", "high", "UaEligibleUpperLimit: 'high' is not a valid number"},
        {"TOUClearAssignedTime", "13.02.03", "TOUClearAssignedTime: '13.02.03' is not a time of day"},
        {"VoltageEligibilityFreezeAssignedDate", "13/32/2024",
         "VoltageEligibilityFreezeAssignedDate: '13/32/2024' is not a date"},
        {"BacklightTime", "5.0", "BacklightTime: '5.0' is not a valid integer value"},
        {"PT1", "10.000,5", "PT1: '10.000,5' is not a valid number"},
    };
    SettingsWindow(xmD, &Serial)->ExportSettings(Path("good.pmt"), false);
    ExpectSettingsFileCasesRefused(Cases, Path("good.pmt"), Path("bad.pmt"), PyrelSection,
                                   [&] { return SettingsWindow(xmD, &Serial); });
}

// Every key the file holds is checked: an Integer or number text without a limit is a fault of
// the table, and no text that is no number a meter holds gets through.
TEST_F(PyrelSettingsFile, EveryKeyOfTheFileHasALimit)
{
    SettingsWindow(xmD, &Serial)->ExportSettings(Path("good.pmt"), false);
    ExpectEveryKeyLimited(Path("good.pmt"), Path("bad.pmt"), PyrelSection,
                          TPyrelSettingsFile::PyrelFileLimits(), [&] { return NewForm(xmD, &Serial); });
}

// What one meter holds goes into a sister meter's window, codes its pages lack, unused seasons
// and a relay left without a mode included, and Update Device sends the first meter's words.
TEST_F(PyrelSettingsFile, AFileOfOneMeterLoadsIntoItsSistersWindowAndSendsItsWords)
{
    const WriterTest::RegisterImage Meter = PyrelUnusualMeter();
    auto First = SettingsWindow(xmD, &Serial, Meter);
    EXPECT_EQ(First->Settings.Int(u"TOUSeason3FromMonth"), -1);
    EXPECT_EQ(First->Settings.Int(u"EnergyFreezeMode"), 2);
    EXPECT_EQ(First->Settings.Int(u"DemandCalculationMethod"), 4);
    // A page shown 65535 with neither radio button checked stores none.
    First->Settings.SetInt(u"RO2Output", -1);
    First->ExportSettings(Path("first.pmt"), false);

    auto Sister = SettingsWindow(xmD, &Serial, PyrelSisterMeter());
    ScriptedPrompt Quiet;   // fails the test on any box
    ASSERT_TRUE(Sister->ImportSettings(Path("first.pmt")));
    Sister->CommandQueue.clear();
    ASSERT_TRUE(Sister->SendAllSettings());
    const QMap<int, int> Sent = WriterTest::WrittenWords(Sister->CommandQueue);
    EXPECT_FALSE(Sent.isEmpty());
    EXPECT_EQ(WriterTest::Differences(Sent, Meter), QStringList());
}

namespace {

// A model's import property run: a test of its own for each model.
class PyrelImportProperty : public PyrelSettingsFile, public ::testing::WithParamInterface<int>
{
};

}  // namespace

// What an import takes, Send All sends, per model: every key the limits name, drawn across its
// word with both ends of its range and just outside them, into one window of the model.
TEST_P(PyrelImportProperty, WhatAnImportTakesSendAllSends)
{
    const int Model = GetParam();
    SettingsWindow(Model, &Serial)->ExportSettings(Path("good.pmt"), false);
    auto Target = SettingsWindow(Model, &Serial);
    Target->RatiosRead = true;   // a window that read its meter, as Import and Update finds it
    const TImportProperty Window = ImportPropertyOf(*Target);
    ExpectImportTakesWhatSendAllSends(Path("good.pmt"), Path("bad.pmt"), TPyrelSettingsFile::PyrelFileLimits(),
                                      Window, 20261218u + unsigned(Model), 1, AlarmRuleTargets);
}

INSTANTIATE_TEST_SUITE_P(Models, PyrelImportProperty, ::testing::Values(int(xmA), int(xmB), int(xmC), int(xmD)),
                         [](const auto &Info) { return "Model" + std::to_string(Info.param); });
