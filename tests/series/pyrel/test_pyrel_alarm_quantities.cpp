// The Pyrel alarm quantity table: its rows, classes and units, and the value, target and
// parser each class dispatches to.
#include "PyrelTestLocale.h"

#include "platform/EConvertError.h"
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/PyrelValueConversion.h"

#include <QSet>

namespace {

using K = TPyrelAlarmClass;

// The class runs of the table, by index.
struct PyrelClassRun
{
    // Both ends are inclusive, so a one-row class such as LoadType has First equal to Last, and
    // the next run has to start at Last + 1.
    int First;
    int Last;
    K Class;
};

// Ordered by index without gaps or overlaps, because the table test walks the runs in sequence and
// stops at the first one that doesn't start where the previous ended. A class may own several
// runs: the single crest and K factor rows cut the harmonics into pieces.
const PyrelClassRun PyrelClassRuns[] = {
    {0, 0, K::Frequency},         {1, 8, K::Voltage},           {9, 13, K::Current},
    {14, 17, K::ActivePower},     {18, 21, K::ReactivePower},   {22, 25, K::ApparentPower},
    {26, 29, K::PowerFactor},     {30, 31, K::Unbalance},       {32, 32, K::LoadType},
    {33, 72, K::Harmonic},        {73, 73, K::CrestFactor},     {74, 106, K::Harmonic},
    {107, 107, K::CrestFactor},   {108, 140, K::Harmonic},      {141, 141, K::CrestFactor},
    {142, 174, K::Harmonic},      {175, 175, K::KFactor},       {176, 207, K::Harmonic},
    {208, 208, K::KFactor},       {209, 240, K::Harmonic},      {241, 241, K::KFactor},
    {242, 243, K::ActivePower},   {244, 245, K::ReactivePower}, {246, 246, K::ApparentPower},
};

// One expected row, picked by index. The per-phase blocks repeat at a fixed distance: 34 rows for
// the voltages (2nd Harmonic at 41, 75, 109) and 33 for the currents (143, 176, 209), so a row
// missing from one phase shifts the names of those after it.
struct PyrelRowCase
{
    int Index;
    const char *Name;
    const char *Unit;
};

// Both ends of each run of the per-phase pattern and the ordinals in between.
const PyrelRowCase PyrelRowCases[] = {
    {0, "Frequency", "Hz"},            {8, "Volts LL Average", "V"},
    {13, "I N", "A"},                  {17, "Watt Total", "kW"},
    {21, "VAR Total", "kvar"},         {25, "VA Total", "kVA"},
    {29, "Pwr Factor Total", ""},      {31, "Unbalance I", "%"},
    {32, "Load Type", "Integer"},      {33, "THD Volts AN/AB", "%"},
    {40, "THD I Average", "%"},        {41, "2nd Harmonic V A", "%"},
    {42, "3rd Harmonic V A", "%"},     {43, "4th Harmonic V A", "%"},
    {50, "11th Harmonic V A", "%"},    {51, "12th Harmonic V A", "%"},
    {52, "13th Harmonic V A", "%"},    {60, "21st Harmonic V A", "%"},
    {61, "22nd Harmonic V A", "%"},    {62, "23rd Harmonic V A", "%"},
    {70, "31st Harmonic V A", "%"},    {71, "Odd THD V A", "%"},
    {72, "Even THD V A", "%"},         {73, "Crest Factor V A", ""},
    {74, "THFF V A", ""},              {75, "2nd Harmonic V B", "%"},
    {107, "Crest Factor V B", ""},     {108, "THFF V B", ""},
    {109, "2nd Harmonic V C", "%"},    {141, "Crest Factor V C", ""},
    {142, "THFF V C", ""},             {143, "2nd Harmonic I A", "%"},
    {172, "31st Harmonic I A", "%"},   {173, "Odd THD I A", "%"},
    {174, "Even THD I A", "%"},        {175, "K Factor I A", ""},
    {176, "2nd Harmonic I B", "%"},    {208, "K Factor I B", ""},
    {209, "2nd Harmonic I C", "%"},    {240, "Even THD I C", "%"},
    {241, "K Factor I C", ""},         {242, "Pred. Del. Watt Total", "kW"},
    {243, "Pred. Rec. Watt Total", "kW"}, {244, "Pred. Del. VAR Total", "kvar"},
    {245, "Pred. Rec. VAR Total", "kvar"}, {246, "Pred. VA Total", "kVA"},
};

// GoogleTest builds a new fixture for each test and parameter, so a ratio changed on Conv in one
// test doesn't reach the next.
class PyrelAlarmQuantities : public DecimalLocaleTest
{
protected:
    TPyrelValueConversion Conv;
};

}  // namespace

TEST(PyrelAlarmTable, HasEveryRowOnceWithItsClass)
{
    EXPECT_EQ(PyrelAlarmQuantityNames().size(), PyrelAlarmQuantityCount);
    const QStringList Names = PyrelAlarmQuantityNames();
    // The set drops duplicates, so its size equals the row count only if no two quantities share a
    // name.
    EXPECT_EQ(QSet<QString>(Names.begin(), Names.end()).size(), PyrelAlarmQuantityCount);
    int Next = 0;
    for (const PyrelClassRun &Run : PyrelClassRuns) {
        ASSERT_EQ(Run.First, Next);
        for (int I = Run.First; I <= Run.Last; ++I) {
            SCOPED_TRACE(I);
            const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(I);
            // Has to be an ASSERT: the next line dereferences Row.
            ASSERT_NE(Row, nullptr);
            EXPECT_EQ(Row->Class, Run.Class);
        }
        Next = Run.Last + 1;
    }
    // The last run ends at 246, so Next is 247 here. Rows appended to the table without a run of
    // their own fail at this point.
    EXPECT_EQ(Next, PyrelAlarmQuantityCount);
}

TEST(PyrelAlarmTable, NamesAndUnits)
{
    for (const PyrelRowCase &Case : PyrelRowCases) {
        SCOPED_TRACE(Case.Index);
        const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Case.Index);
        ASSERT_NE(Row, nullptr);
        EXPECT_EQ(Row->Name, QLatin1String(Case.Name));
        EXPECT_EQ(Row->Unit, QLatin1String(Case.Unit));
        EXPECT_EQ(PyrelAlarmQuantityName(Case.Index), QLatin1String(Case.Name));
    }
}

TEST(PyrelAlarmTable, OutsideTheTable)
{
    EXPECT_EQ(PyrelAlarmQuantityRow(-1), nullptr);
    // 246 is the last row, so 247 is the first index past the end.
    EXPECT_EQ(PyrelAlarmQuantityRow(247), nullptr);
    EXPECT_EQ(PyrelAlarmQuantityName(300), QString());
}

TEST_P(PyrelAlarmQuantities, FrequencyRow0)
{
    // The word counts hundredths: 5000 gives 50.00.
    EXPECT_EQ(Conv.FormatAlarmValue(0, 5000), L("50.00 Hz"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(0, 5000), L("50.00"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(0, L("50.00")), 5000);
}

TEST_P(PyrelAlarmQuantities, CurrentRow9ByCTRatio)
{
    EXPECT_EQ(Conv.FormatAlarmValue(9, 1234), L("1.234 A"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(9, L("5.000")), 5000);
    // The word counts thousandths of an ampere before the ratio: 1234 gives 1.234 A, times 40 is
    // 49.36 A, shown with two decimals instead of three. Parsing divides: 5.000 / 40 = 0.125 A,
    // hence the word 125.
    Conv.CTRatio = 40;
    EXPECT_EQ(Conv.FormatAlarmValue(9, 1234), L("49.36 A"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(9, 1234), L("49.36"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(9, L("5.000")), 125);
    // A zero ratio can't be divided by: formatting answers with an empty text, while parsing
    // throws instead of returning a word.
    Conv.CTRatio = 0;
    EXPECT_EQ(Conv.FormatAlarmValue(9, 1234), QString());
    EXPECT_THROW(Conv.ParseAlarmSetpoint(9, L("5.000")), EConvertError);
}

TEST_P(PyrelAlarmQuantities, LoadTypeRow32)
{
    // The value is shown as the character with that code (76 is 'L'), but the set-point stays a
    // number in both directions.
    EXPECT_EQ(Conv.FormatAlarmValue(32, 76), QStringLiteral("L"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(32, 76), QStringLiteral("76"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(32, QStringLiteral("76")), 76);
}

TEST_P(PyrelAlarmQuantities, CrestFactorRow73)
{
    EXPECT_EQ(Conv.FormatAlarmValue(73, 1414), L("1.414"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(73, 1414), L("1.414"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(73, L("1.414")), 1414);
}

TEST_P(PyrelAlarmQuantities, KFactorRow175)
{
    // K factors count tenths, unlike the crest factors, which count thousandths.
    EXPECT_EQ(Conv.FormatAlarmValue(175, 25), L("2.5"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(175, 25), L("2.5"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(175, L("2.5")), 25);
}

// The predicted demands are signed powers: their register is read and filled signed.
TEST_P(PyrelAlarmQuantities, SignedPowerRow242)
{
    // 0xFF38 is 65336, and less 65536 that is -200, in thousandths of a kW. Parsing returns the
    // signed number -200, not the word 0xFF38.
    EXPECT_EQ(Conv.FormatAlarmValue(242, 0xFF38), L("-0.200 kW"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(242, 0xFF38), L("-0.200"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(242, L("-0.200")), -200);
    // 32.768 would be 32768, one above the largest signed 16-bit value, whereas -32768 below still
    // fits.
    EXPECT_THROW(Conv.ParseAlarmSetpoint(242, L("32.768")), EConvertError);
    EXPECT_EQ(Conv.ParseAlarmSetpoint(244, L("-32.768")), -32768);
    EXPECT_THROW(Conv.ParseAlarmSetpoint(21, L("40.000")), EConvertError);
}

TEST_P(PyrelAlarmQuantities, ApparentPowerAndPowerFactorRanges)
{
    // Apparent power is unsigned: it uses the whole word up to 65535 and refuses anything below
    // zero. Power factor is signed, so 0xFC18 reads as -1000.
    EXPECT_EQ(Conv.ParseAlarmSetpoint(246, L("65.535")), 65535);
    EXPECT_THROW(Conv.ParseAlarmSetpoint(246, L("-0.001")), EConvertError);
    EXPECT_EQ(Conv.ParseAlarmSetpoint(26, L("-1.000")), -1000);
    EXPECT_THROW(Conv.ParseAlarmSetpoint(26, L("32.768")), EConvertError);
    EXPECT_EQ(Conv.FormatAlarmValue(26, 0xFC18), L("-1.000"));
}

TEST_P(PyrelAlarmQuantities, HarmonicRows)
{
    EXPECT_EQ(Conv.FormatAlarmValue(41, 250), L("2.50 %"));
    // Row 74 has the harmonic class, so its value text carries a percent sign although
    // neighbouring phases' THFF rows list no unit. At 100 the decimals are dropped.
    EXPECT_EQ(Conv.FormatAlarmValue(74, 10000), QStringLiteral("100 %"));
    EXPECT_EQ(Conv.FormatAlarmSetpoint(240, 250), L("2.50"));
    EXPECT_EQ(Conv.ParseAlarmSetpoint(240, L("2.50")), 250);
    // Unbalance counts tenths of a percent, not hundredths as the harmonics do: 99.9 gives 999.
    EXPECT_EQ(Conv.ParseAlarmSetpoint(31, L("99.9")), 999);
}

TEST_P(PyrelAlarmQuantities, Quantity300IsNone)
{
    // 300 and -1 both mean no quantity: the set-point text is empty too, and parsing gives 0
    // without throwing, whatever number the text holds. Other indexes outside the table keep their
    // word.
    for (int Quantity : {300, -1}) {
        SCOPED_TRACE(Quantity);
        EXPECT_EQ(Conv.FormatAlarmValue(Quantity, 5000), QString());
        EXPECT_EQ(Conv.FormatAlarmSetpoint(Quantity, 5000), QString());
        EXPECT_EQ(Conv.ParseAlarmSetpoint(Quantity, L("50.00")), 0);
    }
}

// A quantity the table lacks has no value text, but its set-point is the meter's word, so that
// it goes back as it came.
TEST_P(PyrelAlarmQuantities, AQuantityTheTableLacksKeepsItsSetpointWord)
{
    // The first index past the table, one further out, and the largest 16-bit word.
    for (int Quantity : {247, 600, 65535}) {
        SCOPED_TRACE(Quantity);
        EXPECT_EQ(Conv.FormatAlarmValue(Quantity, 5000), QString());
        EXPECT_EQ(Conv.FormatAlarmSetpoint(Quantity, 5000), QStringLiteral("5000"));
        EXPECT_EQ(Conv.ParseAlarmSetpoint(Quantity, QStringLiteral("5000")), 5000);
    }
}

// The TEST_P cases need an instantiation to run. Expected texts with a decimal separator go
// through L, while those without one are plain literals.
DECIMAL_LOCALES(PyrelAlarmQuantities);
