/*
 * Checks number-to-text rules in two ways. The first test compares a rule's form with a unit
 * against the plain form joined with the same unit by WithUnit, over a grid of locales, rules,
 * values and units, so it holds whatever the texts are. The second pins literal texts, which would
 * catch both forms going wrong together. Both tests switch the process-wide default QLocale and
 * put the earlier one back at the end.
 */
#include "comm/protocol/glbMain.h"
#include "shell/settingsfile/ValueRules.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace ValueRules;

namespace {

struct TRulePair
{
    const char *Name;
    QString (*Plain)(double);
    TUnitRule WithUnitForm;
};

// Each name appears twice because it is overloaded: the type of the member being filled selects
// the form with or without a unit.
const TRulePair RulePairs[] = {
    {"VoltageRule", VoltageRule, VoltageRule},
    {"MagnitudeRule", MagnitudeRule, MagnitudeRule},
    {"PercentTenthsRule", PercentTenthsRule, PercentTenthsRule},
    {"FloatVoltageRule", FloatVoltageRule, FloatVoltageRule},
    {"FloatCurrentRule", FloatCurrentRule, FloatCurrentRule},
    {"FloatPowerRule", FloatPowerRule, FloatPowerRule},
    {"LetterRule", LetterRule, LetterRule},
    {"LowByteLetterRule", LowByteLetterRule, LowByteLetterRule},
};

}  // namespace

// A rule's form with a unit writes the rule's own text followed by the unit, at every step of
// the rule, for what rounds to zero, for what is no number, and under either decimal point.
TEST(ValueRulesUnitForms, AreTheRuleTextFollowedByTheUnit)
{
    // 9.99995, 999.996 and 9999.95 lie just below a power of ten, where rounding can add a digit.
    // 65601 is 65536 + 65, so its low byte is 65, the code of "A".
    const double values[] = {0.0, -0.0, -0.000004, 0.98, 5.0123, 9.99995, 65.0, 100.0, 230.01,
                             999.996, 1234.5, -845.2, 9999.95, 65601.0, 123456.789, 1e15,
                             std::nan(""), INFINITY, -INFINITY, 7.0};
    const char *units[] = {"", " V", " kvar", " %"};
    // A default-constructed QLocale copies the current default, which is what the last line
    // restores. The EXPECT checks don't leave the test on failure, so that line is still reached.
    const QLocale saved;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const TRulePair &rule : RulePairs)
            for (const double value : values)
                for (const char *unit : units) {
                    SCOPED_TRACE(testing::Message() << rule.Name << " " << value << " '" << unit
                                                    << "' " << locale.name().toStdString());
                    EXPECT_EQ(rule.WithUnitForm(value, QLatin1StringView(unit)),
                              WithUnit(rule.Plain(value), QLatin1StringView(unit)));
                }
    }
    QLocale::setDefault(saved);
}

TEST(ValueRulesUnitForms, WriteTheDecimalsOfTheirStep)
{
    struct Case { TUnitRule rule; double value; const char *unit; const char *text; };
    // The power cases show decimals shrinking as the value grows: -845.2 gets three, 123456.789
    // gets none and rounds up to 123457.
    const Case cases[] = {
        {FloatPowerRule, -845.2, " kW", "-845.200 kW"},
        {FloatPowerRule, -0.000004, " kvar", "0.00000 kvar"},   // no minus on a zero
        {FloatPowerRule, 123456.789, " kVA", "123457 kVA"},
        {FloatCurrentRule, 5.0123, " A", "5.0123 A"},
        {FloatVoltageRule, 999.996, " V", "1000.00 V"},         // the step of the value, not the text
        {PercentTenthsRule, 100.0, " %", "100 %"},
        {LetterRule, 65.0, "", "A"},
        {LetterRule, 7.0, "", ""},
    };
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.rule(c.value, QLatin1StringView(c.unit)), QString::fromLatin1(c.text));
    }
    QLocale::setDefault(saved);
}
