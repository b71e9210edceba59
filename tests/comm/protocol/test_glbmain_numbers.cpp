/*
 * Checks how numbers and time stamps are turned into text and read back, with the decimal
 * separator taken from the default QLocale. The parameterized cases run once per locale: the
 * fixture installs it before the body and restores the old one afterwards, and expected texts
 * written with a dot are converted to match. Tables hold the chosen edge cases, while seeded
 * random loops compare the formatter with the C library or with its own other form. The plain
 * locale cases switch and restore the default themselves, and the time stamp cases leave it alone.
 */
#include "comm/protocol/glbMain.h"

#include "platform/EConvertError.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// Runs the body once under a dot-decimal and once under a comma-decimal default locale.
class glbMainNumbers : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    void SetUp() override
    {
        // The default must be read before it is replaced. It is shared by the whole process, so a
        // locale left behind would change the expected texts of later tests.
        m_saved = QLocale();
        QLocale::setDefault(GetParam() == QLocale::German
                                ? QLocale(QLocale::German, QLocale::Germany)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // This runs even when an ASSERT has ended the body early, so the locale is restored after a
    // failure too.
    void TearDown() override { QLocale::setDefault(m_saved); }

    // The text as the current locale writes it: "." becomes its decimal separator.
    static QString L(QString text) { return text.replace('.', QLocale().decimalPoint()); }

private:
    QLocale m_saved;
};

}  // namespace

TEST_P(glbMainNumbers, FormatFixedRoundsTiesAwayFromZero)
{
    struct Case { double value; int decimals; const char *text; };
    // Ties are decided on the stored double, not on the decimal literal. 10.125 ends in exactly
    // 1/8, so it is a true tie and goes up to 10.13; 1.005 is stored slightly lower and goes down.
    const Case cases[] = {
        {10.125, 2, "10.13"},    // an exact tie in binary
        {-10.125, 2, "-10.13"},
        {0.125, 2, "0.13"},
        {999.875, 2, "999.88"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {99.5, 0, "100"},
        {9.96875, 4, "9.9688"},
        {1.005, 2, "1.00"},      // 1.00499999... in binary
        {9.995, 2, "9.99"},      // 9.99499999...
        {2.675, 2, "2.67"},      // 2.67499999...
        {0.15, 1, "0.1"},        // 0.1499999...
        {0.35, 1, "0.3"},        // 0.34999...
        {0.45, 1, "0.5"},        // 0.45000000000000001
        {230.0, 1, "230.0"},
        {1234567.891, 2, "1234567.89"},   // never a group separator
        {-0.001, 2, "0.00"},     // no minus on a zero
        {-0.0, 1, "0.0"},
        {12.3456, 0, "12"},
        {1e20, 0, "100000000000000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), L(c.text));
    }
}

// Any value at any usual number of decimals: the exact decimal expansion rounded (the C
// library's own fixed notation, which differs only on exact ties, left to the table above).
TEST_P(glbMainNumbers, FormatFixedGivesTheCorrectlyRoundedDigitsOfAnyValue)
{
    std::mt19937_64 Random(85);
    // Drawing the exponent rather than the value spreads the samples evenly over the magnitudes
    // from 1e-12 to 1e19; a uniform value would almost always be huge.
    std::uniform_real_distribution<double> Exponent(-12.0, 19.0);
    int Checked = 0;
    for (int I = 0; I < 50000; ++I) {
        const double Value = (I % 2 ? -1 : 1) * std::pow(10.0, Exponent(Random));
        const int Decimals = I % 10;
        char Exact[2048];
        // A double has at most 1074 decimals, so 1100 more than requested print its whole
        // expansion without rounding. With up to 20 digits before the point the text still fits
        // the buffer.
        std::snprintf(Exact, sizeof Exact, "%.*f", Decimals + 1100, std::fabs(Value));
        // Points at the first digit that rounding drops. For 0.125 at 2 decimals it is the 5, with
        // nothing but zeros after it, so the value is skipped as a tie.
        const char *Beyond = std::strchr(Exact, '.') + 1 + Decimals;
        if (*Beyond == '5' && std::strspn(Beyond + 1, "0") == std::strlen(Beyond + 1))
            continue;   // a tie
        char Expected[512];
        std::snprintf(Expected, sizeof Expected, "%.*f", Decimals, Value);
        // snprintf does not follow the QLocale default, so its dot has to be converted before the
        // comparison.
        QString Text = L(QString::fromLatin1(Expected));
        if (Text.startsWith('-') && !Text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
            Text.remove(0, 1);   // no minus on a zero
        ASSERT_EQ(FormatFixed(Value, Decimals), Text) << Value << " at " << Decimals;
        ++Checked;
    }
    // Guards the loop itself: if the tie test skipped too many values, the comparison would pass
    // while checking little.
    EXPECT_GT(Checked, 45000);
}

// The one-allocation form with a unit writes the very text of FormatFixed followed by the unit,
// on the integer path and the wide one alike, and for what is no number.
TEST_P(glbMainNumbers, FormatFixedWithUnitIsTheNumberFollowedByTheUnit)
{
    struct Case { double value; int decimals; const char *unit; const char *text; };
    const Case cases[] = {
        {230.01, 2, " V", "230.01 V"},
        {5.0123, 4, " A", "5.0123 A"},
        {-845.2, 3, " kvar", "-845.200 kvar"},
        {-0.0004, 3, " kW", "0.000 kW"},        // no minus on a zero
        {-0.0, 5, " kVA", "0.00000 kVA"},
        {0.98, 3, "", "0.980"},
        {0.5, 0, " Hz", "1 Hz"},
        {9.99999, 4, " A", "10.0000 A"},
        {1e20, 0, " kWh", "100000000000000000000 kWh"},   // beyond quint64
        {1.5, 20, " V", "1.50000000000000000000 V"},      // beyond 18 decimals
        {std::nan(""), 2, " V", "NAN V"},
        {INFINITY, 2, " A", "INF A"},
        {-INFINITY, 1, " kW", "-INF kW"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QLatin1StringView unit(c.unit);
        EXPECT_EQ(FormatFixed(c.value, c.decimals, unit), L(c.text));
        // The table fixes the text itself; this second check ties the direct form to the composed
        // one, including NAN and INF.
        EXPECT_EQ(FormatFixed(c.value, c.decimals, unit), WithUnit(FormatFixed(c.value, c.decimals), unit));
    }
    std::mt19937_64 Random(7);
    // The ranges cross both limits named in the table: values beyond quint64 and more than 18
    // decimals. Only the agreement of the two forms is checked here, not the digits.
    std::uniform_real_distribution<double> Exponent(-8.0, 22.0);
    for (int I = 0; I < 20000; ++I) {
        const double Value = (I % 2 ? -1 : 1) * std::pow(10.0, Exponent(Random));
        const int Decimals = I % 21;
        ASSERT_EQ(FormatFixed(Value, Decimals, QLatin1StringView(" kvar")),
                  FormatFixed(Value, Decimals) + QStringLiteral(" kvar"))
            << Value << " at " << Decimals;
    }
}

// Pictures such as "#,##0.0" and "#,##0.###": groups of three, optional decimals trimmed.
TEST_P(glbMainNumbers, FormatGroupedWritesGroupsAndTrimsOptionalDecimals)
{
    struct Case { double value; int minDecimals; int maxDecimals; const char *text; };
    // Decimals up to the minimum are kept even when zero, those between minimum and maximum only
    // as far as needed: with 0 and 3, 2.5 stays "2.5" and 10 loses its separator as well. Rounding
    // comes before grouping, so 999.96 becomes 1,000.0.
    const Case cases[] = {
        {0.0, 1, 1, "0.0"},
        {0.04, 1, 1, "0.0"},
        {0.05, 1, 1, "0.1"},     // 0.05000000000000000277
        {0.06, 1, 1, "0.1"},
        {1234.56, 1, 1, "1,234.6"},
        {-1234567.0, 1, 1, "-1,234,567.0"},
        {999.96, 1, 1, "1,000.0"},
        {123.0, 1, 1, "123.0"},
        {10.0, 0, 3, "10"},
        {2.5, 0, 3, "2.5"},
        {0.125, 0, 3, "0.125"},
        {1000.0, 0, 3, "1,000"},
        {-100.25, 0, 3, "-100.25"},
        {445.0, 0, 0, "445"},
        {123456.0, 0, 0, "123,456"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString expected = QString::fromLatin1(c.text);
        // The placeholder keeps the two replacements apart. For German, "1,234.6" must become
        // "1.234,6"; turning the comma into a dot directly would let the next step change both
        // dots into commas.
        expected.replace(',', QStringLiteral("\x01")).replace('.', QLocale().decimalPoint());
        expected.replace(QStringLiteral("\x01"), QLocale().groupSeparator());
        EXPECT_EQ(FormatGrouped(c.value, c.minDecimals, c.maxDecimals), expected);
    }
}

TEST_P(glbMainNumbers, FormattedNumbersParseBack)
{
    // These values are exact in binary and need at most three decimals, so formatting loses
    // nothing and the value must come back.
    for (double v : {230.5, -0.125, 1234567.25, 0.0}) {
        double back = 0;
        ASSERT_TRUE(TryTextToFloat(FormatFixed(v, 3), back)) << v;
        EXPECT_DOUBLE_EQ(back, v);
    }
    double unused;
    const QString grouped = "1" + QLocale().groupSeparator() + "234" + QLocale().decimalPoint() + "5";
    // Group separators are refused, so grouped text is for display and cannot be read back this
    // way.
    EXPECT_FALSE(TryTextToFloat(grouped, unused));
}

TEST_P(glbMainNumbers, ValueTextReaders)
{
    EXPECT_DOUBLE_EQ(ValueTextToFloat(L("230.5 V")), 230.5);
    EXPECT_DOUBLE_EQ(ValueTextToFloat(L("  -12.25 %  ")), -12.25);
    EXPECT_DOUBLE_EQ(ValueTextToFloat(L("50.00 Hz")), 50.0);
    EXPECT_DOUBLE_EQ(ValueTextToFloat("7 kWh"), 7.0);
    EXPECT_EQ(ValueTextToInt("12 %"), 12);
    EXPECT_EQ(ValueTextToInt(" -300 A"), -300);
    // "1 2" is refused although "7 kWh" is accepted: a second number does not pass as a unit.
    const QString bad[] = {"abc", "", "   ", "V", L("12.5.1 V"), "1 2"};
    for (const QString &text : bad) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(ValueTextToFloat(text), EConvertError);
        EXPECT_THROW(ValueTextToInt(text), EConvertError);
    }
    // The integer reader refuses a fraction instead of rounding it, and a number beyond the 32-bit
    // range instead of wrapping.
    EXPECT_THROW(ValueTextToInt(L("12.5 %")), EConvertError);
    EXPECT_THROW(ValueTextToInt("99999999999"), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Locales, glbMainNumbers,
                         ::testing::Values(QLocale::English, QLocale::German),
                         [](const auto &info) {
                             // The fixture treats every language but German as US English, so a
                             // further parameter needs a branch in SetUp as well as a name here.
                             return info.param == QLocale::German ? "CommaDecimal" : "DotDecimal";
                         });

TEST(glbMainLocale, CommaLocaleRefusesDotDecimals)
{
    // Restored by hand at the end, so the checks between are EXPECTs: an ASSERT would return early
    // and leave the German default in place.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_THROW(ValueTextToFloat("230.5 V"), EConvertError);   // "." groups digits there
    EXPECT_EQ(FormatFixed(10.125, 2), "10,13");
    QLocale::setDefault(saved);
}

// A new default locale shows in the very next text, whichever decimal point it has, and the
// old one again once it is restored.
TEST(glbMainLocale, EveryTextFollowsTheDefaultLocaleAtOnce)
{
    const QLocale saved;
    // German comes first and again last, so a separator remembered from an earlier locale would
    // show up in the texts.
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
                               QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale &locale : locales) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        const QString point = locale.decimalPoint();
        EXPECT_EQ(FormatFixed(10.125, 2), "10" + point + "13");
        EXPECT_EQ(FormatFixed(-230.01, 2, QLatin1StringView(" V")), "-230" + point + "01 V");
        // 1e20 is beyond quint64, so the wide path must pick up the new separator too.
        EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000" + point + "0");
        EXPECT_EQ(FormatFixed(49.99, 0, QLatin1StringView(" Hz")), "50 Hz");
    }
    QLocale::setDefault(saved);
    EXPECT_EQ(FormatFixed(0.5, 1), "0" + saved.decimalPoint() + "5");
}

TEST(glbMainTimeStamps, Formatters)
{
    // Date and time are checked separately: an impossible date becomes 0001-01-01 and keeps its
    // time, an impossible time becomes 00:00:00 and keeps its date.
    EXPECT_EQ(FormatTimeStamp(2015, 12, 31, 23, 59, 59), "2015-12-31 23:59:59");
    EXPECT_EQ(FormatTimeStamp(2015, 2, 29, 10, 5, 0), "0001-01-01 10:05:00");
    EXPECT_EQ(FormatTimeStamp(2016, 2, 29, 24, 0, 0), "2016-02-29 00:00:00");
    EXPECT_EQ(FormatTimeStamp(0, 1, 1, 0, 60, 0), "0001-01-01 00:00:00");
    EXPECT_EQ(FormatTimeStamp(10000, 1, 1, 1, 2, 60), "0001-01-01 00:00:00");
    EXPECT_EQ(FormatTimeStamp(7, 3, 4, 5, 6, 7), "0007-03-04 05:06:07");
    // Each word packs two fields, high byte first: 0F0C is year 15 (from 2000) and month 12, 1F17
    // is day 31 and hour 23, 3B3B is 59 minutes and 59 seconds.
    EXPECT_EQ(FormatPackedTimeStamp(0x0F0C, 0x1F17, 0x3B3B), "2015-12-31 23:59:59");
    EXPECT_EQ(FormatPackedTimeStamp(0x0F0D, 0x0100, 0x0000), "0001-01-01 00:00:00");
    const TDateTime v = DateTime::EncodeDate(2026, 1, 4) + DateTime::EncodeTime(13, 14, 15, 999);
    EXPECT_EQ(FormatDateTimeStamp(v), "2026-01-04 13:14:15");
}

TEST(glbMainTimeStamps, ParserReadsWhatTheFormatterWrites)
{
    struct Case { const char *text; const char *read; };
    // An impossible date that still reads as numbers, such as 2015-02-29, keeps its time; a part
    // that is no number, such as "xx", loses the time as well.
    const Case cases[] = {
        {"2015-12-31 23:59:59", "2015-12-31 23:59:59"},
        {"2015-3-7 8:5:30", "2015-03-07 08:05:30"},
        {"10:05:00", "0001-01-01 10:05:00"},          // no date part
        {"2015-02-29 10:05:00", "0001-01-01 10:05:00"},
        {"2015-12-31 24:00:00", "2015-12-31 00:00:00"},
        {"2015-12-31", "0001-01-01 00:00:00"},          // no blank after the day
        {"2015-xx-31 10:05:00", "0001-01-01 00:00:00"},
        {"garbage", "0001-01-01 00:00:00"},
        {"", "0001-01-01 00:00:00"},
        {"1899-12-29 06:00:00", "1899-12-29 06:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatDateTimeStamp(ParseTimeStamp(c.text)), c.read);
    }
    // Day 0 is 1899-12-30. Before it the whole part counts days backwards while the fraction still
    // counts forward from midnight, so 06:00 on the day before is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(ParseTimeStamp("1899-12-29 06:00:00"), -1.25);
}
