// The Ostrelin device settings file: the golden export of a meter's image, export -> import ->
// export, other sections kept, passwords, the address, the reading rules, and imports that are
// refused.
#include "OstrelinWriterSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
#include "WriterRequests.h"
#include "platform/MemIniFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OstrelinTest;

namespace {

QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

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

TEST_F(OstrelinSettingsFile, TheExportOfAMetersImageMatchesTheGoldenFile)
{
    auto Form = ReadWindow(omS, &Serial);
    Form->ExportSettings(Path("x.pmt"), false);
    EXPECT_EQ(ReadBytes(Path("x.pmt")).toStdString(),
              ReadBytes(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/ostrelin/data/OstrelinS.pmt"))
                  .toStdString());
    QStringList Keys;
    TMemIniFile(Path("x.pmt")).ReadSection(QStringLiteral("Ostrelin"), Keys);
    EXPECT_EQ(Keys.size(), 73);
    EXPECT_FALSE(Keys.contains(QStringLiteral("Password")));
}

TEST_F(OstrelinSettingsFile, ExportImportExportIsByteIdentical)
{
    auto First = ReadWindow(omS, &Serial);
    First->Settings.SetStr(u"AlarmRule4TargetValue", QStringLiteral("12.5"));
    First->Settings.SetInt(u"RO2Output", 0);
    First->ExportSettings(Path("first.pmt"), false);

    auto Second = NewForm(omBasic, &Serial);
    Second->Settings.SetStr(u"Address", QStringLiteral("9"));
    Second->Settings.SetStr(u"Password", QStringLiteral("0042"));
    ASSERT_TRUE(Second->ImportSettings(Path("first.pmt")));
    // Everything but the address (not read) and the password (not in the file); the set-points
    // of rules without an item, which the meter's window shows empty, read as their default 0.
    TOstrelinSettings Expected = First->Settings;
    Expected.SetStr(u"Address", QStringLiteral("9"));
    Expected.SetStr(u"Password", QStringLiteral("0042"));
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule) {
        const QString Key = QStringLiteral("AlarmRule%1TargetValue").arg(Rule);
        if (Expected.Str(Key).isEmpty())
            Expected.SetStr(Key, QStringLiteral("0"));
    }
    EXPECT_TRUE(Second->Settings == Expected);
    Second->Settings.SetStr(u"Address", QStringLiteral("5"));
    Second->ExportSettings(Path("second.pmt"), false);
    const QByteArray Defaulted =
        ReadBytes(Path("first.pmt")).replace("TargetValue=\r\n", "TargetValue=0\r\n");
    EXPECT_EQ(ReadBytes(Path("second.pmt")).toStdString(), Defaulted.toStdString());
    auto Third = NewForm(omBasic, &Serial);
    ASSERT_TRUE(Third->ImportSettings(Path("second.pmt")));
    Third->Settings.SetStr(u"Address", QStringLiteral("5"));
    Third->ExportSettings(Path("third.pmt"), false);
    EXPECT_EQ(ReadBytes(Path("third.pmt")).toStdString(), Defaulted.toStdString());
}

TEST_F(OstrelinSettingsFile, OtherSectionsAndKeysStayAndAPasswordGoes)
{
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
    ASSERT_TRUE(WriteBytes(Path("older.pmt"),
                           "[Ostrelin]\r\nPassword=0777\r\nAddress=99\r\nPT1=800\r\n"
                           "AlarmRule3Enabled=2\r\nAlarmRule4Enabled=0\r\nAlarmRule6Items=-1\r\n"));
    auto Form = ReadWindow(omS, &Serial);
    ASSERT_TRUE(Form->ImportSettings(Path("older.pmt")));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "0777");
    EXPECT_EQ(Form->Settings.Str(u"Address"), "5");
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "800");
    EXPECT_TRUE(Form->Settings.Bool(u"AlarmRule3Enabled"));
    EXPECT_FALSE(Form->Settings.Bool(u"AlarmRule4Enabled"));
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
    ASSERT_TRUE(WriteBytes(Path("foreign.pmt"), "[Tesmo C]\r\nBaudrate=4800\r\n[Ostrelin]\r\nPassword=1\r\n"));
    for (const char *Name : {"missing.pmt", "foreign.pmt"}) {
        SCOPED_TRACE(Name);
        auto Form = ReadWindow(omS, &Serial);
        const TOstrelinSettings Before = Form->Settings;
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
TEST_F(OstrelinSettingsFile, AValueOutsideItsListRangeOrFormRefusesTheFile)
{
    const TSettingsFileCase Cases[] = {
        {"VoltageWiring", "-2", "VoltageWiring: '-2' is out of range (0..65535)"},
        {"VoltageWiring", "65536", "VoltageWiring: '65536' is out of range (0..65535)"},
        {"DO1Output", "-1", "DO1Output: '-1' is out of range (0..65535)"},
        {"BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"Baudrate", "65536", "Baudrate: '65536' is out of range (0..65535)"},
        {"PulseWidth", "19", "PulseWidth: '19' is out of range (20..1310700, or 0)"},
        {"PulseWidth", "1310720", "PulseWidth: '1310720' is out of range (20..1310700, or 0)"},
        {"PulseWidth", "-20", "PulseWidth: '-20' is out of range (20..1310700, or 0)"},
        {"AlarmRule2Items", "-2", "AlarmRule2Items: '-2' is out of range (-1..65535)"},
        {"AlarmDelay", "65536", "AlarmDelay: '65536' is out of range (0..65535)"},
        {"RO1Output", "-2", "RO1Output: '-2' is out of range (-1..65535)"},
        {"VoltageWiring", "abc", "VoltageWiring: 'abc' is not a valid integer value"},
        {"AlarmRule5Enabled", "x", "AlarmRule5Enabled: 'x' is not a valid integer value"},
        {"CT1", "five", "CT1: 'five' is not a valid number"},
        {"AlarmRule1TargetValue", "high", "AlarmRule1TargetValue: 'high' is not a valid number"},
        {"BacklightTime", "5,0", "BacklightTime: '5,0' is not a valid integer value"},
        {"PT1", "1.000,5", "PT1: '1.000,5' is not a valid number"},
    };
    ReadWindow(omS, &Serial)->ExportSettings(Path("good.pmt"), false);
    ExpectSettingsFileCasesRefused(Cases, Path("good.pmt"), Path("bad.pmt"), OstrelinSection,
                                   [&] { return ReadWindow(omS, &Serial); });
}

// A decimal written with the other separator loads as this computer writes it; a code the
// list lacks loads when the window holds it (the meter sent it).
TEST_F(OstrelinSettingsFile, ForeignDecimalsAndTheMetersOwnCodesLoad)
{
    auto First = ReadWindow(omS, &Serial);
    First->Settings.SetStr(u"AlarmRule1TargetValue", QStringLiteral("240,5"));
    First->Settings.SetStr(u"PT1", QStringLiteral("400,5"));
    First->Settings.SetInt(u"VoltageWiring", 5);
    First->Settings.SetStr(u"BacklightTime", QStringLiteral("500"));
    First->ExportSettings(Path("mixed.pmt"), false);
    auto Second = ReadWindow(omS, &Serial);
    Second->Settings.SetInt(u"VoltageWiring", 5);
    Second->Settings.SetStr(u"BacklightTime", QStringLiteral("500"));
    ASSERT_TRUE(Second->ImportSettings(Path("mixed.pmt")));
    EXPECT_EQ(Second->Settings.Str(u"AlarmRule1TargetValue"), "240.5");
    EXPECT_EQ(Second->Settings.Str(u"PT1"), "400.5");
    EXPECT_EQ(Second->Settings.Int(u"VoltageWiring"), 5);
    EXPECT_EQ(Second->Settings.Str(u"BacklightTime"), "500");
}

// Every key the file holds is checked: an Integer or number text without a limit is a fault of
// the table, and no text that is no number a meter holds gets through.
TEST_F(OstrelinSettingsFile, EveryKeyOfTheFileHasALimit)
{
    ReadWindow(omS, &Serial)->ExportSettings(Path("good.pmt"), false);
    ExpectEveryKeyLimited(Path("good.pmt"), Path("bad.pmt"), OstrelinSection,
                          TOstrelinSettingsFile::OstrelinFileLimits(),
                          [&] { return NewForm(omS, &Serial); });
}

namespace {

// A meter with codes its pages lack (wiring 3, alarm delay 300) and relays without a mode
// (FFFF), rules 2..8 without an item.
const char *const UnusualGeneral = "1234 5 9600 3 0 0 400 100 500 0 1 2 5 10 0xFFFF 500 0xFFFF 1000 5";
const char *const UnusualAlarm =
    "0x0101 300 0x0001 0x0100 1 1 600 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 0xFFFF 0 0 "
    "0xFFFF 0 0 0xFFFF 0 0 29 0 900";

}  // namespace

// What one meter holds goes into a sister meter's window, codes its pages lack and relays left
// without a mode included, and Update Device sends the first meter's words.
TEST_F(OstrelinSettingsFile, AFileOfOneMeterLoadsIntoItsSistersWindowAndSendsItsWords)
{
    WriterTest::RegisterImage Meter;
    Meter.Set(0x0100, Words(UnusualGeneral));
    Meter.Set(0x0113, {15});
    Meter.Set(0x0330, Words(UnusualAlarm));
    auto First = NewForm(omS, &Serial);
    First->HandleReadRegisters(0x0510, OstrelinIdentWords("1.40AA01"));
    First->HandleReadRegisters(0x0100, Meter.Block(0x0100, 19));
    First->HandleReadRegisters(0x0113, Meter.Block(0x0113, 1));
    First->HandleReadRegisters(0x0330, Meter.Block(0x0330, 31));
    // A page shown 65535 with neither radio button checked stores none.
    First->Settings.SetInt(u"RO2Output", -1);
    First->ExportSettings(Path("first.pmt"), false);

    auto Sister = ReadWindow(omS, &Serial);
    ScriptedPrompt Quiet;   // fails the test on any box
    ASSERT_TRUE(Sister->ImportSettings(Path("first.pmt")));
    Sister->CommandQueue.clear();
    Sister->SendAllSettings();
    const QMap<int, int> Sent = WriterTest::WrittenWords(Sister->CommandQueue);
    EXPECT_EQ(Sent.size(), 19 + 1 + 31);
    EXPECT_EQ(WriterTest::Differences(Sent, Meter), QStringList());
}

// What an import takes, Send All sends, per model: every key the limits name, drawn across its
// word with both ends of its range and just outside them, into one window of the model.
TEST_F(OstrelinSettingsFile, WhatAnImportTakesSendAllSends)
{
    for (const int Model : {omBasic, omS}) {
        SCOPED_TRACE("model " + std::to_string(Model));
        ReadWindow(Model, &Serial)->ExportSettings(Path("good.pmt"), false);
        auto Target = ReadWindow(Model, &Serial);
        Target->RatiosRead = true;   // a window that read its meter, as Import and Update finds it
        const TImportProperty Window = ImportPropertyOf(*Target);
        ExpectImportTakesWhatSendAllSends(Path("good.pmt"), Path("bad.pmt"),
                                          TOstrelinSettingsFile::OstrelinFileLimits(), Window,
                                          20261218u + unsigned(Model), 1, AlarmRuleTargets);
    }
}
