// Device settings files the import refuses before it changes anything: a file of the other
// model section, and values the settings writers would refuse; and decimal numbers written
// with either decimal separator.
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "SettingsFileCases.h"
#include "platform/MemIniFile.h"
#include "series/varnik/VarnikRegisterEncoder.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        {"VarnikA", "Address2", "65536", "Address2: '65536' is out of range (0..65535)"},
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
    File.write("[VarnikA]\r\nCT1=5\r\nLog1_DataLogSet=4000: Frequency;\r\n");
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
