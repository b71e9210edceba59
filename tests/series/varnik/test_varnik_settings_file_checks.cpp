// Device settings files the import refuses before it changes anything: a file of the other
// model section, and values the settings writers would refuse; and decimal numbers written
// with either decimal separator.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
#include "platform/MemIniFile.h"
#include "series/varnik/VarnikRegisterEncoder.h"

#include "shell/settingsfile/SettingsFileSections.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace VarnikTest;

namespace {

// The regional forms of a test, put back afterwards.
class TLocaleScope
{
public:
    explicit TLocaleScope(const QLocale &Locale) { QLocale::setDefault(Locale); }
    ~TLocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

const QLocale CommaLocale(QLocale::German, QLocale::Germany);
const QLocale PointLocale(QLocale::English, QLocale::UnitedStates);

class VarnikSettingsFileChecks : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    Link Serial{false, true};

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    std::unique_ptr<TFormVarnikForm> Form(int Model = imA)
    {
        return NewForm(Model, QStringLiteral("3.01"), &Serial);
    }
    // A window of Model whose image every writer and every page's list and range accept, its file
    // exported to Name.
    std::unique_ptr<TFormVarnikForm> Exported(int Model, const char *Name)
    {
        auto F = Form(Model);
        FillValidImage(F->Settings);
        PutInPageRanges(F->Settings);
        F->Settings.SetStr(u"PT1", QStringLiteral("400"));
        F->ExportSettings(Path(Name), false);
        return F;
    }
    // Imports Name into Form, which must refuse it with one error box and keep its image; the
    // box's text.
    static QString Refusal(TFormVarnikForm &Form, const QString &Name)
    {
        const TVarnikSettings Before = Form.Settings;
        const QStringList Lists = Form.DataLogRegisterLists[0];
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK);
        EXPECT_FALSE(Form.ImportSettings(Name));
        EXPECT_TRUE(Form.Settings == Before);
        EXPECT_EQ(Form.DataLogRegisterLists[0], Lists);
        if (Prompts.asked().size() != 1) {
            ADD_FAILURE() << Prompts.texts().join(" | ").toStdString();
            return QString();
        }
        EXPECT_EQ(Prompts.asked().first().caption, "Error");
        return Prompts.asked().first().text;
    }
};

// A window of one model with distinct decimal texts in the number fields the writers scale, and
// in the ratio and offset floats, written with Point.
void FillDecimals(TVarnikSettings &S, const QString &Point)
{
    FillValidImage(S);
    PutInPageRanges(S);
    S.SetStr(u"PT1", QStringLiteral("400") + Point + QStringLiteral("5"));
    S.SetStr(u"PT2", QStringLiteral("100") + Point + QStringLiteral("0"));
    S.SetStr(u"RatedIWave", QStringLiteral("4") + Point + QStringLiteral("25"));
    S.SetStr(u"AlarmRule1TargetValue", QStringLiteral("49") + Point + QStringLiteral("95"));
    S.SetStr(u"M21_AO1InputPoint2", QStringLiteral("0") + Point + QStringLiteral("5"));
    S.SetStr(u"M21_AO1OutputPoint3", QStringLiteral("12") + Point + QStringLiteral("8"));
    S.SetFloat(u"DI111_Ratio", 0.25);
    S.SetFloat(u"AI311_Offset", -4.5);
    // Dates follow the regional order of day and month, which no file records: dates whose day
    // and month agree read the same everywhere.
    for (int I = 0; I < VarnikFieldCount(); ++I)
        if (VarnikSettingsFields().at(I).Type == TVarnikFieldType::Date)
            S.SetValue(I, DateTime::EncodeDate(2024, 3, 3));
}

}  // namespace

// Every file holds [VarnikA] for its data logs: a plain Varnik file taken by a model A, B or C
// would blank every General, I/O, alarm and module field and still report success.
TEST_F(VarnikSettingsFileChecks, APlainVarnikFileIsRefusedByTheOtherModels)
{
    Exported(imBase, "plain.pmt");
    const struct
    {
        int Model;
        const char *Name;
    } Models[] = {{imA, "Varnik A"}, {imB, "Varnik B"}, {imC, "Varnik C"}};
    for (const auto &M : Models) {
        SCOPED_TRACE(M.Name);
        auto G = Form(M.Model);
        FillValidImage(G->Settings);
        G->Settings.SetStr(u"CT1", QStringLiteral("77"));
        EXPECT_EQ(Refusal(*G, Path("plain.pmt")),
                  QStringLiteral("The device settings file \"%1\" holds the settings of a Varnik "
                                 "meter, not of a %2 meter.")
                      .arg(Path("plain.pmt"), QLatin1String(M.Name)));
    }
    // Each model still takes its own files.
    Exported(imA, "a.pmt");
    auto Plain = Form(imBase);
    EXPECT_TRUE(Plain->ImportSettings(Path("plain.pmt")));
    auto C = Form(imC);
    EXPECT_TRUE(C->ImportSettings(Path("a.pmt")));
}

// A value that would fail only at "Import and Update" fails the import, named by its key.
TEST_F(VarnikSettingsFileChecks, AValueTheWritersWouldRefuseRefusesTheFile)
{
    struct TCase
    {
        const char *Section, *Key, *Value, *Problem;
    };
    const TCase Cases[] = {
        {"VarnikA", "Baudrate", "1234567", "Baudrate: '1234567' is out of range (0..65535)"},
        {"VarnikA", "CT1", "five", "CT1: 'five' is not a valid number"},
        {"VarnikA", "PT1", "4OO", "PT1: '4OO' is not a valid number"},
        {"VarnikA", "M11_DI1Type", "2", "M11_DI1Type: '2' is out of range (0..1)"},
        {"VarnikA", "MNet_IPAddr", "10.0.0.300", "MNet_IPAddr: '     10.0.0.300' is not a valid IP address"},
        {"VarnikA", "MNet2_MailFrom", "a-sender-address-far-too-long-for-the-meter",
         "MNet2_MailFrom: 'a-sender-address-far-too-long-for-the-meter' is longer than 30 characters"},
        {"VarnikA", "Log2_DataLogSet", "4000: Frequency;Volts AN;",
         "Log2_DataLogSet: 'Volts AN' is not a data-log register entry (no hex address)"},
        {"VarnikA", "Log1_Sectors", "300", "Log1_Sectors: '300' is out of range (0..255)"},
        {"VarnikA", "Log1_ScheduledHour", "30", "Log1_ScheduledHour: '30' is out of range (0..23)"},
        {"VarnikA", "Log1_ScheduledHour", "70000", "Log1_ScheduledHour: '70000' is out of range (0..23)"},
        {"VarnikA", "Log2_ScheduledMinute", "60", "Log2_ScheduledMinute: '60' is out of range (0..59)"},
        {"VarnikB", "TimeZone3", "xx-01 01", "TimeZone3: "},
        {"Tesmo C", "HolidayCode7", "256", "HolidayCode7: '256' is out of range (0..255)"},
        {"VarnikC", "RatedUWave", "-1", "RatedUWave: '-1' is out of range (0..65535)"},
        {"VarnikC", "RatedUWave", "65536", "RatedUWave: '65536' is out of range (0..65535)"},
        {"VarnikA", "VoltageWiring", "-2", "VoltageWiring: '-2' is out of range (0..65535)"},
        {"VarnikA", "VoltageWiring", "abc", "VoltageWiring: 'abc' is not a valid integer value"},
        {"VarnikA", "BacklightTime", "65536", "BacklightTime: '65536' is out of range (0..65535)"},
        {"VarnikA", "BacklightTime", "5,0", "BacklightTime: '5,0' is not a valid integer value"},
        {"VarnikA", "Baudrate", "65536", "Baudrate: '65536' is out of range (0..65535)"},
        {"VarnikA", "AlarmRule3Items", "65536", "AlarmRule3Items: "},
        {"VarnikB", "DSTStartHour1", "65536", "DSTStartHour1: '65536' is out of range (0..65535)"},
        {"VarnikB", "DSTEndHour2", "-1", "DSTEndHour2: '-1' is out of range (0..65535)"},
        {"VarnikA", "Address2", "65536", "Address2: '65536' is out of range (1..247)"},
        {"VarnikA", "Log1_Registers", "3", "Log1_Registers: '3' is not the 0 registers Log1_DataLogSet holds"},
        {"VarnikA", "AlarmRule3TargetValue", "nan", "AlarmRule3TargetValue: "},
        {"VarnikA", "AlarmRule3Enabled", "x", "AlarmRule3Enabled: 'x' is not a valid integer value"},
        {"VarnikA", "AlarmRule3TargetValue", "high", "AlarmRule3TargetValue: 'high' is not a valid number"},
        {"VarnikA", "PT1", "1.000,5", "PT1: '1.000,5' is not a valid number"},
        {"VarnikA", "Log1_StartDate", "31/31/2024", "Log1_StartDate: '31/31/2024' is not a date"},
        {"VarnikA", "Log1_StartTime", "25:00:00", "Log1_StartTime: '25:00:00' is not a time of day"},
        {"Varnik_PulseInput", "DI111_Ratio", "1.000,5", "DI111_Ratio: '1.000,5' is not a valid number"},
    };
    Exported(imA, "good.pmt");
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Key);
        QFile::remove(Path("bad.pmt"));
        QFile::copy(Path("good.pmt"), Path("bad.pmt"));
        TMemIniFile Ini(Path("bad.pmt"));
        Ini.WriteString(QLatin1String(Case.Section), QLatin1String(Case.Key), QLatin1String(Case.Value));
        ASSERT_TRUE(Ini.UpdateFile());
        auto G = Form();
        FillValidImage(G->Settings);
        G->Settings.SetStr(u"Log1_DataLogSet", QStringLiteral("4000: Frequency;"));
        G->LoadDataLogRegisterLists();
        const QString Text = Refusal(*G, Path("bad.pmt"));
        const QString Head = QStringLiteral("The device settings file \"%1\" was not loaded: ")
                                 .arg(Path("bad.pmt"));
        EXPECT_TRUE(Text.startsWith(Head + QLatin1String(Case.Problem))) << Text.toStdString();
    }
}

// The first key a numbered limit names ("%1" its first number, "%2" 1).
QString FirstKeyOf(const TFieldLimit &Limit)
{
    QString Key = QString::fromLatin1(Limit.Key);
    if (Key.contains(QLatin1String("%1")))
        Key = Key.arg(Limit.From);
    if (Key.contains(QLatin1String("%1")))
        Key = Key.arg(1);
    return Key;
}

// A key has one range in every refusal, walked over the first key of every number limit that
// the files of the widest models hold.
TEST_F(VarnikSettingsFileChecks, EveryNumberKeyNamesOneRangeInItsRefusals)
{
    for (const int Model : {imB, imC}) {
        Exported(Model, "good.pmt");
        const TMemIniFile Good(Path("good.pmt"));
        QStringList Sections;
        Good.ReadSections(Sections);
        int Walked = 0;
        for (const TFieldLimit &Limit : TVarnikSettingsFile::VarnikFileLimits()) {
            const QString Key = FirstKeyOf(Limit);
            for (const QString &Section : Sections) {
                if (!Good.ValueExists(Section, Key))
                    continue;
                ++Walked;
                ExpectOneRangeInRefusals(Path("good.pmt"), Path("bad.pmt"), Section, Key, Limit,
                                         [&] { return Form(Model); });
                break;
            }
        }
        EXPECT_GT(Walked, 0);
    }
}

// Texts left empty are what a window that never read its meter exports: each reads as its key's
// default; keys a file lacks take their type's. Neither refuses a file.
TEST_F(VarnikSettingsFileChecks, EmptyAndMissingValuesAreNoReasonToRefuse)
{
    auto Fresh = Form();
    Fresh->ExportSettings(Path("fresh.pmt"), false);
    auto G = Form();
    FillValidImage(G->Settings);
    EXPECT_TRUE(G->ImportSettings(Path("fresh.pmt")));
    EXPECT_EQ(G->Settings.Str(u"Baudrate"), "9600");
    EXPECT_EQ(G->Settings.Str(u"CT1"), "0");

    QFile File(Path("few.pmt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[VarnikA]\r\nCT1=5\r\nLog1_Registers=2\r\nLog1_DataLogSet=4000: Frequency;\r\n");
    File.close();
    auto H = Form();
    EXPECT_TRUE(H->ImportSettings(Path("few.pmt")));
    EXPECT_EQ(H->Settings.Str(u"CT1"), "5");
    EXPECT_EQ(H->DataLogRegisterLists[0], QStringList{"4000: Frequency"});
}

// A file saved on a computer with a decimal comma loads on one with a decimal point, and the
// reverse, into the same image as if typed there: the writers then send it.
TEST_F(VarnikSettingsFileChecks, DecimalNumbersLoadWhateverSeparatorTheWriterUsed)
{
    const struct
    {
        const char *Name;
        QLocale From, To;
    } Ways[] = {{"comma to point", CommaLocale, PointLocale},
                {"point to comma", PointLocale, CommaLocale}};
    for (const auto &Way : Ways) {
        SCOPED_TRACE(Way.Name);
        {
            const TLocaleScope Writing(Way.From);
            auto F = Form();
            FillDecimals(F->Settings, Way.From.decimalPoint());
            F->ExportSettings(Path("decimals.pmt"), false);
        }
        const TLocaleScope Reading(Way.To);
        auto Expected = Form();
        FillDecimals(Expected->Settings, Way.To.decimalPoint());
        auto G = Form();
        ASSERT_TRUE(G->ImportSettings(Path("decimals.pmt")));
        for (int I = 0; I < VarnikFieldCount(); ++I) {
            const QString &Key = VarnikSettingsFields().at(I).Key;
            if (TVarnikRegisterEncoder::IsSecret(Key) || Key == QLatin1String("Address"))
                continue;   // not in the file, or never read from it
            EXPECT_EQ(G->Settings.Value(I), Expected->Settings.Value(I)) << Key.toStdString();
        }
        // The writers take the numbers as they are now.
        TVarnikRegisterEncoder Encoder(G->Settings, *G);
        EXPECT_EQ(Encoder.Scaled(QStringLiteral("PT1"), 10, 0xFFFFFFFFu), 4005u);
        EXPECT_EQ(Encoder.Scaled(QStringLiteral("RatedIWave"), 1000, 0xFFFF), 4250u);
    }
}

// Every key the file holds is checked: an Integer or number text without a limit is a fault of
// the table, and no text that is no number a meter holds gets through.
TEST_F(VarnikSettingsFileChecks, EveryKeyOfTheFileHasALimit)
{
    Exported(imA, "good.pmt");
    const QStringList Sections = {QStringLiteral("VarnikA"), QStringLiteral("VarnikB"),
                                  QStringLiteral("Tesmo C"), QStringLiteral("VarnikC"),
                                  QStringLiteral("Varnik_PulseInput"),
                                  QStringLiteral("Varnik_AnalogInput")};
    for (const QString &Section : Sections) {
        SCOPED_TRACE(Section.toStdString());
        ExpectEveryKeyLimited(Path("good.pmt"), Path("bad.pmt"), Section,
                              TVarnikSettingsFile::VarnikFileLimits(), [&] { return Form(); });
    }
}

// A meter never configured holds 0 as its channel-2 address; its file, taken by a sister
// window, would make Send All refuse every group ("Invalid device address"). The import refuses
// it instead, naming the key and the addresses channel 2 takes.
TEST_F(VarnikSettingsFileChecks, ANeverConfiguredMetersFileIsRefusedByItsSister)
{
    for (const int Model : {imBase, imC}) {
        SCOPED_TRACE(Model);
        {
            auto Source = Form(Model);
            FillValidImage(Source->Settings);
            PutInPageRanges(Source->Settings);
            Source->Settings.SetStr(u"Address2", QStringLiteral("0"));
            Source->ExportSettings(Path("blank.pmt"), false);
        }
        auto Sister = Form(Model);
        FillValidImage(Sister->Settings);
        PutInPageRanges(Sister->Settings);
        EXPECT_TRUE(Refusal(*Sister, Path("blank.pmt"))
                        .endsWith(QStringLiteral("was not loaded: Address2: '0' is out of range (1..247)")));
    }
}

// Values a line of the file cannot carry as a number: an exact key gives a number key nothing
// (blanks would stand where an empty value takes its default), a NUL gives an address nothing
// (no meter's text holds one), and no text is longer than a setting holds.
TEST_F(VarnikSettingsFileChecks, ExactKeysAndLongTextsGiveNothingBeyondTheirForm)
{
    Exported(imA, "good.pmt");
    const struct
    {
        const char *Key, *Value, *ExactValue, *Problem;
    } Refused[] = {
        {"MNet_IPAddr", "10.0.0.1?", "10.0.0.1%00", "10.0.0.1?' is not a valid IP address"},
        {"DI111_Name", nullptr, nullptr, "DI111_Name: a text of 1048576 characters is longer than any "
                                         "setting holds (at most 4096)"},
    };
    for (const auto &Case : Refused) {
        SCOPED_TRACE(Case.Key);
        QFile::remove(Path("bad.pmt"));
        QFile::copy(Path("good.pmt"), Path("bad.pmt"));
        TMemIniFile Ini(Path("bad.pmt"));
        const QString Section = QLatin1String(Case.Key).startsWith(QLatin1String("DI"))
                                    ? QStringLiteral("Varnik_PulseInput") : QStringLiteral("VarnikA");
        Ini.WriteString(Section, QLatin1String(Case.Key),
                        Case.Value ? QLatin1String(Case.Value) : QString(1 << 20, QLatin1Char('x')));
        if (Case.ExactValue)
            Ini.WriteString(Section, QLatin1String(Case.Key) + QStringLiteral("_Exact"),
                            QLatin1String(Case.ExactValue));
        ASSERT_TRUE(Ini.UpdateFile());
        auto G = Form();
        FillValidImage(G->Settings);
        const QString Text = Refusal(*G, Path("bad.pmt"));
        EXPECT_TRUE(Text.endsWith(QLatin1String(Case.Problem))) << Text.toStdString();
    }
    // An exact key beside a number key is passed over: the number stands as the line has it, and
    // a line left empty takes the key's default.
    QFile::remove(Path("bad.pmt"));
    QFile::copy(Path("good.pmt"), Path("bad.pmt"));
    {
        TMemIniFile Ini(Path("bad.pmt"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("CT1"), QStringLiteral("5"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("CT1_Exact"), QStringLiteral("%205%0A"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Baudrate"), QString());
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Baudrate_Exact"), QStringLiteral("%20"));
        ASSERT_TRUE(Ini.UpdateFile());
    }
    auto G = Form();
    FillValidImage(G->Settings);
    ScriptedPrompt Prompts;
    ASSERT_TRUE(G->ImportSettings(Path("bad.pmt"))) << Prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(G->Settings.Str(u"CT1"), QStringLiteral("5"));
    EXPECT_EQ(G->Settings.Str(u"Baudrate"), QStringLiteral("9600"));
}

// A data-log register list goes to the meter with the register count before it: a list longer
// than a record holds, or a count other than the list's, is refused at the import, not at Send
// All with "Too many Data Log Parameters!" or "The value of Registers is wrong".
TEST_F(VarnikSettingsFileChecks, ADataLogListIsTakenOnlyAsItsWriterSendsIt)
{
    QStringList Long;
    for (int I = 0; I < 115; ++I)
        Long << QStringLiteral("4000: Frequency");
    const struct
    {
        QString List, Registers, Problem;
    } Cases[] = {
        {Long.join(QLatin1Char(';')), QStringLiteral("115"),
         QStringLiteral("registers, more than a record holds (0..114)")},
        {QStringLiteral("4000: Frequency;4002: Volts"), QStringLiteral("1"),
         QStringLiteral("registers Log1_DataLogSet holds")},
    };
    Exported(imA, "good.pmt");
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Problem.toStdString());
        QFile::remove(Path("bad.pmt"));
        QFile::copy(Path("good.pmt"), Path("bad.pmt"));
        TMemIniFile Ini(Path("bad.pmt"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Log1_DataLogSet"), Case.List);
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Log1_Registers"), Case.Registers);
        ASSERT_TRUE(Ini.UpdateFile());
        auto G = Form();
        FillValidImage(G->Settings);
        const QString Text = Refusal(*G, Path("bad.pmt"));
        EXPECT_TRUE(Text.endsWith(Case.Problem)) << Text.toStdString();
        EXPECT_TRUE(Text.contains(Case.Registers == QLatin1String("1")
                                      ? QStringLiteral("Log1_Registers: '1' is not the ")
                                      : QStringLiteral("Log1_DataLogSet: the list holds ")))
            << Text.toStdString();
    }
}

// The files no import reads: a device, a pipe that would wait for ever, a file larger than any
// settings file; each is refused at once, saying why, and the window keeps its settings.
TEST_F(VarnikSettingsFileChecks, AFileIsLookedAtBeforeItIsRead)
{
    const QString Fifo = Path("fifo.pmt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    const QString Huge = Path("huge.pmt");
    {
        QFile File(Huge);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        ASSERT_TRUE(File.resize(qint64(4) * 1024 * 1024 * 1024));
    }
    const struct
    {
        QString File, Why;
    } Cases[] = {
        {QStringLiteral("/dev/zero"), QStringLiteral("it is not a regular file (a device or a pipe)")},
        {Fifo, QStringLiteral("it is not a regular file (a device or a pipe)")},
        {Huge, QStringLiteral("it is larger than 16 MB, more than a settings file ever holds")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.File.toStdString());
        auto G = Form();
        FillValidImage(G->Settings);
        EXPECT_EQ(Refusal(*G, Case.File),
                  QStringLiteral("The device settings file \"%1\" cannot be read: %2").arg(Case.File, Case.Why));
    }
}

// A file cut short is taken (the keys past the cut take their defaults), and the import says
// how many keys it lacked and which.
TEST_F(VarnikSettingsFileChecks, AFileCutShortIsTold)
{
    Exported(imA, "good.pmt");
    QFile Good(Path("good.pmt"));
    ASSERT_TRUE(Good.open(QIODevice::ReadOnly));
    QByteArray Bytes = Good.readAll();
    Bytes.truncate(Bytes.lastIndexOf('\n', Bytes.size() / 2) + 1);
    QFile Cut(Path("cut.pmt"));
    ASSERT_TRUE(Cut.open(QIODevice::WriteOnly));
    Cut.write(Bytes);
    Cut.close();
    const TMemIniFile CutIni(Path("cut.pmt"));
    const TMemIniFile GoodIni(Path("good.pmt"));
    QStringList Sections, Lacked;
    GoodIni.ReadSections(Sections);
    for (const QString &Section : Sections) {
        QStringList Keys;
        GoodIni.ReadSection(Section, Keys);
        for (const QString &Key : Keys)
            if (!CutIni.ValueExists(Section, Key) && !Key.endsWith(QLatin1String("_Exact")))
                Lacked << Key;
    }
    ASSERT_FALSE(Lacked.isEmpty());
    auto G = Form();
    FillValidImage(G->Settings);
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    QStringList Missing;
    ASSERT_TRUE(G->ImportSettings(Path("cut.pmt"), &Missing));
    EXPECT_EQ(Missing, Lacked);
    EXPECT_EQ(SettingsFileSections::MissingKeysText(Missing),
              QStringLiteral("%1 settings were not in the file and took their defaults: %2, ...")
                  .arg(Lacked.size())
                  .arg(Lacked.mid(0, 5).join(QStringLiteral(", "))));
    // The whole file lacks none.
    ASSERT_TRUE(G->ImportSettings(Path("good.pmt"), &Missing));
    EXPECT_EQ(Missing, QStringList());
}

// A window's own file holds what its meter sent, codes beyond a page's lists included; a number
// text in it that is no number, or lies beyond any meter's word, takes its default and is told.
TEST_F(VarnikSettingsFileChecks, AnOwnFilesNumberThatIsNoNumberTakesItsDefaultAndIsTold)
{
    Exported(imA, "own.pmt");
    {
        TMemIniFile Ini(Path("own.pmt"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("PT1"), QStringLiteral("abc"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Baudrate"), QStringLiteral("65536"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("Address2"), QStringLiteral("0"));
        Ini.WriteString(QStringLiteral("VarnikA"), QStringLiteral("CT1"), QStringLiteral("65535"));
        ASSERT_TRUE(Ini.UpdateFile());
    }
    auto G = Form();
    ScriptedPrompt Prompts;
    const TSettingsImport Start = G->ImportOwnSettings(Path("own.pmt"));
    ASSERT_TRUE(Start.Loaded);
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_EQ(Start.Defaulted,
              QStringList({"Baudrate: '65536' is out of range (0..65535); 9600 was taken",
                           "PT1: 'abc' is not a valid number; 0 was taken"}));
    EXPECT_EQ(G->Settings.Str(u"PT1"), QStringLiteral("0"));
    EXPECT_EQ(G->Settings.Str(u"Baudrate"), QStringLiteral("9600"));
    // What a meter's word gives stays: a never-configured channel 2, a code beyond a page.
    EXPECT_EQ(G->Settings.Str(u"Address2"), QStringLiteral("0"));
    EXPECT_EQ(G->Settings.Str(u"CT1"), QStringLiteral("65535"));
}
