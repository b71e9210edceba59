// Values of the device settings files: what is written reads back in every locale, the C
// locale included; the forms an import takes (regional, ISO 8601, the earlier program's day
// numbers); and the values that refuse a file, named by their key.
#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "shell/SettingsFieldLimits.h"
#include "shell/SettingsFileSections.h"
#include "shell/SettingsFileValues.h"
#include "shell/SettingsImage.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class TValuesGroup : int { Only };

// Baud and Light are string fields although they hold numbers, so their limits have to judge text.
// ValuesTable adds Ratio separately through AddFloat.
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

// One section holds every key of the table, Ratio included. Its name must match the [Values]
// heading that the import test writes by hand.
const QVector<TSettingsFileSection> ValuesLayout = {
    {QStringLiteral("Values"),
     {"Name", "Wiring", "Enabled", "Start.Date", "Start.Time", "End.Date", "End.Time", "Baud",
      "Light", "Ratio"}}};

// Wiring gives only an upper bound, and the expected message shows the lower one as 0, so 3 is
// refused with (0..2). Choices are parted by spaces here and by commas in the message. Light has a
// numeric bound on a string field, so its text must also read as a number.
const TFieldLimit ValuesLimits[] = {
    {.Key = "Wiring", .Max = 2},
    {.Key = "Baud", .Choices = "1200 9600"},
    {.Key = "Light", .Max = 120},
};

// Sets the default locale for a scope. FSaved is initialised before the constructor's body runs,
// so it holds the earlier default, which the destructor puts back even when an ASSERT leaves the
// test early. Use a named variable: a temporary would restore the locale at the end of its own
// statement.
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
// On a 12-hour clock both 00:00:01 and 12:30:00 show the hour 12, so only the AM or PM mark tells
// them apart; 0 is midnight itself.
const TDateTime ValuesTimes[] = {0, DateTime::EncodeTime(0, 0, 1), DateTime::EncodeTime(12, 30, 0),
                               DateTime::EncodeTime(23, 59, 59), DateTime::EncodeTime(13, 4, 5)};

}  // namespace

TEST(SettingsFileValues, EveryDateAndTimeWrittenReadsBackInEveryLocale)
{
    for (const char *Name : ValuesLocales) {
        SCOPED_TRACE(Name);
        const TValuesLocale Locale(ValuesLocaleNamed(Name));
        for (TDateTime Date : ValuesDates) {
            // No case has the value -1, so a reader that reports success without storing a result
            // fails the comparison below.
            TDateTime Back = -1;
            const QString Text = SettingsFileValues::DateText(Date);
            EXPECT_TRUE(SettingsFileValues::TryReadDate(Text, Back)) << Text.toStdString();
            EXPECT_EQ(Back, Date) << Text.toStdString();
        }
        for (TDateTime Time : ValuesTimes) {
            TDateTime Back = -1;
            const QString Text = SettingsFileValues::TimeText(Time);
            EXPECT_TRUE(SettingsFileValues::TryReadTime(Text, Back)) << Text.toStdString();
            // A time is a fraction of a day, so it is compared within a few units of rounding,
            // whereas dates are whole numbers and must match exactly.
            EXPECT_DOUBLE_EQ(Back, Time) << Text.toStdString();
        }
    }
}

// The regional form stays where it reads back, the C locale's month names included; a locale
// whose digits the reader does not take (Chakma) gets ISO 8601.
TEST(SettingsFileValues, TheRegionalFormIsKeptWhereItReadsBack)
{
    const struct
    {
        const char *Locale, *Date, *Time;
    } Cases[] = {
        {"C", "1 Jun 2024", "13:04:05"},
        {"en_US", "6/1/2024", "1:04:05 PM"},
        {"de_DE", "01.06.2024", "13:04:05"},
        {"ccp_BD", "2024-06-01", "13:04:05"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Locale);
        const TValuesLocale Locale(ValuesLocaleNamed(Case.Locale));
        EXPECT_EQ(SettingsFileValues::DateText(DateTime::EncodeDate(2024, 6, 1)), QLatin1String(Case.Date));
        EXPECT_EQ(SettingsFileValues::TimeText(DateTime::EncodeTime(13, 4, 5)), QLatin1String(Case.Time));
    }
}

TEST(SettingsFileValues, DatesAndTimesReadInEveryFormTheyWereWrittenIn)
{
    // German settings make 01.06.2024 the regional date and the comma the decimal separator. The C
    // locale's 1 Jun 2024 is therefore refused here, though it is the written form under C.
    const TValuesLocale Locale(QLocale(QLocale::German, QLocale::Germany));
    // Date picks the reader and Ok says whether it must accept the text. A plain number is a day
    // count for a date, so 46370 passes and 46370.5 does not; for a time it is a fraction below
    // one day, so 0.25 (06:00) passes and 1 is refused. Either decimal separator is taken.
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
        {"1 Jun 2024", true, false, 0},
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
    // The values the window holds, against which the limit check compares. The fixture is built
    // anew for each test, so changes stay within one test.
    TSettingsImage Held{ValuesTable()};
    QTemporaryDir Dir;
};

// Export then import, locale by locale: every date and time comes back as it was.
TEST_F(SettingsFileImport, ExportThenImportKeepsEveryDateAndTime)
{
    for (const char *Name : {"C", "en_US", "de_DE"}) {
        SCOPED_TRACE(Name);
        const TValuesLocale Locale(ValuesLocaleNamed(Name));
        TSettingsImage Written(ValuesTable());
        Written.SetDate(u"Start.Date", DateTime::EncodeDate(2024, 6, 1));
        Written.SetTime(u"Start.Time", DateTime::EncodeTime(6, 30, 15));
        Written.SetDate(u"End.Date", DateTime::EncodeDate(2024, 12, 31));
        Written.SetTime(u"End.Time", DateTime::EncodeTime(23, 59, 0));
        Written.SetFloat(u"Ratio", 0.25);
        TMemIniFile Out(Path("round.pmt"));
        SettingsFileSections::Write(Out, Written, ValuesLayout);
        // The import opens the file by its path in a second object, so the values must be on disk
        // first.
        ASSERT_TRUE(Out.UpdateFile());

        TSettingsImage Read(ValuesTable());
        ASSERT_TRUE(SettingsFileSections::ReadChecked(TMemIniFile(Path("round.pmt")), Read, Held,
                                                      ValuesLayout, ValuesLimits, nullptr));
        // Compares whole images, so fields that were not set above must come back unchanged too.
        EXPECT_TRUE(Read == Written);
    }
}

// Each bad value refuses the file with its key and its value; the image read into is the
// caller's to throw away, and a value the window holds passes whatever its limit.
TEST_F(SettingsFileImport, ABadValueRefusesTheFileNamingItsKey)
{
    const TValuesLocale Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Both values lie beyond their limits (2 and 120). The refused cases use other numbers, 3 and
    // 121, so they do not match the held ones.
    Held.SetInt(u"Wiring", 7);
    Held.SetStr(u"Light", QStringLiteral("500"));
    // Problem is only the start of the expected message. Enabled is a boolean field but is read as
    // an integer, hence the wording for yes.
    const struct
    {
        const char *Line, *Problem;
    } Cases[] = {
        {"Wiring=3", "Wiring: '3' is out of range (0..2)"},
        {"Wiring=x", "Wiring: 'x' is not a valid integer value"},
        {"Wiring=", "Wiring: '' is not a valid integer value"},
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
        // Opening for writing alone empties the file, so each case sees just its own line.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(QByteArray("[Values]\r\n") + Case.Line + "\r\n");
        File.close();
        TSettingsImage Read(ValuesTable());
        try {
            SettingsFileSections::Read(TMemIniFile(Path("bad.pmt")), Read, ValuesLayout);
            // Reading and checking share one try block because a value may fail as text that does
            // not parse or as a number beyond its limit.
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
    // Wiring 7 and Light 500 pass because they equal the values in Held; 9600 passes as one of the
    // choices. No exception is caught here, so a refusal fails the test.
    SettingsFieldLimits::Check(Read, Held, ValuesLimits);
    EXPECT_EQ(Read.Int(u"Wiring"), 7);
    EXPECT_EQ(Read.Float(u"Ratio"), 0.5);
}
