// The Kelvon device settings file: the section of the line in use with its keys in order, no
// password, the address never read, a round trip that changes nothing, and refused imports.
#include "KelvonTestSupport.h"

#include "ScriptedPrompt.h"

#include "platform/MemIniFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace KelvonTest;

namespace {

// An unreadable file comes back as an empty array, so two files that are both missing would
// compare equal.
QByteArray KelvonReadFile(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The old content is dropped on opening, which lets a test write the same name twice and have only
// the second text in the file.
bool KelvonWriteFile(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

// Every field gets a value made from its key; the password and the dates as a meter holds them.
void FillKelvonImage(TKelvonSettings &S)
{
    const TSettingsFieldTable &Table = S.FieldTable();
    for (int I = 0; I < Table.Count(); ++I) {
        const TSettingsFieldInfo &Field = Table.Fields().at(I);
        switch (Field.Type) {
        // A text made from its own key shows up if two fields are swapped: Baudrate, for example,
        // becomes "sBaudrate".
        case TSettingsFieldType::String: S.SetValue(I, QStringLiteral("s") + Field.Key); break;
        // The key's length modulo 4 keeps integers within 0 to 3. "RO1Output" has 9 characters and
        // so gets 1.
        case TSettingsFieldType::Integer: S.SetValue(I, qint32(Field.Key.size() % 4)); break;
        case TSettingsFieldType::Boolean: S.SetValue(I, true); break;
        // Dates and times are left alone here and set by name below.
        default: break;
        }
    }
    // These lines must follow the loop, which has already put generated texts into the string
    // fields. The tests look for exactly 4321 and 17 in the exported file.
    S.SetStr(u"Password", QStringLiteral("4321"));
    S.SetStr(u"Address", QStringLiteral("17"));
    // The value has commas, colons and spaces in it, so it also checks that such a text stays
    // whole on one line of the file.
    S.SetStr(u"LoggingDestSet", QStringLiteral("0200: Voltage,0300: E_imp"));
    S.SetDate(u"LogStartTime.Date", DateTime::EncodeDate(2024, 1, 1));
    S.SetTime(u"LogStartTime.Time", DateTime::EncodeTime(6, 30, 0));
    S.SetDate(u"LogEndTime.Date", DateTime::EncodeDate(2024, 12, 31));
    S.SetTime(u"LogEndTime.Time", DateTime::EncodeTime(23, 59, 0));
    S.SetTime(u"LogScheduling.Time", DateTime::EncodeTime(12, 15, 0));
}

// The expected keys in file order, 19 of them. Password is left out on purpose, as the export must
// not write it.
const char *const KelvonAKeyOrder[] = {
    "Address", "Baudrate", "Imax", "Umax", "VSensorInput", "VSensorOutput", "RO1Output",
    "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime", "AOObject", "HighLimit", "LowLimit",
    "BacklightTime", "AlarmItems", "AlarmOperator", "AlarmSetpoint", "AlarmDelay", "AlarmOutput"};

// The 42 keys of the other line, again in file order and without Password. The start and end of
// logging each take two keys, one for the date and one for the time.
const char *const KelvonBKeyOrder[] = {
    "Address", "Baudrate", "Parity", "VMaxInput", "VSensorType", "IMaxInput", "IDividerOutput",
    "ISensorType", "RO1Output", "RO1MomentaryOnTime", "RO2Output", "RO2MomentaryOnTime",
    "RO1AlarmVar", "RO1AlarmOperator", "RO1AlarmSetpoint", "RO1AlarmDelay", "RO2AlarmVar",
    "RO2AlarmOperator", "RO2AlarmSetpoint", "RO2AlarmDelay", "DI1Type", "DI2Type", "AO1Channel",
    "AO1HLOpt", "AO1HighLimit", "AO1LLOpt", "AO1LowLimit", "AO2Channel", "AO2HLOpt",
    "AO2HighLimit", "AO2LLOpt", "AO2LowLimit", "BacklightTime", "DataLogEnabled",
    "LoggingDestSet", "LoggingMode", "LoggingInterval", "LogStartTime.Date", "LogStartTime.Time",
    "LogEndTime.Date", "LogEndTime.Time", "LogScheduling.Time"};

// The parameter is the model number, kmA or kmB, so each test runs once for each line and picks
// its section and expected keys from it.
class KelvonSettingsFileTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // A fixed locale keeps the decimal point and the date texts from depending on the machine.
        // TearDown sets the C locale and not the one found here.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString File(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    QString Section() const { return GetParam() == kmA ? "Kelvon A" : "Kelvon B"; }

    QTemporaryDir Dir;
    Link Serial{false, false};
};

}  // namespace

TEST_P(KelvonSettingsFileTest, ExportWritesTheLineSectionInOrderWithoutThePassword)
{
    auto Form = NewForm(GetParam(), &Serial);
    FillKelvonImage(Form->Settings);
    const QString Name = File("meter.pmt");
    // The file starts with a foreign section and with a password in the line's own section: the
    // first has to stay and the second has to go.
    ASSERT_TRUE(KelvonWriteFile(Name, "[Other]\nKey=1\n[" + Section().toLatin1()
                                          + "]\nPassword=9999\n"));
    Form->ExportSettings(Name, false);

    // Only "\n" splits the text, so a "\r" would stay at the end of a line and the exact matches
    // below would fail.
    const QStringList Lines = QString::fromLatin1(KelvonReadFile(Name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int Head = Lines.indexOf(QLatin1Char('[') + Section() + QLatin1Char(']'));
    // A missing section gives -1, and the loop below would then start at the top of the file, so
    // the test stops here.
    ASSERT_GE(Head, 0);
    EXPECT_TRUE(Lines.contains(QStringLiteral("[Other]")));
    QStringList Keys;
    // The keys are collected up to the next section header or the end of the file, taking the text
    // before the first "=" of each line.
    for (int I = Head + 1; I < Lines.size() && !Lines.at(I).startsWith(QLatin1Char('[')); ++I)
        Keys << Lines.at(I).section(QLatin1Char('='), 0, 0);
    QStringList Expected;
    if (GetParam() == kmA)
        for (const char *Key : KelvonAKeyOrder) Expected << QLatin1String(Key);
    else
        for (const char *Key : KelvonBKeyOrder) Expected << QLatin1String(Key);
    EXPECT_EQ(Keys, Expected);
    EXPECT_EQ(Keys.size(), GetParam() == kmA ? 19 : 42);
    // The whole file is searched, so neither the image's password nor the old Password line may be
    // left in any section.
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
    // The import does not read the address, so it is set to 17 beforehand. Otherwise the second
    // export would carry a different address from the first.
    Other->Settings.SetStr(u"Address", QStringLiteral("17"));
    Other->Settings.SetStr(u"Password", QStringLiteral("4321"));
    ASSERT_TRUE(Other->ImportSettings(First));
    Other->ExportSettings(Second, false);
    EXPECT_EQ(KelvonReadFile(Second), KelvonReadFile(First));
    // Every field of the line came back; the address is the window's own.
    auto Again = NewForm(GetParam(), &Serial);
    // An address that differs from the file's 17 shows that the import leaves it alone. It is then
    // set to 17 so that the comparison by key below can include the address.
    Again->Settings.SetStr(u"Address", QStringLiteral("3"));
    ASSERT_TRUE(Again->ImportSettings(First));
    EXPECT_EQ(Again->Settings.Str(u"Address"), "3");
    Again->Settings.SetStr(u"Address", QStringLiteral("17"));
    Again->Settings.SetStr(u"Password", QStringLiteral("4321"));
    const TSettingsFileSection Layout = TFormKelvonForm::KelvonFileSection(GetParam());
    // The layout's own key list drives the comparison, so a key added to the section is checked
    // here without a change to the test.
    for (const QString &Key : Layout.Keys) {
        SCOPED_TRACE(Key.toStdString());
        const int I = Again->Settings.IndexOf(Key);
        EXPECT_EQ(Again->Settings.Value(I), Form->Settings.Value(I));
    }
}

TEST_P(KelvonSettingsFileTest, APasswordIsReadOnlyWhereTheSectionHasOne)
{
    const QString Name = File("password.pmt");
    // The section has no password, so the window keeps its 1111. A password is the exception here,
    // as other absent keys fall back to their defaults.
    ASSERT_TRUE(KelvonWriteFile(Name, "[" + Section().toLatin1() + "]\nBaudrate=9600\n"));
    auto Form = NewForm(GetParam(), &Serial);
    Form->Settings.SetStr(u"Password", QStringLiteral("1111"));
    ASSERT_TRUE(Form->ImportSettings(Name));
    EXPECT_EQ(Form->Settings.Str(u"Password"), "1111");
    EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "9600");
    // This replaces the file, so Baudrate is no longer in it. A section holding nothing but a
    // password is still accepted for this device.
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
    // Each line is given the other line's section, which shows that the import looks for its own
    // section by name and does not take a similar one.
    const QByteArray OtherSection = GetParam() == kmA ? "[Kelvon B]\nBaudrate=9600\n"
                                                      : "[Kelvon A]\nBaudrate=9600\n";
    ASSERT_TRUE(KelvonWriteFile(Name, OtherSection));
    auto Form = NewForm(GetParam(), &Serial);
    FillKelvonImage(Form->Settings);
    const TKelvonSettings Before = Form->Settings;
    ScriptedPrompt Prompts;
    // One answer is scripted for each of the two refusals. The prompts are then checked in the
    // same order: the missing section first, the missing file second.
    Prompts.reply(PromptOK).reply(PromptOK);
    EXPECT_FALSE(Form->ImportSettings(Name));
    EXPECT_FALSE(Form->ImportSettings(File("missing.pmt")));
    EXPECT_TRUE(Form->Settings == Before);
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(0).caption, "Error");
    EXPECT_TRUE(Prompts.asked().at(0).text.contains(QLatin1Char('[') + Section() + QLatin1Char(']')));
    EXPECT_TRUE(Prompts.asked().at(1).text.contains(QLatin1String("does not exist")));
}

TEST_P(KelvonSettingsFileTest, UnreadableValuesTakeTheirDefaults)
{
    const QString Name = File("odd.pmt");
    // The same text serves both lines. RO1Output is the only one of these keys in the Kelvon A
    // section, so the others are checked for Kelvon B alone.
    ASSERT_TRUE(KelvonWriteFile(Name, "[" + Section().toLatin1()
                                          + "]\nRO1Output=x\nLogStartTime.Date=x\nDataLogEnabled=x\n"));
    auto Form = NewForm(GetParam(), &Serial);
    // The field starts at 2, so the 0 found afterwards must come from the import and not from a
    // fresh window.
    Form->Settings.SetInt(u"RO1Output", 2);
    ASSERT_TRUE(Form->ImportSettings(Name));
    EXPECT_EQ(Form->Settings.Int(u"RO1Output"), 0);
    if (GetParam() == kmB) {
        // An unreadable date takes the field's own default, which is not zero. LogEndTime.Time is
        // not in the file at all and gets its default in the same way.
        EXPECT_EQ(Form->Settings.Date(u"LogStartTime.Date"), 36526.0);
        EXPECT_EQ(Form->Settings.Time(u"LogEndTime.Time"), 0.0);
        EXPECT_FALSE(Form->Settings.Bool(u"DataLogEnabled"));
    }
}

// The casts match the fixture's int parameter. The lambda gives each instance a readable name,
// which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Lines, KelvonSettingsFileTest, ::testing::Values(int(kmA), int(kmB)),
                         [](const auto &Info) { return Info.param == kmA ? "KelvonA" : "KelvonB"; });
