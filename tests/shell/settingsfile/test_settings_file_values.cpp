// Values of the device settings files: what is written reads back in every locale, the C
// locale included; the forms an import takes (regional, ISO 8601, the earlier program's day
// numbers); and the values that refuse a file, named by their key.
#include "ScriptedPrompt.h"
#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "shell/settingsfile/SettingsFieldLimits.h"
#include "shell/settingsfile/SettingsFileSections.h"
#include "shell/settingsfile/SettingsFileValues.h"
#include "shell/settingsfile/SettingsImage.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

enum class TValuesGroup : int { Only };

const TSettingsFieldRow ValuesRows[] = {
    {"Name", TSettingsFieldType::String},     {"Wiring", TSettingsFieldType::Integer},
    {"Enabled", TSettingsFieldType::Boolean}, {"Start.Date", TSettingsFieldType::Date},
    {"Start.Time", TSettingsFieldType::Time}, {"End.Date", TSettingsFieldType::Date},
    {"End.Time", TSettingsFieldType::Time},   {"Baud", TSettingsFieldType::String},
    {"Light", TSettingsFieldType::String},
};

const TSettingsFieldTable &ValuesTable()
{
    static const TSettingsFieldTable Table = [] {
        TSettingsFieldTable B(1);
        B.Begin(TValuesGroup::Only);
        B.AddRows(ValuesRows);
        B.AddFloat(QStringLiteral("Ratio"), 1.0);
        B.End();
        return B;
    }();
    return Table;
}

const QVector<TSettingsFileSection> ValuesLayout = {
    {QStringLiteral("Values"),
     {"Name", "Wiring", "Enabled", "Start.Date", "Start.Time", "End.Date", "End.Time", "Baud",
      "Light", "Ratio"}}};

const TFieldLimit ValuesLimits[] = {
    {.Key = "Wiring", .Max = 2},
    {.Key = "Baud", .Choices = "1200 9600"},
    {.Key = "Light", .Max = 120},
};

class TValuesLocale
{
public:
    explicit TValuesLocale(const QLocale &Locale) : FSaved(QLocale()) { QLocale::setDefault(Locale); }
    ~TValuesLocale() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

const char *const ValuesLocales[] = {"C",     "en_US", "de_DE", "fr_FR", "zh_CN",
                                     "ko_KR", "ar_EG", "fi_FI", "ccp_BD"};

QLocale ValuesLocaleNamed(const char *Name)
{
    return QLatin1String(Name) == QLatin1String("C") ? QLocale::c() : QLocale(QLatin1String(Name));
}

// Days and times whose day and month, hours and 12-hour clock tell one another apart.
const TDateTime ValuesDates[] = {DateTime::EncodeDate(2024, 6, 1), DateTime::EncodeDate(1999, 12, 31),
                               DateTime::EncodeDate(2031, 2, 28), 0};
const TDateTime ValuesTimes[] = {0, DateTime::EncodeTime(0, 0, 1), DateTime::EncodeTime(12, 30, 0),
                               DateTime::EncodeTime(23, 59, 59), DateTime::EncodeTime(13, 4, 5)};

// Reads a file the user chose into Image, checked against Held.
bool UserImport(const TMemIniFile &Ini, TSettingsImage &Image, const TSettingsImage &Held)
{
    TSettingsImport Import;
    return SettingsFileSections::ReadChecked(Ini, Image, Held, ValuesLayout, ValuesLimits, nullptr,
                                             Import);
}

}  // namespace

TEST(SettingsFileValues, EveryDateAndTimeWrittenReadsBackInEveryLocale)
{
    for (const char *Name : ValuesLocales) {
        SCOPED_TRACE(Name);
        const TValuesLocale Locale(ValuesLocaleNamed(Name));
        for (TDateTime Date : ValuesDates) {
            TDateTime Back = -1;
            const QString Text = SettingsFileValues::DateText(Date);
            EXPECT_TRUE(SettingsFileValues::TryReadDate(Text, Back)) << Text.toStdString();
            EXPECT_EQ(Back, Date) << Text.toStdString();
        }
        for (TDateTime Time : ValuesTimes) {
            TDateTime Back = -1;
            const QString Text = SettingsFileValues::TimeText(Time);
            EXPECT_TRUE(SettingsFileValues::TryReadTime(Text, Back)) << Text.toStdString();
            EXPECT_DOUBLE_EQ(Back, Time) << Text.toStdString();
        }
    }
}

// One form in every locale, which no locale reads otherwise.
TEST(SettingsFileValues, DatesAndTimesAreWrittenInIso8601InEveryLocale)
{
    for (const char *Name : ValuesLocales) {
        SCOPED_TRACE(Name);
        const TValuesLocale Locale(ValuesLocaleNamed(Name));
        EXPECT_EQ(SettingsFileValues::DateText(DateTime::EncodeDate(2024, 6, 1)), "2024-06-01");
        EXPECT_EQ(SettingsFileValues::TimeText(DateTime::EncodeTime(13, 4, 5)), "13:04:05");
        EXPECT_EQ(SettingsFileValues::TimeText(0), "00:00:00");
    }
}

// Files written before in a locale whose form names the month or the half of the day read the
// same in every locale.
TEST(SettingsFileValues, TheCLocalesMonthNamesAndA12HourClockReadInEveryLocale)
{
    for (const char *Name : ValuesLocales) {
        SCOPED_TRACE(Name);
        const TValuesLocale Locale(ValuesLocaleNamed(Name));
        TDateTime Value = -1;
        EXPECT_TRUE(SettingsFileValues::TryReadDate(QStringLiteral("1 Jun 2024"), Value));
        EXPECT_EQ(Value, DateTime::EncodeDate(2024, 6, 1));
        EXPECT_TRUE(SettingsFileValues::TryReadTime(QStringLiteral("1:04:05 PM"), Value));
        EXPECT_DOUBLE_EQ(Value, DateTime::EncodeTime(13, 4, 5));
    }
}

TEST(SettingsFileValues, DatesAndTimesReadInEveryFormTheyWereWrittenIn)
{
    const TValuesLocale Locale(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        const char *Text;
        bool Date;
        bool Ok;
        TDateTime Value;
    } Cases[] = {
        {"01.06.2024", true, true, DateTime::EncodeDate(2024, 6, 1)},
        {"2024-06-01", true, true, DateTime::EncodeDate(2024, 6, 1)},
        {"46370", true, true, 46370},
        {"0", true, true, 0},
        {"2024-13-01", true, false, 0},
        {"46370.5", true, false, 0},
        {"1 Jun 2024", true, true, DateTime::EncodeDate(2024, 6, 1)},
        {"1 Jux 2024", true, false, 0},
        {"", true, false, 0},
        {"13:04:05", false, true, DateTime::EncodeTime(13, 4, 5)},
        {"12:30", false, true, DateTime::EncodeTime(12, 30, 0)},
        {"0.25", false, true, 0.25},
        {"0,75", false, true, 0.75},
        {"1", false, false, 0},
        {"25:00:00", false, false, 0},
        {"noon", false, false, 0},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TDateTime Value = -1;
        const QString Text = QLatin1String(Case.Text);
        const bool Ok = Case.Date ? SettingsFileValues::TryReadDate(Text, Value)
                                  : SettingsFileValues::TryReadTime(Text, Value);
        EXPECT_EQ(Ok, Case.Ok);
        if (Case.Ok) {
            EXPECT_DOUBLE_EQ(Value, Case.Value);
        }
    }
}

class SettingsFileImport : public ::testing::Test
{
protected:
    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    TSettingsImage Held{ValuesTable()};
    QTemporaryDir Dir;
};

const char *const ValuesPairLocales[] = {"C", "en_US", "en_GB", "de_DE", "fr_FR", "zh_CN", "ja_JP"};

// Written in one locale and read in another, every ordered pair: every date and time comes back
// as it was, and nothing is refused.
TEST_F(SettingsFileImport, ADateWrittenInOneLocaleReadsTheSameInEveryOther)
{
    TSettingsImage Written(ValuesTable());
    Written.SetDate(u"Start.Date", DateTime::EncodeDate(2025, 1, 2));
    Written.SetTime(u"Start.Time", DateTime::EncodeTime(13, 4, 5));
    Written.SetDate(u"End.Date", DateTime::EncodeDate(2024, 12, 31));
    Written.SetTime(u"End.Time", DateTime::EncodeTime(0, 0, 1));
    Written.SetFloat(u"Ratio", 0.25);
    Written.SetStr(u"Baud", QStringLiteral("9600"));
    Written.SetStr(u"Light", QStringLiteral("10"));
    for (const char *Writer : ValuesPairLocales) {
        QString FileName;
        {
            const TValuesLocale Locale(ValuesLocaleNamed(Writer));
            FileName = Dir.filePath(QStringLiteral("%1.pmt").arg(QLatin1String(Writer)));
            TMemIniFile Out(FileName);
            SettingsFileSections::Write(Out, Written, ValuesLayout);
            ASSERT_TRUE(Out.UpdateFile());
        }
        for (const char *Reader : ValuesPairLocales) {
            SCOPED_TRACE(std::string(Writer) + " -> " + Reader);
            const TValuesLocale Locale(ValuesLocaleNamed(Reader));
            TSettingsImage Read(ValuesTable());
            ASSERT_TRUE(UserImport(TMemIniFile(FileName), Read, Held));
            for (const char16_t *Key : {u"Start.Date", u"Start.Time", u"End.Date", u"End.Time"})
                EXPECT_EQ(Read.Value(Read.IndexOf(Key)), Written.Value(Written.IndexOf(Key)))
                    << QString::fromUtf16(Key).toStdString();
            EXPECT_TRUE(Read == Written);
        }
    }
}

// A date of a window's own file that reads in no form takes its default, told with its key,
// and the rest of the file is taken; any other import refuses the file.
TEST_F(SettingsFileImport, AnUnreadableDateOfAWindowsOwnFileTakesItsDefault)
{
    QFile File(Path("own.pmt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Values]\r\nWiring=2\r\nStart.Date=32.13.2024\r\nStart.Time=noon\r\n"
               "End.Date=2024-06-01\r\n");
    File.close();
    TSettingsImage Read(ValuesTable());
    Read.SetDate(u"Start.Date", DateTime::EncodeDate(2030, 1, 1));
    {
        TSettingsImport Own;
        Own.Own = true;
        ASSERT_TRUE(SettingsFileSections::ReadChecked(TMemIniFile(Path("own.pmt")), Read, Held,
                                                      ValuesLayout, ValuesLimits, nullptr, Own));
        ASSERT_EQ(Own.Defaulted.size(), 2);
        EXPECT_TRUE(Own.Defaulted.at(0).startsWith(
            QLatin1String("Start.Date: '32.13.2024' is not a date")));
        EXPECT_TRUE(Own.Defaulted.at(0).endsWith(QLatin1String("; 2000-01-01 was taken")));
        EXPECT_TRUE(Own.Defaulted.at(1).startsWith(QLatin1String("Start.Time: 'noon'")));
        EXPECT_TRUE(Own.Defaulted.at(1).endsWith(QLatin1String("; 00:00:00 was taken")));
    }
    EXPECT_EQ(Read.Date(u"Start.Date"), DateTime::EncodeDate(2000, 1, 1));
    EXPECT_EQ(Read.Time(u"Start.Time"), 0.0);
    EXPECT_EQ(Read.Date(u"End.Date"), DateTime::EncodeDate(2024, 6, 1));
    EXPECT_EQ(Read.Int(u"Wiring"), 2);
    TSettingsImage Other(ValuesTable());
    ScriptedPrompt Told;
    Told.reply(PromptOK);
    EXPECT_FALSE(UserImport(TMemIniFile(Path("own.pmt")), Other, Held));
    ASSERT_EQ(Told.asked().size(), 1);
}

// Each bad value refuses the file with its key and its value; the image read into is the
// caller's to throw away, and a value the window holds passes whatever its limit.
TEST_F(SettingsFileImport, ABadValueRefusesTheFileNamingItsKey)
{
    const TValuesLocale Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Held.SetInt(u"Wiring", 7);
    Held.SetStr(u"Light", QStringLiteral("500"));
    const struct
    {
        const char *Line, *Problem;
    } Cases[] = {
        {"Wiring=3", "Wiring: '3' is out of range (0..2)"},
        {"Wiring=x", "Wiring: 'x' is not a valid integer value"},
        {"Enabled=yes", "Enabled: 'yes' is not a valid integer value"},
        {"Ratio=1.000,5", "Ratio: '1.000,5' is not a valid number"},
        {"Baud=4800", "Baud: '4800' is not one of 1200, 9600"},
        {"Light=121", "Light: '121' is out of range (0..120)"},
        {"Light=12,5.0", "Light: '12,5.0' is not a valid number"},
        {"Start.Date=32/1/2024", "Start.Date: '32/1/2024' is not a date"},
        {"Start.Time=0.25.1", "Start.Time: '0.25.1' is not a time of day"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Line);
        QFile File(Path("bad.pmt"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(QByteArray("[Values]\r\n") + Case.Line + "\r\n");
        File.close();
        TSettingsImage Read(ValuesTable());
        try {
            SettingsFileSections::Read(TMemIniFile(Path("bad.pmt")), Read, ValuesLayout);
            SettingsFieldLimits::Check(Read, Held, ValuesLimits);
            ADD_FAILURE() << "not refused";
        } catch (const EConvertError &Error) {
            EXPECT_TRUE(Error.message().startsWith(QLatin1String(Case.Problem))) << Error.message().toStdString();
        }
    }
    // The window's own values, and a decimal written with the other separator, pass.
    QFile File(Path("held.pmt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Values]\r\nWiring=7\r\nLight=500\r\nRatio=0,5\r\nBaud=9600\r\n");
    File.close();
    TSettingsImage Read(ValuesTable());
    SettingsFileSections::Read(TMemIniFile(Path("held.pmt")), Read, ValuesLayout);
    SettingsFieldLimits::Check(Read, Held, ValuesLimits);
    EXPECT_EQ(Read.Int(u"Wiring"), 7);
    EXPECT_EQ(Read.Float(u"Ratio"), 0.5);
}

// An empty value reads as its key's default, as a missing one does, for every kind of key; a
// file with several bad values is refused naming every one.
TEST_F(SettingsFileImport, EmptyValuesReadAsDefaultsAndEveryRefusedValueIsNamed)
{
    QFile File(Path("empty.pmt"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Values]\r\nName=\r\nWiring=\r\nEnabled=\r\nStart.Date=\r\nStart.Time=\r\n"
               "Baud=\r\nLight=\r\nRatio=\r\n");
    File.close();
    TSettingsImage Read(ValuesTable());
    Read.SetStr(u"Light", QStringLiteral("50"));
    ASSERT_TRUE(UserImport(TMemIniFile(Path("empty.pmt")), Read, Held));
    EXPECT_EQ(Read.Str(u"Name"), "");
    EXPECT_EQ(Read.Int(u"Wiring"), 0);
    EXPECT_FALSE(Read.Bool(u"Enabled"));
    EXPECT_EQ(Read.Date(u"Start.Date"), DateTime::EncodeDate(2000, 1, 1));
    EXPECT_EQ(Read.Time(u"Start.Time"), 0);
    EXPECT_EQ(Read.Str(u"Baud"), "1200");
    EXPECT_EQ(Read.Str(u"Light"), "0");
    EXPECT_EQ(Read.Float(u"Ratio"), 1.0);

    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Values]\r\nWiring=x\r\nEnabled=y\r\n");
    File.close();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK);
    EXPECT_FALSE(UserImport(TMemIniFile(Path("empty.pmt")), Read, Held));
    ASSERT_EQ(Prompts.asked().size(), 1);
    EXPECT_TRUE(Prompts.asked().first().text.endsWith(
        QLatin1String("Wiring: 'x' is not a valid integer value; Enabled: 'y' is not a valid "
                      "integer value")))
        << Prompts.asked().first().text.toStdString();

    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("[Values]\r\nWiring=3\r\nBaud=4800\r\nLight=121\r\n");
    File.close();
    Prompts.reply(PromptOK);
    EXPECT_FALSE(UserImport(TMemIniFile(Path("empty.pmt")), Read, Held));
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_TRUE(Prompts.asked().last().text.endsWith(
        QLatin1String("Wiring: '3' is out of range (0..2); Baud: '4800' is not one of 1200, 9600; "
                      "Light: '121' is out of range (0..120)")))
        << Prompts.asked().last().text.toStdString();
}

// What a meter's word gives a field passes beyond its page's range, and nothing else: a code as
// the word, a list counted from 1 less one, the zero word of an unused block; a number text is
// finite, a unit after it allowed.
TEST_F(SettingsFileImport, AValueAMetersWordGivesPassesBeyondItsPagesRange)
{
    const TValuesLocale Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFieldLimit SentLimits[] = {
        {.Key = "Wiring", .Max = 2, .Sent = TFieldSent::Word},
        {.Key = "Light", .Min = 1, .Max = 31, .Sent = TFieldSent::Zero},
        {.Key = "Baud", .Min = -1, .Max = 11, .Sent = TFieldSent::WordLessOne},
    };
    const struct
    {
        const char *Line, *Problem;   // Problem null: taken
    } Cases[] = {
        {"Wiring=65535", nullptr},
        {"Wiring=$FFFF", nullptr},
        {"Wiring=65536", "Wiring: '65536' is out of range (0..65535)"},
        {"Wiring=-1", "Wiring: '-1' is out of range (0..65535)"},
        {"Light=0", nullptr},
        {"Light=31", nullptr},
        {"Light=12 V", nullptr},
        {"Light=32", "Light: '32' is out of range (1..31, or 0)"},
        {"Light=-1", "Light: '-1' is out of range (1..31, or 0)"},
        {"Light=nan", "Light: 'nan' is not a valid number"},
        {"Light=inf", "Light: 'inf' is not a valid number"},
        {"Light=1e999", "Light: '1e999' is not a valid number"},
        {"Light=12abc", "Light: '12abc' is not a valid number"},
        {"Baud=-1", nullptr},
        {"Baud=65534", nullptr},
        {"Baud=65535", "Baud: '65535' is out of range (-1..65534)"},
        {"Baud=-2", "Baud: '-2' is out of range (-1..65534)"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Line);
        QFile File(Path("sent.pmt"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(QByteArray("[Values]\r\n") + Case.Line + "\r\n");
        File.close();
        TSettingsImage Read(ValuesTable());
        try {
            SettingsFileSections::Read(TMemIniFile(Path("sent.pmt")), Read, ValuesLayout);
            SettingsFieldLimits::Check(Read, Held, SentLimits);
            EXPECT_EQ(Case.Problem, nullptr) << "taken";
        } catch (const EConvertError &Error) {
            ASSERT_NE(Case.Problem, nullptr) << Error.message().toStdString();
            EXPECT_EQ(Error.message(), QLatin1String(Case.Problem));
        }
    }
}

// A text of any characters a meter's bytes give is written so that the file still reads as text
// and the text comes back exactly: on its line when the line keeps it (as files always held
// texts), else readable there and exactly under its exact key.
TEST_F(SettingsFileImport, ATextOfAnyBytesReadsBackExactlyAndTheFileStillLoads)
{
    const struct
    {
        QString Text;
        const char *Line;    // the text's line as written
        const char *Exact;   // the exact key's value; null: no exact key
        bool Address = false;   // an address in its mask form, padded back as its series does
    } Cases[] = {
        {QStringLiteral("Main board"), "Name=Main board", nullptr},
        {QStringLiteral("50% load"), "Name=50% load", nullptr},
        {QStringLiteral("192.168.  1.  5"), "Name=192.168.  1.  5", nullptr, true},
        {QStringLiteral("  1.  2.  3.  4"), "Name=  1.  2.  3.  4", nullptr, true},
        {QStringLiteral("caf\u00E9 \u00FF\u00FF\u0080\u009F"), "Name=caf\xC3\xA9 \xC3\xBF\xC3\xBF\xC2\x80\xC2\x9F", nullptr},
        {QStringLiteral("a\u0001b"), "Name=a?b", "Name_Exact=a%01b"},
        {QStringLiteral("\u001F\u007F"), "Name=??", "Name_Exact=%1F%7F"},
        {QStringLiteral("line\r\nbreak"), "Name=line??break", "Name_Exact=line%0D%0Abreak"},
        {QStringLiteral("tab\there"), "Name=tab?here", "Name_Exact=tab%09here"},
        {QStringLiteral("  padded  "), "Name=padded", "Name_Exact=%20%20padded%20%20"},
        {QStringLiteral("   "), "Name=", "Name_Exact=%20%20%20"},
        {QStringLiteral("nbsp\u00A0"), "Name=nbsp", "Name_Exact=nbsp%A0"},
        {QStringLiteral("\u0085100% \u0001"), "Name=100% ?", "Name_Exact=%85100%25%20%01"},
        {QStringLiteral("\u0001=[x]; \u00FF"), "Name=?=[x]; \xC3\xBF", "Name_Exact=%01=[x];%20\xC3\xBF"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Line);
        QFile::remove(Path("text.pmt"));
        TSettingsImage Written(ValuesTable());
        Written.SetStr(u"Name", Case.Text);
        TMemIniFile Out(Path("text.pmt"));
        SettingsFileSections::Write(Out, Written, ValuesLayout);
        ASSERT_TRUE(Out.UpdateFile());
        QFile File(Path("text.pmt"));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        const QList<QByteArray> Lines = File.readAll().split('\n');
        const auto Has = [&](const char *Line) {
            return Lines.contains(QByteArray(Line) + '\r');
        };
        EXPECT_TRUE(Has(Case.Line));
        if (Case.Exact) {
            EXPECT_TRUE(Has(Case.Exact));
        }
        EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(),
                                [](const QByteArray &L) { return L.startsWith("Name_Exact="); }),
                  Case.Exact ? 1 : 0);
        const TMemIniFile In(Path("text.pmt"));
        ASSERT_FALSE(In.LoadFailed()) << In.ErrorString().toStdString();
        TSettingsImage Read(ValuesTable());
        ScriptedPrompt Quiet;
        ASSERT_TRUE(UserImport(In, Read, Held));
        if (Case.Address)
            SettingsFileSections::PadAddressTexts(Read, {QStringLiteral("Name")});
        EXPECT_EQ(Read.Str(u"Name"), Case.Text);
        EXPECT_TRUE(Quiet.asked().isEmpty());
    }
}

// The exact key serves only the text it was written for: a text changed by hand in the file, or
// an exact value of another form, leaves the line's text; an export of an ordinary text drops an
// exact key of an earlier export; and a file that never had one reads its texts as they stand,
// "%" included.
TEST_F(SettingsFileImport, AnExactTextServesOnlyTheLineItWasWrittenFor)
{
    const struct
    {
        const char *File;
        const char *Text;
    } Cases[] = {
        {"[Values]\r\nName=a?b\r\nName_Exact=a%01b\r\n", "a\u0001b"},
        {"[Values]\r\nName=a?c\r\nName_Exact=a%01b\r\n", "a?c"},
        {"[Values]\r\nName=a?b\r\nName_Exact=a%0\r\n", "a?b"},
        {"[Values]\r\nName=a?b\r\nName_Exact=a%+1b\r\n", "a?b"},
        {"[Values]\r\nName=a?b\r\nName_Exact=\r\n", "a?b"},
        {"[Values]\r\nName=100%01 %20\r\n", "100%01 %20"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.File);
        QFile File(Path("hand.pmt"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Case.File);
        File.close();
        TSettingsImage Read(ValuesTable());
        ASSERT_TRUE(UserImport(TMemIniFile(Path("hand.pmt")), Read, Held));
        EXPECT_EQ(Read.Str(u"Name"), QString::fromUtf8(Case.Text));
    }
    TSettingsImage Written(ValuesTable());
    Written.SetStr(u"Name", QStringLiteral("plain"));
    TMemIniFile Again(Path("hand.pmt"));
    SettingsFileSections::Write(Again, Written, ValuesLayout);
    EXPECT_FALSE(Again.ValueExists(QStringLiteral("Values"), QStringLiteral("Name_Exact")));
    EXPECT_EQ(Again.ReadString(QStringLiteral("Values"), QStringLiteral("Name"), QString()), "plain");
}
