/*
 * Checks how text turns into integers, floats, dates and times and back, with the regional forms
 * pinned to US English or German. Most tests walk a table of texts with an ok flag and the value
 * expected, and compare the value where reading should succeed. The conversions take their
 * separators and order from the default QLocale, which is state shared by the whole process, so a
 * guard object sets it for a scope and must outlive the calls it covers. Date reading also runs
 * with a fake clock installed, so the outcome does not hang on the day of the run.
 */
#include "platform/TextConvert.h"

#include "FakeClock.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Pins the regional forms for one test and puts the previous ones back.
class LocaleGuard
{
public:
    // The member is initialised before the body runs, so it captures the default locale as it was
    // before setDefault replaces it. Guards may nest: they are destroyed in reverse order, and
    // each puts back what it found.
    explicit LocaleGuard(const QLocale &locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

}  // namespace

TEST(TextConvert, IntegersDecimalAndHex)
{
    struct Case { const char *text; bool ok; int value; };
    // Hex may be written with 0x, $ or a bare x, and up to eight digits are taken as a 32-bit
    // word. So $FFFFFFFF reads as -1, and -$FFFFFFFF negates that to 1, while the decimal
    // 2147483648 is refused as out of range. Spaces around the number are accepted, but not
    // between sign and digits.
    const Case cases[] = {
        {"0", true, 0},          {"-17", true, -17},       {"+5", true, 5},
        {" 42 ", true, 42},      {"0x1A", true, 26},       {"0X1a", true, 26},
        {"$FF", true, 255},      {"x10", true, 16},        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
        // A sign before eight hex digits negates the word they spell, the smallest integer too.
        {"-$80000000", true, int(-2147483647 - 1)}, {"-0x80000000", true, int(-2147483647 - 1)},
        {"$80000000", true, int(-2147483647 - 1)},  {"-$FFFFFFFF", true, 1},
        {"-$7FFFFFFF", true, -2147483647},          {"-2147483649", false, 0},
        {"-2147483648", true, int(-2147483647 - 1)},
        {"2147483648", false, 0}, {"$100000000", false, 0}, {"", false, 0},
        {"0x", false, 0},         {"12abc", false, 0},      {"1.5", false, 0},
        {"- 5", false, 0},        {"0x-5", false, 0},       {"1 2", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int v = 12345;
        EXPECT_EQ(TextConvert::TryStrToInt(QString::fromLatin1(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST(TextConvert, FloatTextInGeneralForm)
{
    struct Case { double value; const char *us; const char *german; };
    // At most 15 significant digits are written: 1/3 stops after fifteen threes, and
    // 123456789012345 still fits in plain form, while 1e15 would need a sixteenth digit and turns
    // to 1E15. Small values stay plain down to 0.00001; 0.0000015 gets an exponent.
    const Case cases[] = {
        {0, "0", "0"},
        {1.5, "1.5", "1,5"},
        {-2.25, "-2.25", "-2,25"},
        {100, "100", "100"},
        {0.1, "0.1", "0,1"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {0.00001, "0.00001", "0,00001"},
        {0.0000015, "1.5E-6", "1,5E-6"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E15", "1E15"},
        {1.5e20, "1.5E20", "1,5E20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.us);
        {
            // This guard ends with its block, so the German one below starts from the original
            // locale and not from the US one.
            LocaleGuard g(kUs);
            EXPECT_EQ(TextConvert::FloatToStr(c.value), QString::fromLatin1(c.us));
        }
        LocaleGuard g(kGerman);
        EXPECT_EQ(TextConvert::FloatToStr(c.value), QString::fromLatin1(c.german));
    }
}

TEST(TextConvert, FloatReadingIsStrict)
{
    struct Case { const char *text; bool okUs; double usValue; bool okGerman; double deValue; };
    // Only the decimal separator of the region is taken, and group separators are refused. The
    // text 1,000 is therefore no number in US form, yet reads as 1 in German form, where the comma
    // starts the decimals. Infinity, NaN and an overflow such as 1e999 are refused too.
    const Case cases[] = {
        {"1.5", true, 1.5, false, 0},   {"1,5", false, 0, true, 1.5},
        {"-0.25", true, -0.25, false, 0}, {"1E3", true, 1000, true, 1000},
        {"2.5e-2", true, 0.025, false, 0}, {"7", true, 7, true, 7},
        {".5", true, 0.5, false, 0},    {"5.", true, 5, false, 0},
        {"1,000", false, 0, true, 1},  {"1.000,5", false, 0, false, 0},
        {"inf", false, 0, false, 0},    {"nan", false, 0, false, 0},
        {"1e999", false, 0, false, 0},  {"", false, 0, false, 0},
        {"1.5V", false, 0, false, 0},   {"e5", false, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double v = 0;
        {
            LocaleGuard g(kUs);
            EXPECT_EQ(TextConvert::TryStrToFloat(QString::fromLatin1(c.text), v), c.okUs);
            if (c.okUs) {
                EXPECT_DOUBLE_EQ(v, c.usValue);
            }
        }
        LocaleGuard g(kGerman);
        EXPECT_EQ(TextConvert::TryStrToFloat(QString::fromLatin1(c.text), v), c.okGerman);
        if (c.okGerman) {
            EXPECT_DOUBLE_EQ(v, c.deValue);
        }
    }
}

TEST(TextConvert, DatesAndTimesInRegionalForms)
{
    // A date and a time of day add up to one moment, so the parts can be encoded apart and
    // formatted together or singly.
    const TDateTime when = DateTime::EncodeDate(2024, 1, 5) + DateTime::EncodeTime(15, 4, 5);
    {
        LocaleGuard g(kUs);
        EXPECT_EQ(TextConvert::DateToStr(when), QStringLiteral("1/5/2024"));
        EXPECT_EQ(TextConvert::TimeToStr(when), QStringLiteral("3:04:05 PM"));
        EXPECT_EQ(TextConvert::DateTimeToStr(when), QStringLiteral("1/5/2024 3:04:05 PM"));
        // With the time cut off by DateOf the value is midnight, and the time is left out of the
        // text.
        EXPECT_EQ(TextConvert::DateTimeToStr(DateTime::DateOf(when)), QStringLiteral("1/5/2024"));
    }
    LocaleGuard g(kGerman);
    EXPECT_EQ(TextConvert::DateToStr(when), QStringLiteral("05.01.2024"));
    EXPECT_EQ(TextConvert::TimeToStr(when), QStringLiteral("15:04:05"));
}

TEST(TextConvert, DateReadingIsLenientAboutDigitsAndSeparators)
{
    // The clock stands in January 2026 while years of two digits are read: 24 gives 2024 and 80
    // gives 1980.
    FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    clock.install();
    struct Case { const char *text; bool ok; int y, m, d; };
    const Case german[] = {
        {"05.01.2024", true, 2024, 1, 5}, {"5.1.2024", true, 2024, 1, 5},
        {"5/1/2024", true, 2024, 1, 5},   {"05.01.24", true, 2024, 1, 5},
        {"05.01.80", true, 1980, 1, 5},   {"31.02.2024", false, 0, 0, 0},
        {"05.01", false, 0, 0, 0},        {"Jan 5 2024", false, 0, 0, 0},
        {"05:01:2024", false, 0, 0, 0},   {"05.01.2024 x", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    LocaleGuard g(kGerman);
    for (const Case &c : german) {
        SCOPED_TRACE(c.text);
        // Starts from a value that none of the expected dates has, so a reader that reports
        // success without storing a date is noticed.
        TDateTime v = -1;
        EXPECT_EQ(TextConvert::TryStrToDate(QString::fromLatin1(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, DateTime::EncodeDate(c.y, c.m, c.d));
        }
    }
    LocaleGuard us(kUs);
    TDateTime v = 0;
    ASSERT_TRUE(TextConvert::TryStrToDate(QStringLiteral("1/5/2024"), v));
    EXPECT_EQ(v, DateTime::EncodeDate(2024, 1, 5));   // month first here
}

TEST(TextConvert, TimeReadingTakesBothClocks)
{
    LocaleGuard g(kUs);
    struct Case { const char *text; bool ok; int h, n, s; };
    // Twelve is the special hour: 12:00:00 AM is 0:00 and 12:30:00 pm stays 12:30. Seconds may be
    // missing, but a lone hour such as 15 is refused, and so is an hour of 13 with PM.
    const Case cases[] = {
        {"3:04:05 PM", true, 15, 4, 5}, {"12:00:00 AM", true, 0, 0, 0},
        {"12:30:00 pm", true, 12, 30, 0}, {"15:04:05", true, 15, 4, 5},
        {"15:04", true, 15, 4, 0},      {"13:00:00 PM", false, 0, 0, 0},
        {"25:00:00", false, 0, 0, 0},   {"15", false, 0, 0, 0},
        {"noon", false, 0, 0, 0},       {"2.5", false, 0, 0, 0},
        {"1/5/2024", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime v = -1;
        EXPECT_EQ(TextConvert::TryStrToTime(QString::fromLatin1(c.text), v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, DateTime::EncodeTime(c.h, c.n, c.s));
        }
    }
    TDateTime v = 0;
    ASSERT_TRUE(TextConvert::TryStrToDateTime(QStringLiteral("1/5/2024 3:04:05 PM"), v));
    EXPECT_EQ(v, DateTime::EncodeDate(2024, 1, 5) + DateTime::EncodeTime(15, 4, 5));
    // A date without a time is accepted and means midnight of that day.
    ASSERT_TRUE(TextConvert::TryStrToDateTime(QStringLiteral("1/5/2024"), v));
    EXPECT_EQ(v, DateTime::EncodeDate(2024, 1, 5));
}
