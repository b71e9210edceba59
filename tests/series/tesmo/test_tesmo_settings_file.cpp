// The Tesmo device settings file: golden exports of both section layouts, export -> import ->
// export, passwords, the address, the reading rules, the keys only meters from "3.01" have, the
// section a model and firmware pick, and imports that are refused.
#include "TesmoFileTestSupport.h"
#include "TesmoTestSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
#include "platform/MemIniFile.h"
#include "tou/TOUImageFields.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// Builds the path from the source directory compiled into the test, so the result does not depend
// on the folder the test is started in.
QString GoldenFile(const char *Name)
{
    return QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/tesmo/data/") + QLatin1String(Name);
}

// The keys come in the order of the file. Callers depend on that when they ask for the first key
// or for the last 150.
QStringList SectionKeys(const TMemIniFile &Ini, const QString &Section)
{
    QStringList Keys;
    Ini.ReadSection(Section, Keys);
    return Keys;
}

// Flattens each channel to four texts, 16 for four channels, so that two sets can be compared in
// one expectation and a difference is printed.
QStringList ChannelTexts(const QVector<TPulseInputChannel> &Channels)
{
    QStringList Texts;
    for (const TPulseInputChannel &C : Channels)
        Texts << C.Name << C.Category << C.Ratio << C.Unit;
    return Texts;
}

// Gives each test its own temporary folder and link. The windows hold a pointer to the link, so it
// is a member of the fixture and outlives the windows, which are locals of the test bodies.
class TesmoSettingsFile : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    Link Serial{false, false};

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    // An empty Firmware stands for a meter that has not answered yet. The text picks the file
    // section and decides whether the keys from "3.01" on are read or written, so it has to be set
    // before any import or export.
    std::unique_ptr<TFormTesmoForm> Form(int Model, const char *Firmware)
    {
        auto F = NewForm(Model, &Serial);
        F->FirmwareText = QLatin1String(Firmware);
        return F;
    }
};

// One golden export: the model and firmware that select the layout, the file it must equal, and
// its size in keys.
struct GoldenCase
{
    int Model;
    const char *Firmware;
    const char *File;
    int Keys;   // of the main section; the pulse inputs add 16
};

// Joins the fixture with the parameter interface, so the parameterized test can use Path and Form
// like the plain ones.
class TesmoGoldenExport : public TesmoSettingsFile, public ::testing::WithParamInterface<GoldenCase>
{
};

}  // namespace

// Compares whole files byte for byte, then checks the structure separately, so that a golden file
// renewed by mistake from a bad export still fails on the sections, the key count or a leaked
// secret.
TEST_P(TesmoGoldenExport, MatchesTheGoldenFileAndRepeatsItself)
{
    const GoldenCase &C = GetParam();
    auto F = Form(C.Model, C.Firmware);
    FillKnownImage(F->Settings);
    F->ExportSettings(Path("x.pmt"), false);
    const QByteArray Written = ReadAll(Path("x.pmt"));
    EXPECT_EQ(Written.toStdString(), ReadAll(GoldenFile(C.File)).toStdString());
    // Writes over the file just made. An export that appended, or that moved its keys on the
    // second run, would change the bytes.
    F->ExportSettings(Path("x.pmt"), false);
    EXPECT_EQ(ReadAll(Path("x.pmt")), Written);

    const TMemIniFile Ini(Path("x.pmt"));
    QStringList Sections;
    Ini.ReadSections(Sections);
    // The model alone decides only for the two cases listed below. A Tesmo A at "2.01" or later
    // would use the "Tesmo C" section as well.
    const bool TesmoC = C.Model == lmC;
    EXPECT_EQ(Sections, TesmoC ? QStringList({"Tesmo C", "Tesmo_PulseInput"}) : QStringList{"Tesmo"});
    EXPECT_EQ(SectionKeys(Ini, Sections.first()).size(), C.Keys);
    if (TesmoC) {
        EXPECT_EQ(SectionKeys(Ini, "Tesmo_PulseInput").size(), 16);
    }
    // Searches for key names and for pieces of values, so a secret is noticed even when it is
    // written under another key. The image must therefore not use these texts in any field that is
    // exported.
    for (const char *Secret : {"1234", "secret", "Password", "00-11-22", "00FF", "MNet_Show"})
        EXPECT_FALSE(Written.contains(Secret)) << Secret;
    // Fixes the section header, the CRLF line ends and the address as the first key.
    EXPECT_TRUE(Written.startsWith("[" + Sections.first().toLatin1() + "]\r\nAddress=17\r\n"));
}

// The 833 keys follow from the table: 857 fields less 16 pulse inputs, 5 that are never in a file
// and 3 passwords. The name is cut to nine characters, as in "TesmoC301", because a test name may
// not contain the dot of ".pmt".
INSTANTIATE_TEST_SUITE_P(Layouts, TesmoGoldenExport,
                         ::testing::Values(GoldenCase{lmC, "3.01", "TesmoC301.pmt", 833},
                                           GoldenCase{lmA, "2.00", "TesmoA200.pmt", 25}),
                         [](const auto &Info) { return std::string(Info.param.File).substr(0, 9); });

// Sends an image through a file into a second window and out again, for each layout. Equal bytes
// show that no written value is lost or reformatted, and the loop over the fields shows that
// nothing else in the window moved.
TEST_F(TesmoSettingsFile, ExportImportExportIsByteIdentical)
{
    const std::pair<int, const char *> Cases[] = {
        {lmC, "3.01"}, {lmC, "2.50"}, {lmB, "2.50"}, {lmA, "2.00"}, {lmD, ""}};
    for (const auto &[Model, Firmware] : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(TesmoModelName(Model), Firmware).toStdString());
        auto F = Form(Model, Firmware);
        // An import checks the values it reads, so the image has to be one it accepts.
        FillValidImage(F->Settings);
        F->ExportSettings(Path("first.pmt"), false);

        auto G = Form(Model, Firmware);
        // Values that differ from those of the first window, so that a wrongly loaded address or a
        // cleared password shows up.
        G->Settings.SetStr(u"Address", QStringLiteral("99"));
        G->Settings.SetStr(u"MNet_Password", QStringLiteral("kept"));
        ASSERT_TRUE(G->ImportSettings(Path("first.pmt")));
        EXPECT_EQ(G->Settings.Str(u"Address"), "99");   // a file never moves the window
        // The export writes the window's address, not the file's. Without this step the second
        // file would hold 99 and differ in that line.
        G->Settings.SetStr(u"Address", QStringLiteral("17"));
        G->ExportSettings(Path("second.pmt"), false);
        EXPECT_EQ(ReadAll(Path("second.pmt")).toStdString(), ReadAll(Path("first.pmt")).toStdString());

        // What the file holds came back, IP texts with their leading blanks; the passwords
        // and what the file does not hold kept the window's values.
        QSet<QString> InFile;
        // Takes the expected keys from the same section rule and layout the file is written by, so
        // the loop below follows each model and firmware without a list of its own.
        const QString Section = TesmoSectionRule(Model, QLatin1String(Firmware), false);
        for (const TSettingsFileSection &S :
             TTesmoSettingsFile::TesmoFileLayout(Section, QLatin1String(Firmware)))
            InFile.unite(QSet<QString>(S.Keys.begin(), S.Keys.end()));
        // The layout lists the passwords because an import accepts them, but the export drops
        // them. They must count as not in the file, or the loop would expect the first window's
        // passwords.
        for (const char *Secret : {"Password", "MNet_Password", "MNet_SMTPUserPassword"})
            InFile.remove(QLatin1String(Secret));
        // Stands for a window that imported nothing. It supplies the expected value of each field
        // the file does not hold and needs the same "kept" password as the window under test.
        const auto Fresh = Form(Model, Firmware);
        Fresh->Settings.SetStr(u"MNet_Password", QStringLiteral("kept"));
        for (int I = 0; I < TesmoFieldTable().Count(); ++I) {
            const QString &Key = TesmoFieldTable().Fields().at(I).Key;
            // Compares with the exporting window for keys in the file and with the untouched one
            // for the rest. For a Tesmo A at "2.00" most fields fall on the untouched side.
            EXPECT_EQ(G->Settings.Value(I), (InFile.contains(Key) ? F.get() : Fresh.get())->Settings.Value(I))
                << Key.toStdString();
        }
        EXPECT_EQ(G->Settings.Str(u"MNet_Password"), "kept");
    }
}

// An import still accepts passwords from a file, but no export keeps them. Three sections show the
// limits: the window's own, another Tesmo section, and a foreign one.
TEST_F(TesmoSettingsFile, PasswordsOfAnOldFileAreTakenAndTheNextExportDropsThem)
{
    ASSERT_TRUE(WriteAll(Path("old.pmt"),
                         "[Tesmo]\r\nPassword=0042\r\nCT1=7\r\n\r\n"
                         "[Tesmo C]\r\nPassword=4321\r\nAddress=200\r\nMNet_Password=web\r\n"
                         "MNet_SMTPUserPassword=smtp\r\nCT1=5\r\n\r\n"
                         "[Other]\r\nPassword=foreign\r\n"));
    auto F = Form(lmC, "3.01");
    F->Settings.SetStr(u"Address", QStringLiteral("7"));
    ASSERT_TRUE(F->ImportSettings(Path("old.pmt")));
    // Taken from [Tesmo C]. The 0042 in [Tesmo] is not used, because a Tesmo C window reads only
    // its own section.
    EXPECT_EQ(F->Settings.Str(u"Password"), "4321");
    EXPECT_EQ(F->Settings.Str(u"MNet_Password"), "web");
    EXPECT_EQ(F->Settings.Str(u"MNet_SMTPUserPassword"), "smtp");
    EXPECT_EQ(F->Settings.Str(u"Address"), "7");
    EXPECT_EQ(F->Settings.Str(u"CT1"), "5");

    // Written over the file that was just read, so old contents and new export meet.
    F->ExportSettings(Path("old.pmt"), false);
    const QByteArray Text = ReadAll(Path("old.pmt"));
    // "0042" stood in [Tesmo], a section this window neither reads nor writes its settings to. Its
    // password has to go all the same, while the rest of that section stays.
    for (const char *Value : {"0042", "4321", "web", "smtp"})
        EXPECT_FALSE(Text.contains(Value)) << Value;
    const TMemIniFile Ini(Path("old.pmt"));
    EXPECT_EQ(Ini.ReadString("Other", "Password", QString()), "foreign");   // not ours
    EXPECT_EQ(Ini.ReadString("Tesmo", "CT1", QString()), "7");
    EXPECT_EQ(SectionKeys(Ini, "Tesmo C").first(), "Address");   // replaced in place
    // The file had 200 here. The window's own 7 replaces it, since the import did not take the
    // file's address.
    EXPECT_EQ(Ini.ReadString("Tesmo C", "Address", QString()), "7");

    // A file without passwords leaves the window's own, which the General writer sends.
    ASSERT_TRUE(F->ImportSettings(Path("old.pmt")));
    // A missing password key leaves the field alone, unlike other missing keys, which fall back to
    // their defaults.
    EXPECT_EQ(F->Settings.Str(u"Password"), "4321");
    EXPECT_EQ(F->Settings.Str(u"MNet_Password"), "web");
}

// Covers how texts are turned into values: blanks, hex, decimal commas, letter case of keys, and
// what a missing key means.
TEST_F(TesmoSettingsFile, ReadingRulesOfValues)
{
    ASSERT_TRUE(WriteAll(Path("v.pmt"),
                         "[Tesmo C]\n  Parity = 0x3 \nVoltageWiring=4\nDO1Type=1\n"
                         "MNet_AutoIP=2\nMNet_Mail_Energy=0\nmnet_ipaddr=  1.  2.  3.  4\n"
                         "MNet_SubnetMask=255.255.255.0\n"
                         "PT1= 400,5 \nDOPulseConst=100\nBaudrate=9600\n"
                         "[Tesmo_PulseInput]\nDI2_Ratio=2,5\n"));
    auto F = Form(lmC, "2.50");
    // Fills every field first. A missing key that kept the old value, instead of taking its
    // default, would be seen.
    FillValidImage(F->Settings);
    ASSERT_TRUE(F->ImportSettings(Path("v.pmt")));
    const TTesmoSettings &S = F->Settings;
    // Blanks around key and value are dropped and "0x3" is read as hex.
    EXPECT_EQ(S.Int(u"Parity"), 3);
    EXPECT_EQ(S.Int(u"VoltageWiring"), 4);
    EXPECT_EQ(S.Int(u"DO1Type"), 1);
    EXPECT_EQ(S.Int(u"CurrentWiring"), 0);   // missing
    // A Boolean is read as an integer, and any number but 0 counts as true: 2 gives true, 0 gives
    // false.
    EXPECT_TRUE(S.Bool(u"MNet_AutoIP"));
    EXPECT_FALSE(S.Bool(u"MNet_Mail_Energy"));
    // Address texts are brought to 15 characters with blanks in front. The trimmed "1.  2.  3.  4"
    // has 13, so two are added; a missing address becomes 15 blanks. The key in the file is in
    // lower case, so case does not matter in the lookup.
    EXPECT_EQ(S.Str(u"MNet_IPAddr"), "  1.  2.  3.  4");
    EXPECT_EQ(S.Str(u"MNet_SubnetMask"), "  255.255.255.0");
    EXPECT_EQ(S.Str(u"MNet_DNS1"), QString(15, QLatin1Char(' ')));
    // A decimal comma is accepted and stored as a point, so the image holds one form only.
    EXPECT_EQ(S.Str(u"PT1"), "400.5");
    EXPECT_EQ(S.Str(u"Baudrate"), "9600");
    EXPECT_EQ(S.Str(u"TimeZone1"), QString());
    // A missing ratio becomes 1, not 0, so it leaves a pulse count unscaled.
    EXPECT_DOUBLE_EQ(S.Float(u"DI1_Ratio"), 1.0);   // missing
    EXPECT_DOUBLE_EQ(S.Float(u"DI2_Ratio"), 2.5);
    EXPECT_DOUBLE_EQ(S.Float(u"DI3_Ratio"), 1.0);
    EXPECT_EQ(S.Str(u"DI1_Name"), QString());
    // Below "3.01" the keys only those meters have are not read.
    TTesmoSettings Known;
    // A second filled image supplies the expected text: CT41 must still be what the window held
    // before, not the empty default of a missing key.
    FillValidImage(Known);
    EXPECT_EQ(S.Str(u"CT41"), Known.Str(u"CT41"));
}

// Every value is checked as the pages' lists and ranges and the writers take it before any is
// loaded: a bad one refuses the file, named with its value and range, and changes nothing.
TEST_F(TesmoSettingsFile, AValueOutsideItsListRangeOrFormRefusesTheFile)
{
    // Many values sit just past a limit. DOPulseWidth allows 20 up to 65535 x 20 = 1310700, and 19
    // is one too low; DOAlarmDelay ends at 65535 x 300 = 19660500, and 19660800 is the next step.
    // The gateway text has 16 characters where an address has 15, and "10.000,5" mixes both
    // separators.
    const TSettingsFileCase Cases[] = {
        {"VoltageWiring", "-2", "VoltageWiring: '-2' is out of range (0..65535)"},
        {"VoltageWiring", "abc", "VoltageWiring: 'abc' is not a valid integer value"},
        {"Parity", "65536", "Parity: '65536' is out of range (0..65535)"},
        {"DO1Type", "-2", "DO1Type: '-2' is out of range (0..65535)"},
        {"Baudrate", "1=2", "Baudrate: '1=2' is not a valid number"},
        {"Baudrate", "65536", "Baudrate: '65536' is out of range (0..65535)"},
        {"BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"DOPulseWidth", "19", "DOPulseWidth: '19' is out of range (20..1310700, or 0)"},
        {"DOPulseConst", "not checked", "DOPulseConst: 'not checked' is not a valid number"},
        {"DO1AlarmItems", "65536", "DO1AlarmItems: '65536' is out of range (0..65535)"},
        {"WiringCheckLoadType", "3", "WiringCheckLoadType: '3' is out of range (-1..2)"},
        {"WiringCheckPF", "-40", "WiringCheckPF: '-40' is out of range (-32.768..32.767)"},
        {"DSTStartHour1", "65536", "DSTStartHour1: '65536' is out of range (0..65535)"},
        {"DSTEndHour2", "-1", "DSTEndHour2: '-1' is out of range (0..65535)"},
        {"DSTStartMonth1", "-2", "DSTStartMonth1: "},
        {"BalanceType", "65536", "BalanceType: "},
        {"YearTimeZoneNo.", "65536", "YearTimeZoneNo.: '65536' is out of range (0..65535)"},
        {"DOAlarmDelay", "19660800", "DOAlarmDelay: '19660800' is out of range (0..19660500)"},
        {"MNet_Gateway", "1234567890123456", "MNet_Gateway: "},
        {"MNet_AutoIP", "yes", "MNet_AutoIP: 'yes' is not a valid integer value"},
        {"TimeZone1", "xx-01 01", "TimeZone1: "},
        {"CT1", "5.0", "CT1: '5.0' is not a valid integer value"},
        {"PT1", "10.000,5", "PT1: '10.000,5' is not a valid number"},
    };
    auto Good = Form(lmC, "3.01");
    FillValidImage(Good->Settings);
    Good->Settings.SetBool(u"MNet_AutoIP", false);   // the addresses are written, and checked
    Good->ExportSettings(Path("good.pmt"), false);
    // Takes a function that builds a window, so that a case can start from a freshly filled one
    // and is not affected by an earlier case.
    ExpectSettingsFileCasesRefused(Cases, Path("good.pmt"), Path("bad.pmt"), TesmoCSection, [&] {
        auto F = Form(lmC, "3.01");
        FillValidImage(F->Settings);
        return F;
    });
    // A pulse-input ratio is a number too.
    WriteSettingsFileCase(Path("good.pmt"), Path("bad.pmt"), TesmoPulseSection,
                          {"DI1_Ratio", "abc", "DI1_Ratio: 'abc' is not a valid number"});
    // The ratio lies in the pulse-input section, while the table above is bound to the main one,
    // so it is checked on its own.
    auto F = Form(lmC, "3.01");
    EXPECT_EQ(SettingsFileRefusal([&] { return F->ImportSettings(Path("bad.pmt")); }),
              "DI1_Ratio: 'abc' is not a valid number");
}

// Every key the file holds is checked: an Integer or number text without a limit is a fault of
// the table, and no text that is no number a meter holds gets through.
TEST_F(TesmoSettingsFile, EveryKeyOfTheFileHasALimit)
{
    auto Good = Form(lmC, "3.01");
    FillValidImage(Good->Settings);
    Good->Settings.SetBool(u"MNet_AutoIP", false);
    Good->ExportSettings(Path("good.pmt"), false);
    // Builds a window for each try, filled with valid values, so only the changed key can cause a
    // refusal.
    const auto Window = [&] {
        auto F = Form(lmC, "3.01");
        FillValidImage(F->Settings);
        return F;
    };
    // One limits table serves both sections, so both are run against it; a key added to either
    // without a limit fails here.
    for (const QString &Section : {TesmoCSection, TesmoPulseSection}) {
        SCOPED_TRACE(Section.toStdString());
        ExpectEveryKeyLimited(Path("good.pmt"), Path("bad.pmt"), Section,
                              TTesmoSettingsFile::TesmoFileLimits(), Window);
    }
}

// Rows the file of an older meter lacks take their defaults in a "3.01" window, and one below
// "3.01" never reads them.
TEST_F(TesmoSettingsFile, KeysOnlyMetersFrom301HaveFollowTheFirmware)
{
    // Firmware "2.50" uses the same "Tesmo C" section as "3.01" but writes fewer keys, so the file
    // loads into the newer window with gaps.
    auto Old = Form(lmC, "2.50");
    FillValidImage(Old->Settings);
    Old->ExportSettings(Path("old.pmt"), false);
    // Makes sure the gaps exist. If the older export wrote these keys, the defaults checked below
    // would prove nothing.
    const TMemIniFile Ini(Path("old.pmt"));
    for (const char *Key : {"CT41", "IaDirection", "SealsCommCh1", "DemandType", "WiringCheckPF",
                            "Address2", "OverILevel"})
        EXPECT_FALSE(Ini.ValueExists("Tesmo C", QLatin1String(Key))) << Key;

    // Filled beforehand, so that a field the import skipped would keep its known value and fail
    // below.
    auto New = Form(lmC, "3.01");
    FillKnownImage(New->Settings);
    ASSERT_TRUE(New->ImportSettings(Path("old.pmt")));
    const TTesmoSettings &S = New->Settings;
    // A number kept as text becomes empty, not "0". Empty is no number, so the writers stop at
    // such a field and the user has to fill it in before the settings can be sent.
    for (const char16_t *Key : {u"CT41", u"CT42", u"DemandSubCycle", u"WiringCheckPF", u"Address2",
                                u"RatedU", u"RatedI", u"SAGLevel", u"SAGHalfcycle", u"VFailLevel",
                                u"OverILevel"})
        EXPECT_EQ(S.Str(Key), QString()) << QString::fromUtf16(Key).toStdString();
    // Integers fall back to 0, the first entry of a list, which unlike an empty text converts
    // without an error.
    for (const char16_t *Key : {u"IaDirection", u"IbDirection", u"IcDirection", u"INValueType",
                                u"EnergyReadingType", u"DemandType", u"WiringCheckLoadType"})
        EXPECT_EQ(S.Int(Key), 0) << QString::fromUtf16(Key).toStdString();
    for (const char16_t *Key : {u"SealsCommCh1", u"SealsCommCh2", u"SealsDeviceRunTime",
                                u"SealsDICounters", u"SealsClockandTOU", u"WiringCheckEnabled"})
        EXPECT_FALSE(S.Bool(Key)) << QString::fromUtf16(Key).toStdString();
    // Keys that both firmwares share are loaded from the file as usual.
    EXPECT_EQ(S.Str(u"PT1"), "10000.0");
    EXPECT_EQ(S.Str(u"DayTime3_12"), Old->Settings.Str(u"DayTime3_12"));
}

// The firmware decides for a Tesmo A or B once it is known, with "2.01" as the border. Only
// without a firmware does the file's content count, and a Tesmo C or D uses "Tesmo C" in every
// case listed.
TEST_F(TesmoSettingsFile, SectionRuleByModelFirmwareAndFile)
{
    struct Case
    {
        int Model;
        const char *Firmware;
        bool FileHoldsTesmoC;
        const char *Section;
    };
    // The pair of Tesmo A rows with the flag set shows the precedence: without firmware the file
    // wins, at "2.00" the firmware does. "10.0" falls on the old side, as it does when texts are
    // compared, since "1" sorts before "2".
    const Case Cases[] = {
        {lmA, "", false, "Tesmo"},      {lmB, "", false, "Tesmo"},
        {lmA, "", true, "Tesmo C"},     {lmB, "", true, "Tesmo C"},
        {lmA, "2.00", true, "Tesmo"},   {lmB, "1.50", true, "Tesmo"},
        {lmA, "2.01", false, "Tesmo C"}, {lmB, "2.01", false, "Tesmo C"},
        {lmC, "2.01", false, "Tesmo C"}, {lmD, "2.01", false, "Tesmo C"},
        {lmB, "3.31", false, "Tesmo C"}, {lmC, "", false, "Tesmo C"},
        {lmC, "1.40", false, "Tesmo C"}, {lmD, "", false, "Tesmo C"},
        {lmD, "1.50", false, "Tesmo C"}, {lmA, "10.0", false, "Tesmo"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2' %3").arg(TesmoModelName(C.Model), C.Firmware)
                         .arg(C.FileHoldsTesmoC).toStdString());
        EXPECT_EQ(TesmoSectionRule(C.Model, QLatin1String(C.Firmware), C.FileHoldsTesmoC),
                  QLatin1String(C.Section));
    }
}

// Before the meter answers, a Tesmo A or B reads the section its file holds; the "Tesmo"
// section alone touches no IP text, pulse input or channel.
TEST_F(TesmoSettingsFile, AWindowWithoutFirmwareReadsTheSectionItsFileHolds)
{
    // At "2.50" a Tesmo B writes the "Tesmo C" section and the pulse inputs, which gives a file of
    // the newer layout.
    auto Saved = Form(lmB, "2.50");
    FillValidImage(Saved->Settings);
    // With type 0 the rebuilt channel would have no name, and the check for "Water" could not
    // succeed.
    Saved->Settings.SetInt(u"DI1Type", 1);
    Saved->ExportSettings(Path("newer.pmt"), false);
    // The older layout with an address and a pulse input planted in it. Neither belongs to the
    // "Tesmo" section's layout, so both must be ignored.
    ASSERT_TRUE(WriteAll(Path("older.pmt"), "[Tesmo]\r\nCT1=7\r\nMNet_IPAddr=1.2.3.4\r\n\r\n"
                                            "[Tesmo_PulseInput]\r\nDI1_Name=Gas\r\n"));

    auto F = Form(lmB, "");
    ASSERT_TRUE(F->ImportSettings(Path("newer.pmt")));
    EXPECT_EQ(F->Settings.Str(u"DI1_Name"), "Water");
    // The import rebuilds the channels by itself; the caller need not do it after loading a file.
    EXPECT_EQ(F->PulseInputChannels.at(0).Name, "Water");
    EXPECT_EQ(F->PulseInputChannels.at(0).Ratio, "0.5");
    EXPECT_EQ(F->Settings.Str(u"MNet_Gateway"), Saved->Settings.Str(u"MNet_Gateway"));

    auto G = Form(lmB, "");
    ASSERT_TRUE(G->ImportSettings(Path("older.pmt")));
    EXPECT_EQ(G->Settings.Str(u"CT1"), "7");
    // Missing from the file, but part of the "Tesmo" layout.
    EXPECT_EQ(G->Settings.Str(u"PT1"), QString());
    EXPECT_EQ(G->Settings.Str(u"MNet_IPAddr"), QString());
    EXPECT_EQ(G->Settings.Str(u"DI1_Name"), QString());
    EXPECT_EQ(G->PulseInputChannels.at(0).Ratio, "1");

    // Exported again before the meter answers, the file keeps its own section.
    F->ExportSettings(Path("newer.pmt"), false);
    const TMemIniFile Ini(Path("newer.pmt"));
    QStringList Sections;
    Ini.ReadSections(Sections);
    // Without firmware and without a file, a Tesmo B would choose "Tesmo". Looking into the
    // existing file prevents a second, older section from being added beside the one it came from.
    EXPECT_EQ(Sections, QStringList({"Tesmo C", "Tesmo_PulseInput"}));
    EXPECT_EQ(Ini.ReadString("Tesmo_PulseInput", "DI1_Name", QString()), "Water");
}

// Each input shows a different mix of type and missing keys, so the rule for state inputs can be
// told apart from the defaults.
TEST_F(TesmoSettingsFile, PulseInputChannelsAreRebuiltWithoutNamesForStateInputs)
{
    ASSERT_TRUE(WriteAll(Path("p.pmt"),
                         "[Tesmo C]\r\nDI1Type=1\r\nDI2Type=0\r\nDI3Type=1\r\nDI4Type=1\r\n\r\n"
                         "[Tesmo_PulseInput]\r\nDI1_Name=Water\r\nDI2_Name=Door\r\n"
                         "DI3_Name=Gas\r\nDI1_Category=Flow\r\nDI2_Category=State\r\n"
                         "DI1_Unit=m3\r\nDI3_Unit=Nm3\r\nDI1_Ratio=0.25\r\nDI3_Ratio=12.125\r\n"));
    auto F = Form(lmC, "3.01");
    ASSERT_TRUE(F->ImportSettings(Path("p.pmt")));
    // Input 2 is a state input: its name is blanked, its category stays. Input 4 has a type but no
    // pulse-input keys, so it gets empty texts and the ratio 1.
    const struct
    {
        const char *Name, *Category, *Ratio, *Unit;
    } Expected[] = {{"Water", "Flow", "0.25", "m3"}, {"", "State", "1", ""},
                    {"Gas", "", "12.125", "Nm3"}, {"", "", "1", ""}};
    ASSERT_EQ(F->PulseInputChannels.size(), 4);
    for (int I = 0; I < 4; ++I) {
        SCOPED_TRACE(I);
        const TPulseInputChannel &Channel = F->PulseInputChannels.at(I);
        EXPECT_EQ(Channel.Name, Expected[I].Name);
        EXPECT_EQ(Channel.Category, Expected[I].Category);
        EXPECT_EQ(Channel.Ratio, Expected[I].Ratio);
        EXPECT_EQ(Channel.Unit, Expected[I].Unit);
    }
    EXPECT_EQ(F->Settings.Str(u"DI2_Name"), "Door");   // the image keeps every name
}

// A file the window cannot use is reported and changes nothing, so neither "loaded
// successfully" nor a send of the window's old settings follows.
TEST_F(TesmoSettingsFile, RefusedImportsChangeNothing)
{
    // A Tesmo C window never falls back to the "Tesmo" section, so this file is of no use to it.
    ASSERT_TRUE(WriteAll(Path("old-map.pmt"), "[Tesmo]\r\nCT1=5\r\n"));
    // The section exists here but holds holiday codes only. Such a file is valid as a holiday-code
    // file, yet it must not pass for device settings, or all other fields would be reset to their
    // defaults.
    ASSERT_TRUE(WriteAll(Path("codes.pmt"), "[Tesmo C]\r\nActualDate1=12/25/2023\r\nHolidayCode1=3\r\n"
                                            "[VarnikA]\r\nCT1=5\r\n"));
    ASSERT_TRUE(WriteAll(Path("empty.pmt"), ""));
    // The length is given because the text contains a NUL: 9 characters of header, the NUL and 5
    // more make 15. Without it the array would end at the NUL.
    ASSERT_TRUE(WriteAll(Path("binary.pmt"), QByteArray("[Tesmo C]\0PT1=1", 15)));
    struct Case
    {
        int Model;
        const char *File;
        const char *Message;
    };
    // The %1 is filled with the path of the case. The last message stops at the colon, since the
    // reason that follows is not compared.
    const Case Cases[] = {
        {lmC, "missing.pmt", "The device settings file \"%1\" does not exist."},
        {lmC, "old-map.pmt",
         "The device settings file \"%1\" holds no settings of a Tesmo C meter (no section [Tesmo C])."},
        {lmC, "codes.pmt",
         "The device settings file \"%1\" holds no settings of a Tesmo C meter (no section [Tesmo C])."},
        {lmA, "empty.pmt",
         "The device settings file \"%1\" holds no settings of a Tesmo A meter (no section [Tesmo])."},
        {lmC, "binary.pmt", "The device settings file \"%1\" cannot be read: "},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.File);
        auto F = Form(C.Model, "");
        // Gives the window contents that differ from the defaults, so a partial load or a reset
        // would both be noticed.
        FillKnownImage(F->Settings);
        const TTesmoSettings Before = F->Settings;
        const QVector<TPulseInputChannel> Channels = F->PulseInputChannels;
        // Has to exist before the import, which reports the refusal through a prompt that needs an
        // answer.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        EXPECT_FALSE(F->ImportSettings(Path(C.File)));
        // Exactly one message: the refusal is not reported twice and nothing asks a second
        // question. It also guards the at(0) calls that follow.
        ASSERT_EQ(Prompts.asked().size(), 1);
        EXPECT_TRUE(Prompts.texts().at(0).startsWith(QString::fromLatin1(C.Message).arg(Path(C.File))))
            << Prompts.texts().at(0).toStdString();
        EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
        EXPECT_TRUE(F->Settings == Before);
        EXPECT_EQ(ChannelTexts(F->PulseInputChannels), ChannelTexts(Channels));
    }
}

// A failed import answers false after a message, but a failed export throws, so the caller must
// catch it.
TEST_F(TesmoSettingsFile, AFileThatCannotBeWrittenRaisesAndStays)
{
    auto F = Form(lmC, "3.01");
    FillKnownImage(F->Settings);
    EXPECT_THROW(F->ExportSettings(Path("no/such/folder/x.pmt"), false), std::runtime_error);
    ASSERT_TRUE(WriteAll(Path("binary.pmt"), QByteArray("[Tesmo C]\0PT1=1", 15)));
    // An export keeps the foreign sections of an existing file and so has to read it first. When
    // that fails it must stop, because writing anyway would destroy what the file held.
    EXPECT_THROW(F->ExportSettings(Path("binary.pmt"), false), std::runtime_error);
    EXPECT_EQ(ReadAll(Path("binary.pmt")), QByteArray("[Tesmo C]\0PT1=1", 15));
}

// The holiday-code rules are the same keys in the same section in every series' file, so a
// holiday-code file and a device settings file load in either place.
TEST_F(TesmoSettingsFile, HolidayCodesAreTheSharedRows)
{
    auto F = Form(lmC, "3.01");
    FillKnownImage(F->Settings);
    F->ExportSettings(Path("c.pmt"), false);
    const TMemIniFile Ini(Path("c.pmt"));
    const QStringList Keys = SectionKeys(Ini, HolidayCodeFileSection());
    // The last 150 keys of the section, in the shared order. The order counts too, because whole
    // lists are compared.
    EXPECT_EQ(Keys.mid(Keys.size() - 150), HolidayCodeFileKeys());
    EXPECT_EQ(Ini.ReadString(HolidayCodeFileSection(), "ActualDate50", QString()), "12/25/2026");
    EXPECT_EQ(Ini.ReadString(HolidayCodeFileSection(), "Sched50", QString()), "13");
}

// With automatic IP on, the writer leaves the address texts out; a file's address is checked
// all the same, since the user may turn automatic IP off on the page and send it.
TEST_F(TesmoSettingsFile, AnAddressIsCheckedWhileAutomaticIPIsOn)
{
    auto Good = Form(lmC, "3.01");
    FillValidImage(Good->Settings);
    // The opposite of the setting used by the tests above, which turn automatic IP off.
    Good->Settings.SetBool(u"MNet_AutoIP", true);
    Good->ExportSettings(Path("good.pmt"), false);
    // The message is left empty because this case does not go through the table check; the refusal
    // is compared below.
    WriteSettingsFileCase(Path("good.pmt"), Path("bad.pmt"), TesmoCSection, {"MNet_IPAddr", "any text", ""});
    auto F = Form(lmC, "3.01");
    FillValidImage(F->Settings);
    // Only the key at the front is compared, which is enough to show that the address caused the
    // refusal.
    EXPECT_TRUE(SettingsFileRefusal([&] { return F->ImportSettings(Path("bad.pmt")); })
                    .startsWith(QStringLiteral("MNet_IPAddr: ")));
}
