// The parsers, the alarm tables and the picker pieces of TTesmoValueConversion.
#include "series/tesmo/TesmoValueConversion.h"

#include "comm/protocol/glbMain.h"
#include "platform/DateTime.h"
#include "shell/device/FirmwareGate.h"
#include "shell/settingsfile/ValueRules.h"

#include <QDateTimeEdit>

#include <stdexcept>

using namespace ValueRules;

// ---- parsers ----

qint32 TTesmoValueConversion::CurrentI4TextToRaw(const QString &Text) const
{
    return RatioTextToRegister(Text, I4Ratio, "I4", 1000, U16Range);
}

qint32 TTesmoValueConversion::FrequencyTextToRaw(const QString &Text) const
{
    return TextToRegister(Text, 100, U16Range);
}

// The angle channel's register is unsigned: a setpoint is its decimal register value.
qint32 TTesmoValueConversion::AngleTextToRaw(const QString &Text) const
{
    return PlainIntegerToRegister(Text, U16Range);
}

// ---- alarm delay ----

QString TTesmoValueConversion::FormatAlarmDelay(int Raw) const
{
    return QString::number(qint64(Raw) * 300);
}

// Milliseconds to 300 ms steps, the remainder dropped (599 gives 1).
qint32 TTesmoValueConversion::AlarmDelayTextToRaw(const QString &Text) const
{
    return ToRegister(ValueTextToInt(Text) / 300, Text, U16Range);
}

// ---- alarm channels and setpoints ----

namespace {

using TFormatter = QString (TTesmoValueConversion::*)(int) const;

// A run of alarm channels whose record value one formatter writes.
struct TChannelRun
{
    int First;
    int Last;
    TFormatter Format;
};

using C = TTesmoValueConversion;

const TChannelRun ChannelValues[] = {
    {1, 1, &C::FormatFrequency},       {2, 9, &C::FormatVoltage},
    {10, 13, &C::FormatCurrent},       {14, 14, &C::FormatCurrentI4},
    {15, 16, &C::FormatCurrent},       {17, 20, &C::FormatActivePower},
    {21, 24, &C::FormatReactivePower}, {25, 28, &C::FormatApparentPower},
    {29, 32, &C::FormatPowerFactor},   {33, 34, &C::FormatUnbalance},
    {35, 35, &C::FormatActivePower},   {36, 36, &C::FormatReactivePower},
    {37, 37, &C::FormatApparentPower}, {38, 40, &C::FormatCurrent},
    {41, 41, &C::FormatCurrentI4},     {42, 50, &C::FormatPercent},
    {51, 51, &C::FormatAngle},
};

}  // namespace

QString TTesmoValueConversion::FormatAlarmChannelValue(TTesmoAlarmChannel Channel, int Raw) const
{
    for (const TChannelRun &Run : ChannelValues)
        if (Channel >= Run.First && Channel <= Run.Last)
            return (this->*Run.Format)(Raw);
    return QString();
}

// The scaling class of a setpoint: its text without unit and its parser.
struct TTesmoValueConversion::TSetpointClass
{
    QString (TTesmoValueConversion::*Plain)(int) const;
    qint32 (TTesmoValueConversion::*Parse)(const QString &) const;
};

namespace {

enum TSetpointKind {
    skFrequency, skVoltage, skCurrent, skCurrentI4, skSignedPower, skUnsignedPower,
    skPowerFactor, skUnbalance, skPercent, skAngle,
};

// A run of alarm items (below "3.01") or channels (from "3.01") of one setpoint kind.
struct TSetpointRun
{
    int First;
    int Last;
    TSetpointKind Kind;
};

const TSetpointRun ItemSetpoints[] = {
    {0, 0, skFrequency},      {1, 6, skVoltage},          {7, 10, skCurrent},
    {11, 18, skSignedPower},  {19, 19, skUnsignedPower},  {20, 23, skPowerFactor},
    {24, 25, skUnbalance},    {26, 27, skSignedPower},    {28, 30, skCurrent},
    {31, 34, skUnsignedPower},
};

const TSetpointRun ChannelSetpoints[] = {
    {1, 1, skFrequency},       {2, 9, skVoltage},          {10, 13, skCurrent},
    {14, 14, skCurrentI4},     {15, 16, skCurrent},        {17, 24, skSignedPower},
    {25, 28, skUnsignedPower}, {29, 32, skPowerFactor},    {33, 34, skUnbalance},
    {35, 36, skSignedPower},   {37, 37, skUnsignedPower},  {38, 40, skCurrent},
    {41, 41, skCurrentI4},     {42, 50, skPercent},        {51, 51, skAngle},
};

}  // namespace

const TTesmoValueConversion::TSetpointClass *TTesmoValueConversion::SetpointClassOf(int Id) const
{
    static const TSetpointClass Classes[] = {
        {&C::FrequencyNoUnit, &C::FrequencyTextToRaw},
        {&C::FormatVoltageNoUnit, &C::VoltageTextToRaw},
        {&C::FormatCurrentNoUnit, &C::CurrentTextToRaw},
        {&C::CurrentI4NoUnit, &C::CurrentI4TextToRaw},
        {&C::FormatActivePowerNoUnit, &C::SignedPowerTextToRaw},
        {&C::FormatApparentPowerNoUnit, &C::UnsignedPowerTextToRaw},
        {&C::FormatPowerFactorNoUnit, &C::PowerFactorTextToRaw},
        {&C::FormatUnbalanceNoUnit, &C::UnbalanceTextToRaw},
        {&C::FormatPercentNoUnit, &C::PercentTextToRaw},
        {&C::DecimalNoUnit, &C::AngleTextToRaw},
    };
    auto Find = [&](const auto &Runs) -> const TSetpointClass * {
        for (const TSetpointRun &Run : Runs)
            if (Id >= Run.First && Id <= Run.Last)
                return &Classes[Run.Kind];
        return nullptr;
    };
    return NewMap() ? Find(ChannelSetpoints) : Find(ItemSetpoints);
}

// A limit without a channel (none, or none chosen) has no set-point. An item or channel the
// lists lack (a quantity of a newer meter) keeps its word as it is, so that it goes back
// unchanged.
bool TTesmoValueConversion::SetpointHasNoQuantity(int Id) const
{
    return Id < 0 || (NewMap() && Id == 0);
}

QString TTesmoValueConversion::FormatAlarmSetpoint(int Id, int Raw) const
{
    if (const TSetpointClass *Class = SetpointClassOf(Id))
        return (this->*Class->Plain)(Raw);
    return SetpointHasNoQuantity(Id) ? QString() : QString::number(Raw);
}

qint32 TTesmoValueConversion::SetpointTextToRaw(int Id, const QString &Text) const
{
    if (const TSetpointClass *Class = SetpointClassOf(Id))
        return (this->*Class->Parse)(Text);
    return SetpointHasNoQuantity(Id) ? 0 : PlainIntegerToRegister(Text, U16Range);
}

qint32 TTesmoValueConversion::AlarmItemTextToRaw(int Item, const QString &Text) const
{
    return SetpointTextToRaw(Item, Text);
}

qint32 TTesmoValueConversion::AnalogTextToRaw(int, const QString &) const
{
    throw std::logic_error("Tesmo meters have no analog outputs");
}

// ---- pickers ----

QString TTesmoValueConversion::TimePickerToHexWords(const QDateTimeEdit *Picker)
{
    const QTime Time = Picker->time();
    return FormatHexWord(quint16(Time.hour())) + FormatHexWord(quint16(Time.minute()))
        + FormatHexWord(quint16(Time.second()));
}

QString TTesmoValueConversion::DatePickerToHexWords(const QDateTimeEdit *Picker)
{
    const QDate Date = Picker->date();
    return FormatHexWord(quint16(Date.year())) + FormatHexWord(quint16(Date.month()))
        + FormatHexWord(quint16(Date.day()));
}
