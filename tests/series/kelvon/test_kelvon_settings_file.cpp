// The Kelvon device settings file: the section of the line in use with its keys in order, no
// password, the address never read, a round trip that changes nothing, and refused imports.
#include "KelvonTestSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
#include "WriterRequests.h"

#include "platform/MemIniFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KelvonTest;

namespace {

QByteArray KelvonReadFile(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool KelvonWriteFile(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

// A text for every text field that both lines' lists, ranges and writers take, distinct where
// they can be.
const std::pair<const char *, const char *> KelvonTexts[] = {
    {"Baudrate", "9600"},          {"Imax", "100"},              {"Umax", "0"},
    {"VSensorInput", "150"},       {"VSensorOutput", "5"},       {"HighLimit", "10.5"},
    {"LowLimit", "1.5"},           {"RO1MomentaryOnTime", "500"}, {"RO2MomentaryOnTime", "600"},
    {"BacklightTime", "5"},        {"AlarmSetpoint", "12.5"},    {"AlarmDelay", "10"},
    {"VMaxInput", "120"},          {"IMaxInput", "200"},         {"IDividerOutput", "75"},
    {"RO1AlarmSetpoint", "2.5"},   {"RO1AlarmDelay", "3"},       {"RO2AlarmSetpoint", "3.5"},
    {"RO2AlarmDelay", "4"},        {"AO1HighLimit", "80"},       {"AO1LowLimit", "20"},
    {"AO2HighLimit", "90"},        {"AO2LowLimit", "10"},        {"LoggingInterval", "15"},
};

// Every field gets a value its line takes, the codes made from the key; the password and the
// dates as a meter holds them.
void FillKelvonImage(TKelvonSettings &S)
{
    const TSettingsFieldTable &Table = S.FieldTable();
    for (int I = 0; I < Table.Count(); ++I) {
        const TSettingsFieldInfo &Field = Table.Fields().at(I);
        switch (Field.Type) {
        case TSettingsFieldType::Integer: S.SetValue(I, qint32(Field.Key.size() % 2)); break;
        case TSettingsFieldType::Boolean: S.SetValue(I, true); break;
        default: break;
        }
    }
    for (const auto &[Key, Text] : KelvonTexts)
        S.SetStr(QString::fromLatin1(Key), QString::fromLatin1(Text));
    S.SetStr(u"Password", QStringLiteral("4321"));
    S.SetStr(u"Address", QStringLiteral("17"));
    S.SetStr(u"LoggingDestSet", QStringLiteral("0200: Voltage,0300: E_imp"));
    S.SetDate(u"LogStartTime.Date", DateTime::EncodeDate(2024, 1, 1));
    S.SetTime(u"LogStartTime.Time", DateTime::EncodeTime(6, 30, 0));
    S.SetDate(u"LogEndTime.Date", DateTime::EncodeDate(2024, 12, 31));
    S.SetTime(u"LogEndTime.Time", DateTime::EncodeTime(23, 59, 0));
    S.SetTime(u"LogScheduling.Time", DateTime::EncodeTime(12, 15, 0));
}

const char *const KelvonAKeyOrder[] = {
    "Address", "Baudrate", "Imax", "Umax", "VSensorInput", "VSensorOutput", "RO1Output",
    "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime", "AOObject", "HighLimit", "LowLimit",
    "BacklightTime", "AlarmItems", "AlarmOperator", "AlarmSetpoint", "AlarmDelay", "AlarmOutput"};

const char *const KelvonBKeyOrder[] = {
    "Address", "Baudrate", "Parity", "VMaxInput", "VSensorType", "IMaxInput", "IDividerOutput",
    "ISensorType", "RO1Output", "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime",
    "RO1AlarmVar", "RO1AlarmOperator", "RO1AlarmSetpoint", "RO1AlarmDelay", "RO2AlarmVar",
    "RO2AlarmOperator", "RO2AlarmSetpoint", "RO2AlarmDelay", "DI1Type", "DI2Type", "AO1Channel",
    "AO1HLOpt", "AO1HighLimit", "AO1LLOpt", "AO1LowLimit", "AO2Channel", "AO2HLOpt",
    "AO2HighLimit", "AO2LLOpt", "AO2LowLimit", "BacklightTime", "DataLogEnabled",
    "LoggingDestSet", "LoggingMode", "LoggingInterval", "LogStartTime.Date", "LogStartTime.Time",
    "LogEndTime.Date", "LogEndTime.Time", "LogScheduling.Time"};

class KelvonSettingsFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString File(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }

    QTemporaryDir Dir;
    Link Serial{false, false};
};

// The same for each line of the family (its model as the parameter).
class KelvonSettingsFileTest : public KelvonSettingsFiles, public ::testing::WithParamInterface<int>
{
protected:
    QString Section() const { return GetParam() == kmA ? "Kelvon A" : "Kelvon B"; }
};

}  // namespace

TEST_P(KelvonSettingsFileTest, ExportWritesTheLineSectionInOrderWithoutThePassword)
{
    auto Form = NewForm(GetParam(), &Serial);
    FillKelvonImage(Form->Settings);
    const QString Name = File("meter.pmt");
    ASSERT_TRUE(KelvonWriteFile(Name, "[Other]\nKey=1\n[" + Section().toLatin1()
                                          + "]\nPassword=9999\n"));
    Form->ExportSettings(Name, false);

    const QStringList Lines = QString::fromLatin1(KelvonReadFile(Name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int Head = Lines.indexOf(QLatin1Char('[') + Section() + QLatin1Char(']'));
    ASSERT_GE(Head, 0);
    EXPECT_TRUE(Lines.contains(QStringLiteral("[Other]")));
    QStringList Keys;
    for (int I = Head + 1; I < Lines.size() && !Lines.at(I).startsWith(QLatin1Char('[')); ++I)
        Keys << Lines.at(I).section(QLatin1Char('='), 0, 0);
    QStringList Expected;
    if (GetParam() == kmA)
        for (const char *Key : KelvonAKeyOrder) Expected << QLatin1String(Key);
    else
        for (const char *Key : KelvonBKeyOrder) Expected << QLatin1String(Key);
    EXPECT_EQ(Keys, Expected);
    EXPECT_EQ(Keys.size(), GetParam() == kmA ? 19 : 42);
    EXPECT_FALSE(KelvonReadFile(Name).contains("4321"));
    EXPECT_FALSE(KelvonReadFile(Name).contains("Password"));
    EXPECT_TRUE(Lines.contains(QStringLiteral("Address=17")));
    if (GetParam() == kmB) {
        EXPECT_TRUE(Lines.contains(QStringLiteral("LoggingDestSet=0200: Voltage,0300: E_imp")));
        EXPECT_TRUE(Lines.contains(QStringLiteral("DataLogEnabled=1")));
    }
}

TEST_P(KelvonSettingsFileTest, ExportImportExportIsByteIdentical)
{
    auto Form = NewForm(GetParam(), &Serial);
    FillKelvonImage(Form->Settings);
    const QString First = File("first.pmt"), Second = File("second.pmt");
    Form->ExportSettings(First, false);

    auto Other = NewForm(GetParam(), &Serial);
    Other->Settings.SetStr(u"Address", QStringLiteral("17"));
    Other->Settings.SetStr(u"Password", QStringLiteral("4321"));
    ASSERT_TRUE(Other->ImportSettings(First));
    Other->ExportSettings(Second, false);
    EXPECT_EQ(KelvonReadFile(Second), KelvonReadFile(First));
    // Every field of the line came back; the address is the window's own.
    auto Again = NewForm(GetParam(), &Serial);
    Again->Settings.SetStr(u"Address", QStringLiteral("3"));
    ASSERT_TRUE(Again->ImportSettings(First));
    EXPECT_EQ(Again->Settings.Str(u"Address"), "3");
    Again->Settings.SetStr(u"Address", QStringLiteral("17"));
    Again->Settings.SetStr(u"Password", QStringLiteral("4321"));
    const TSettingsFileSection Layout = TFormKelvonForm::KelvonFileSection(GetParam());
    for (const QString &Key : Layout.Keys) {
        SCOPED_TRACE(Key.toStdString());
        const int I = Again->Settings.IndexOf(Key);
        EXPECT_EQ(Again->Settings.Value(I), Form->Settings.Value(I));
    }
}

TEST_P(KelvonSettingsFileTest, APasswordIsReadOnlyWhereTheSectionHasOne)
{
    const QString Name = File("password.pmt");
    ASSERT_TRUE(KelvonWriteFile(Name, "[" + Section().toLatin1() + "]\nBaudrate=9600\n"));
    auto Form = NewForm(GetParam(), &Serial);
    Form->Settings.SetStr(u"Password", QStringLiteral("1111"));
    ASSERT_TRUE(Form->ImportSettings(Name));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "1111");
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "9600");
    ASSERT_TRUE(KelvonWriteFile(Name, "[" + Section().toLatin1() + "]\nPassword=2222\n"));
    ASSERT_TRUE(Form->ImportSettings(Name));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "2222");
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "");   // a key the file lacks: its default
}

// A file without the section of the line (only the other line's), or no file at all, is
// refused with a message and leaves the image as it was.
TEST_P(KelvonSettingsFileTest, AMissingSectionOrFileIsRefused)
{
    const QString Name = File("other.pmt");
    const QByteArray OtherSection = GetParam() == kmA ? "[Kelvon B]\nBaudrate=9600\n"
                                                      : "[Kelvon A]\nBaudrate=9600\n";
    ASSERT_TRUE(KelvonWriteFile(Name, OtherSection));
    auto Form = NewForm(GetParam(), &Serial);
    FillKelvonImage(Form->Settings);
    const TKelvonSettings Before = Form->Settings;
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK).reply(PromptOK);
    EXPECT_FALSE(Form->ImportSettings(Name));
    EXPECT_FALSE(Form->ImportSettings(File("missing.pmt")));
    EXPECT_TRUE(Form->Settings == Before);
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
    EXPECT_TRUE(Prompts.asked().at(0).text.contains(QLatin1Char('[') + Section() + QLatin1Char(']')));
    EXPECT_TRUE(Prompts.asked().at(1).text.contains(QLatin1String("does not exist")));
}

// Every value is checked as the line's lists and ranges and its writers take it before any is
// loaded: a bad one refuses the file, named with its value and range, and changes nothing.
TEST_P(KelvonSettingsFileTest, AValueOutsideItsListRangeOrFormRefusesTheFile)
{
    const TSettingsFileCase Common[] = {
        {"Baudrate", "65536", "Baudrate: '65536' is out of range (0..65535)"},
        {"RO1Output", "-2", "RO1Output: '-2' is out of range (0..65535)"},
        {"RO1Output", "65536", "RO1Output: '65536' is out of range (0..65535)"},
        {"RO1Output", "x", "RO1Output: 'x' is not a valid integer value"},
        {"RO2MomentaryOnTime", "500,0", "RO2MomentaryOnTime: '500,0' is not a valid integer value"},
    };
    const TSettingsFileCase LineA[] = {
        {"BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"RO2MomentaryOnTime", "-1", "RO2MomentaryOnTime: '-1' is out of range (0..65535)"},
        {"AlarmItems", "65536", "AlarmItems: '65536' is out of range (0..65535)"},
        {"AlarmOperator", "-2", "AlarmOperator: '-2' is out of range (0..65535)"},
        {"Umax", "65536", "Umax: '65536' is out of range (0..65535)"},
        {"Umax", "65536 V", "Umax: '65536 V' is out of range (0..65535)"},
        {"Umax", "-1", "Umax: '-1' is out of range (0..65535)"},
        {"VSensorOutput", "65536", "VSensorOutput: '65536' is out of range (0..65535)"},
        {"AlarmSetpoint", "abc", "AlarmSetpoint: "},
        {"AlarmSetpoint", "nan", "AlarmSetpoint: "},
        {"HighLimit", "inf", "HighLimit: "},
        {"HighLimit", "high", "HighLimit: "},
        {"Imax", "1.000,5", "Imax: '1.000,5' is not a valid number"},
    };
    const TSettingsFileCase LineB[] = {
        {"BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"RO2MomentaryOnTime", "70000", "RO2MomentaryOnTime: '70000' is out of range (0..65535)"},
        {"Parity", "-2", "Parity: '-2' is out of range (0..65535)"},
        {"AO1LowLimit", "65536", "AO1LowLimit: '65536' is out of range (0..65535)"},
        {"LoggingMode", "-2", "LoggingMode: '-2' is out of range (0..65535)"},
        {"RO1AlarmSetpoint", "high", "RO1AlarmSetpoint: "},
        {"RO1AlarmSetpoint", "nan", "RO1AlarmSetpoint: "},
        {"RO2AlarmSetpoint", "1e999", "RO2AlarmSetpoint: "},
        {"DataLogEnabled", "on", "DataLogEnabled: 'on' is not a valid integer value"},
        {"LoggingDestSet", "0201: Voltage", "LoggingDestSet: '0201: Voltage' is no data-log channel"},
        {"LogStartTime.Date", "x", "LogStartTime.Date: 'x' is not a date"},
        {"LogEndTime.Time", "0.25.5", "LogEndTime.Time: '0.25.5' is not a time of day"},
        {"LogEndTime.Time", "1,5", "LogEndTime.Time: '1,5' is not a time of day"},
    };
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    Good->ExportSettings(File("good.pmt"), false);
    const auto Window = [&] {
        auto Form = NewForm(GetParam(), &Serial);
        FillKelvonImage(Form->Settings);
        return Form;
    };
    const std::span<const TSettingsFileCase> Line = GetParam() == kmA
                                                        ? std::span<const TSettingsFileCase>(LineA)
                                                        : std::span<const TSettingsFileCase>(LineB);
    for (const std::span<const TSettingsFileCase> Cases : {std::span<const TSettingsFileCase>(Common), Line})
        ExpectSettingsFileCasesRefused(Cases, File("good.pmt"), File("bad.pmt"), Section(), Window);
}

// Every key the file holds is checked: an Integer or number text without a limit is a fault of
// the table, and no text that is no number a meter holds gets through.
TEST_P(KelvonSettingsFileTest, EveryKeyOfTheFileHasALimit)
{
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    Good->ExportSettings(File("good.pmt"), false);
    ExpectEveryKeyLimited(File("good.pmt"), File("bad.pmt"), Section(),
                          TKelvonSettingsFile::KelvonFileLimits(GetParam()),
                          [&] { return NewForm(GetParam(), &Serial); });
}

// A file is refused with every value that fails named, not only the first; each key's range
// is the one every message gives it.
TEST_P(KelvonSettingsFileTest, ARefusedFileNamesEveryValueThatFails)
{
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    Good->ExportSettings(File("good.pmt"), false);
    WriteSettingsFileCase(File("good.pmt"), File("two.pmt"), Section(), {"Baudrate", "70000", ""});
    WriteSettingsFileCase(File("two.pmt"), File("bad.pmt"), Section(), {"RO1MomentaryOnTime", "nan", ""});
    auto Form = NewForm(GetParam(), &Serial);
    const QString Text = SettingsFileRefusal([&] { return Form->ImportSettings(File("bad.pmt")); });
    EXPECT_TRUE(Text.contains(QLatin1String("Baudrate: '70000' is out of range (0..65535)")))
        << Text.toStdString();
    EXPECT_TRUE(Text.contains(QLatin1String("RO1MomentaryOnTime: 'nan' is not a valid number")))
        << Text.toStdString();
}

// An empty value reads as its key's default, a number as 0 and the baud rate as 9600, and the
// window then sends them.
TEST_P(KelvonSettingsFileTest, AnEmptyValueReadsAsItsKeysDefault)
{
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    Good->ExportSettings(File("good.pmt"), false);
    WriteSettingsFileCase(File("good.pmt"), File("one.pmt"), Section(), {"Baudrate", "", ""});
    WriteSettingsFileCase(File("one.pmt"), File("two.pmt"), Section(), {"RO1MomentaryOnTime", "", ""});
    WriteSettingsFileCase(File("two.pmt"), File("empty.pmt"), Section(), {"RO1Output", "", ""});
    auto Form = NewForm(GetParam(), &Serial);
    Form->Settings.SetStr(u"Address", QStringLiteral("5"));
    Form->Settings.SetStr(u"Password", QStringLiteral("1234"));
    {
        ScriptedPrompt Quiet;
        ASSERT_TRUE(Form->ImportSettings(File("empty.pmt")));
    }
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "9600");
    EXPECT_EQ(Form->Settings.Str(u"RO1MomentaryOnTime"), "0");
    EXPECT_EQ(Form->Settings.Int(u"RO1Output"), 0);
    EXPECT_NO_THROW(Form->SendAllSettings());
    EXPECT_FALSE(Form->CommandQueue.isEmpty());
}

// Decimal texts written on a computer with the other separator load as this one writes them.
TEST_P(KelvonSettingsFileTest, ForeignDecimalsLoadWithThisComputersSeparator)
{
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    const char16_t *Key = GetParam() == kmA ? u"HighLimit" : u"RO1AlarmSetpoint";
    Good->Settings.SetStr(Key, QStringLiteral("12,5"));
    Good->ExportSettings(File("comma.pmt"), false);
    auto Form = NewForm(GetParam(), &Serial);
    ASSERT_TRUE(Form->ImportSettings(File("comma.pmt")));
    EXPECT_EQ(Form->Settings.Str(Key), "12.5");
}

// The earlier program wrote the data-log start and end as day numbers and day fractions.
// Only a Kelvon B keeps a data log.
class KelvonDataLogFile : public KelvonSettingsFileTest
{
};

TEST_P(KelvonDataLogFile, DateTimeNumbersOfTheEarlierProgramLoadAsTheirDates)
{
    const QString Name = File("earlier.pmt");
    ASSERT_TRUE(KelvonWriteFile(Name, "[Kelvon B]\nLogStartTime.Date=46370\nLogStartTime.Time=0.25\n"
                                      "LogEndTime.Date=46735\nLogEndTime.Time=0,75\n"
                                      "LogScheduling.Time=0.5104166666666666\n"));
    for (const char *Locale : {"C", "en_US", "de_DE"}) {
        SCOPED_TRACE(Locale);
        QLocale::setDefault(QLatin1String(Locale) == QLatin1String("C") ? QLocale::c() : QLocale(QLatin1String(Locale)));
        auto Form = NewForm(kmB, &Serial);
        ASSERT_TRUE(Form->ImportSettings(Name));
        EXPECT_EQ(Form->Settings.Date(u"LogStartTime.Date"), DateTime::EncodeDate(2026, 12, 14));
        EXPECT_DOUBLE_EQ(Form->Settings.Time(u"LogStartTime.Time"), DateTime::EncodeTime(6, 0, 0));
        EXPECT_EQ(Form->Settings.Date(u"LogEndTime.Date"), DateTime::EncodeDate(2027, 12, 14));
        EXPECT_DOUBLE_EQ(Form->Settings.Time(u"LogEndTime.Time"), DateTime::EncodeTime(18, 0, 0));
        EXPECT_NEAR(Form->Settings.Time(u"LogScheduling.Time"), DateTime::EncodeTime(12, 15, 0), 1e-9);
        // An export of them reads back the same dates, in this locale's form.
        Form->ExportSettings(File("again.pmt"), false);
        auto Again = NewForm(kmB, &Serial);
        ASSERT_TRUE(Again->ImportSettings(File("again.pmt")));
        for (const char16_t *Key : {u"LogStartTime.Date", u"LogEndTime.Date"})
            EXPECT_EQ(Again->Settings.Date(Key), Form->Settings.Date(Key));
        for (const char16_t *Key : {u"LogStartTime.Time", u"LogEndTime.Time"})
            EXPECT_DOUBLE_EQ(Again->Settings.Time(Key), Form->Settings.Time(Key));
    }
}

// A numeric date of the earlier program that reads both ways round is taken in this computer's
// order and told with its key: in a box by hand, with the defaults of a window's own file.
TEST_P(KelvonDataLogFile, ADateThatReadsBothWaysIsTakenInThisComputersOrderAndTold)
{
    const QString Name = File("both.pmt");
    ASSERT_TRUE(KelvonWriteFile(Name, "[Kelvon B]\nLogStartTime.Date=03/04/2024\n"
                                      "LogEndTime.Date=12/31/2024\n"));
    auto Form = NewForm(kmB, &Serial);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    ASSERT_TRUE(Form->ImportSettings(Name));
    EXPECT_EQ(Form->Settings.Date(u"LogStartTime.Date"), DateTime::EncodeDate(2024, 3, 4));
    EXPECT_EQ(Form->Settings.Date(u"LogEndTime.Date"), DateTime::EncodeDate(2024, 12, 31));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Warning");
    EXPECT_TRUE(Prompts.asked().at(0).text.contains(
        QLatin1String("LogStartTime.Date: '03/04/2024' reads both ways round; 2024-03-04 was taken")))
        << Prompts.asked().at(0).text.toStdString();
    EXPECT_FALSE(Prompts.asked().at(0).text.contains(QLatin1String("LogEndTime")));

    auto Own = NewForm(kmB, &Serial);
    const TSettingsImport Start = Own->ImportOwnSettings(Name);
    ASSERT_TRUE(Start.Loaded);
    ASSERT_EQ(Start.Defaulted.size(), 1);
    EXPECT_TRUE(Start.Defaulted.first().startsWith(QLatin1String("LogStartTime.Date: '03/04/2024'")));
}

INSTANTIATE_TEST_SUITE_P(LineB, KelvonDataLogFile, ::testing::Values(int(kmB)),
                         [](const auto &) { return "KelvonB"; });
// What an import takes, Send All sends: every key the limits name, drawn across its word with
// both ends of its range and just outside them, into one window of the line.
TEST_P(KelvonSettingsFileTest, WhatAnImportTakesSendAllSends)
{
    auto Good = NewForm(GetParam(), &Serial);
    FillKelvonImage(Good->Settings);
    Good->ExportSettings(File("good.pmt"), false);
    auto Target = NewForm(GetParam(), &Serial);
    FillKelvonImage(Target->Settings);
    const TImportProperty Window = ImportPropertyOf(*Target);
    ExpectImportTakesWhatSendAllSends(File("good.pmt"), File("bad.pmt"),
                                      TKelvonSettingsFile::KelvonFileLimits(GetParam()), Window,
                                      20261218u + unsigned(GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, KelvonSettingsFileTest, ::testing::Values(int(kmA), int(kmB)),
                         [](const auto &Info) { return Info.param == kmA ? "KelvonA" : "KelvonB"; });

namespace {

// A Kelvon A whose words its page shows otherwise: relay mode 3 and alarm output 5, which the
// lists lack; U-max 50 V; the set-point and limits as floats (230.5 V, 10 and 100).
WriterTest::RegisterImage KelvonUnusualMeterA()
{
    WriterTest::RegisterImage M;
    M.Set(0x0100, {1234, 5, 9600, 100, 50, 3, 500, 1, 600, 1, 5, 1, 0, 10, 5,
                   0x4366, 0x8000, 0x4120, 0x0000, 0x42C8, 0x0000});
    M.Set(0x0117, {150, 5});
    return M;
}

}  // namespace

// What one meter holds goes into a sister meter's window, codes its lists lack included, and
// Update Device sends the first meter's words.
TEST_F(KelvonSettingsFiles, AFileOfOneKelvonALoadsIntoItsSistersWindowAndSendsItsWords)
{
    const WriterTest::RegisterImage Meter = KelvonUnusualMeterA();
    auto First = NewForm(kmA, &Serial);
    First->DividerUnitCode = 2;   // volts
    First->HandleReadRegisters(0x0100, Meter.Block(0x0100, 21));
    First->HandleReadRegisters(0x0117, Meter.Block(0x0117, 2));
    EXPECT_EQ(First->Settings.Str(u"Umax"), "50 V");
    EXPECT_EQ(First->Settings.Int(u"RO1Output"), 3);
    First->ExportSettings(File("first.pmt"), false);

    auto Sister = NewForm(kmA, &Serial);
    Sister->DevicePassword = QStringLiteral("1234");
    {
        ScriptedPrompt Quiet;   // fails the test on any box
        ASSERT_TRUE(Sister->ImportSettings(File("first.pmt")));
    }
    // What the sister's own General block and the device factory give it.
    Sister->Settings.SetStr(u"Password", QStringLiteral("1234"));
    Sister->Settings.SetStr(u"Address", QStringLiteral("5"));
    Sister->CommandQueue.clear();
    ASSERT_TRUE(Sister->SendAllSettings());
    const QMap<int, int> Sent = WriterTest::WrittenWords(Sister->CommandQueue);
    EXPECT_FALSE(Sent.isEmpty());
    EXPECT_EQ(WriterTest::Differences(Sent, Meter), QStringList());
}
