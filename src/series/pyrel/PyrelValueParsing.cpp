// The parsers and the alarm quantity dispatch of TPyrelValueConversion.
#include "series/pyrel/PyrelAlarmQuantities.h"
#include "series/pyrel/PyrelValueConversion.h"

#include "comm/protocol/glbMain.h"

#include <iterator>

using namespace ValueRules;

// ---- parsers ----

qint32 TPyrelValueConversion::ParseScaled1000(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 1000, Range);
}

// With the default range "50.25" becomes 5025, and 655.35 is the largest value that fits the
// register.
qint32 TPyrelValueConversion::ParseScaled100(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 100, Range);
}

qint32 TPyrelValueConversion::ParseScaled10(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 10, Range);
}

qint32 TPyrelValueConversion::ParseScaled1(const QString &Text, TRegisterRange Range) const
{
    return TextToRegister(Text, 1, Range);
}

qint32 TPyrelValueConversion::ParseEnergyText(const QString &Text) const
{
    // The counter is a register pair, so the limit is 32 bits: 7000 kWh is 70000 tenths, already
    // too much for a single register.
    return EnergyTextToRaw(Text, U32Range);
}

qint32 TPyrelValueConversion::ParseAlarmDelay(const QString &Text) const
{
    // Dividing by 10.0 and not by 10 keeps the half for the rounding in ToRegister: "125" is 12.5
    // and becomes 12, "135" is 13.5 and becomes 14. FormatAlarmDelay then shows 120 and 140.
    return ToRegister(ValueTextToInt(Text) / 10.0, Text, U16Range);
}

// An alarm rule knows the kind of its power, so kW and kvar come here for a signed register and
// kVA goes to ParseApparentPowerSetpoint for an unsigned one, instead of both using
// ParsePowerSetpoint.
qint32 TPyrelValueConversion::ParseSignedPowerSetpoint(const QString &Text) const
{
    return SignedPowerTextToRaw(Text);
}

qint32 TPyrelValueConversion::ParseApparentPowerSetpoint(const QString &Text) const
{
    return UnsignedPowerTextToRaw(Text);
}

qint32 TPyrelValueConversion::ParsePowerFactorSetpoint(const QString &Text) const
{
    return PowerFactorTextToRaw(Text);
}

// This and the three parsers below exist for the class table: a default argument is not part of a
// function's type, so a pointer to ParseScaled1000 with its Range parameter would not fit the
// Parse member.
qint32 TPyrelValueConversion::ParseUnsigned1000(const QString &Text) const
{
    return ParseScaled1000(Text);
}

qint32 TPyrelValueConversion::ParseUnsigned100(const QString &Text) const
{
    return ParseScaled100(Text);
}

qint32 TPyrelValueConversion::ParseUnsigned10(const QString &Text) const
{
    return ParseScaled10(Text);
}

qint32 TPyrelValueConversion::ParseUnsigned1(const QString &Text) const
{
    return ParseScaled1(Text);
}

// ---- alarm quantities ----

// What one value class of the alarm quantity table converts with.
struct TPyrelValueConversion::TAlarmClassConversion
{
    QString (TPyrelValueConversion::*Value)(int) const;
    // The text to edit, which Parse has to be able to read back, so it carries no unit where Value
    // adds one.
    QString (TPyrelValueConversion::*Setpoint)(int) const;
    qint32 (TPyrelValueConversion::*Parse)(const QString &) const;
};

// Looks up the quantity's row and uses its class as the index into a static table, so the returned
// pointer stays valid. It is nullptr for a quantity without a row, and callers must test it before
// they call through its members.
const TPyrelValueConversion::TAlarmClassConversion *
TPyrelValueConversion::AlarmClassConversion(TPyrelAlarmQuantity Quantity)
{
    using C = TPyrelValueConversion;
    // In the order of TPyrelAlarmClass.
    static const TAlarmClassConversion Classes[] = {
        {&C::FormatFrequencyWord, &C::FormatFrequencySetpoint, &C::ParseUnsigned100},
        {&C::FormatVoltageWord, &C::FormatVoltageSetpoint, &C::ParseVoltageSetpoint},
        {&C::FormatCurrentWord, &C::FormatCurrentSetpoint, &C::ParseCurrentSetpoint},
        {&C::FormatKwWord, &C::FormatKwSetpoint, &C::ParseSignedPowerSetpoint},
        {&C::FormatKvarWord, &C::FormatKvarSetpoint, &C::ParseSignedPowerSetpoint},
        {&C::FormatKvaWord, &C::FormatKvaSetpoint, &C::ParseApparentPowerSetpoint},
        {&C::FormatPowerFactorWord, &C::FormatPowerFactorSetpoint, &C::ParsePowerFactorSetpoint},
        {&C::FormatUnbalanceWord, &C::FormatUnbalanceSetpoint, &C::ParseUnsigned10},
        {&C::FormatLoadTypeWord, &C::FormatIntegerSetpoint, &C::ParseUnsigned1},
        {&C::FormatHarmonicWord, &C::FormatHarmonicSetpoint, &C::ParseUnsigned100},
        {&C::FormatCrestFactorWord, &C::FormatCrestFactorWord, &C::ParseUnsigned1000},
        {&C::FormatKFactorWord, &C::FormatKFactorWord, &C::ParseUnsigned10},
    };
    // This checks only the count. Two swapped rows would still compile and convert quantities by
    // the wrong class, so the order must be kept by hand, with KFactor as the last class.
    static_assert(std::size(Classes) == std::size_t(TPyrelAlarmClass::KFactor) + 1);
    const TPyrelAlarmQuantityRow *Row = PyrelAlarmQuantityRow(Quantity);
    return Row ? &Classes[int(Row->Class)] : nullptr;
}

QString TPyrelValueConversion::FormatAlarmValue(TPyrelAlarmQuantity Quantity, int Raw) const
{
    const TAlarmClassConversion *Class = AlarmClassConversion(Quantity);
    // Unlike a set-point, a logged value of a quantity without a row gives an empty text, not the
    // bare number.
    return Class ? (this->*Class->Value)(Raw) : QString();
}

namespace {

// A rule without a quantity ("None", or none chosen) has no set-point. A code the table lacks
// (a quantity of a newer meter) keeps its word as it is, so that it goes back unchanged.
bool AlarmQuantityIsNone(int Quantity)
{
    return Quantity < 0 || Quantity == 300;
}

}  // namespace

QString TPyrelValueConversion::FormatAlarmSetpoint(TPyrelAlarmQuantity Quantity, int Raw) const
{
    if (const TAlarmClassConversion *Class = AlarmClassConversion(Quantity))
        return (this->*Class->Setpoint)(Raw);
    // Reached only without a row. Quantity 300 shows nothing, while an unknown code with the word
    // 1234 shows "1234", which ParseAlarmSetpoint turns back into 1234.
    return AlarmQuantityIsNone(Quantity) ? QString() : QString::number(Raw);
}

qint32 TPyrelValueConversion::ParseAlarmSetpoint(TPyrelAlarmQuantity Quantity,
                                                 const QString &Text) const
{
    if (const TAlarmClassConversion *Class = AlarmClassConversion(Quantity))
        return (this->*Class->Parse)(Text);
    // For no quantity the text is not even read, so whatever it holds gives 0 and raises nothing.
    // For an unknown code it must be a number that fits an unsigned word, or EConvertError is
    // raised.
    return AlarmQuantityIsNone(Quantity) ? 0 : ParseUnsigned1(Text);
}

// Leads the settings writers into the same dispatch as ParseAlarmSetpoint, so both give the same
// register value for a text.
qint32 TPyrelValueConversion::AlarmItemTextToRaw(int Item, const QString &Text) const
{
    return ParseAlarmSetpoint(Item, Text);
}

qint32 TPyrelValueConversion::AnalogTextToRaw(int, const QString &Text) const
{
    // Throwing, rather than returning some number, keeps a caller from writing a made-up register
    // value.
    throw EConvertError::OfText(Text, QStringLiteral("has no analog output to go to"));
}
