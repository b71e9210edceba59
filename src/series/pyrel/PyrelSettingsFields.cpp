#include "series/pyrel/PyrelSettingsFields.h"

#include "shell/RegisterEncoder.h"

#include <array>
#include <iterator>

namespace {

using T = TSettingsFieldType;
using G = TPyrelGroup;
using K = TPyrelCoding;
using Sent = TFieldSent;

// A code whose list ends at Max, or any word a meter holds in its place.
constexpr TFieldLimit PyrelCodes(int Max, int Min = 0, Sent From = Sent::Word)
{
    return {.Key = nullptr, .Min = double(Min), .Max = double(Max), .Sent = From};
}

const TFieldLimit PyrelWord = {.Key = nullptr, .Sent = Sent::Word};

// By TPyrelCoding. Every number a page edits is a word of its block, which the capture shows as
// it is (a meter never configured holds 0 where its page starts at 1); a code copied as its
// word keeps the row's own list, widened to what the word gives.
const TSettingsCodingInfo PyrelCodingInfos[] = {
    {T::String},                                                         // Password
    {T::String, true, {.Key = nullptr, .Min = 1, .Max = 247}},           // Address
    {T::Integer},                                                        // Code
    {T::Integer},                                                        // CodeOrNone
    {T::Integer},                                                        // CodeFrom1
    {T::String, true, PyrelWord},                                        // Number
    {T::String, true, {.Key = nullptr, .Max = 6553.5}},                  // Tenths: a word
    {T::String, true, {.Key = nullptr, .Min = -214748364.8, .Max = 214748364.7}},   // Tenths32
    {T::String, true,
     {.Key = nullptr, .Min = PyrelPulseWidthStepMs,
      .Max = TRegisterEncoder::StepsMax(PyrelPulseWidthStepMs), .Sent = Sent::Zero}},   // PulseWidth
    {T::Integer, true, {.Key = nullptr, .Max = 4}},                      // DemandMethod
    {T::Boolean},                                                        // Flag
    {T::Time},                                                           // Time
    {T::Date},                                                           // Date
    // In the meter's ratio, which the writer checks against it.
    {T::String, true, {.Key = nullptr, .Max = AnyFiniteNumber}},         // VoltageLimit
};
static_assert(std::size(PyrelCodingInfos) == int(K::VoltageLimit) + 1);

const TPyrelKeyRow PyrelRows[] = {
    {"Password", G::General, 0x1000, K::Password, "EditPassword"},
    {"Address", G::General, 0x1001, K::Address, "EditDevAddr"},
    {"Baudrate", G::General, 0x1002, K::Number, "ComboDevBaud", nullptr, 0, "9600"},
    {"VoltageWiring", G::General, 0x1003, K::Code, "ComboVWire", nullptr, 0, nullptr, 0, PyrelCodes(2)},
    {"CurrentWiring", G::General, 0x1004, K::Code, "ComboIWire", nullptr, 0, nullptr, 0, PyrelCodes(2)},
    {"PT1", G::General, 0x1005, K::Tenths32, "EditPT1"},
    {"PT2", G::General, 0x1007, K::Tenths, "EditPT2"},
    {"CT1", G::General, 0x1008, K::Number, "EditCT1"},
    {"IaDirection", G::General, 0x101A, K::Code, "RadioGroupIaDirection", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"IbDirection", G::General, 0x101B, K::Code, "RadioGroupIbDirection", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"IcDirection", G::General, 0x101C, K::Code, "RadioGroupIcDirection", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"BacklightTime", G::General, 0x1012, K::Number, "EditLightTime"},
    {"DOType", G::DigitalIO, 0x1009, K::Code, "RadioGroupDOWorkings", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"DO1Output", G::DigitalIO, 0x100A, K::Code, "ComboDO1Output", nullptr, 0, nullptr, 0,
     PyrelCodes(4)},
    {"DO2Output", G::DigitalIO, 0x100B, K::Code, "ComboDO2Output", nullptr, 0, nullptr, 0,
     PyrelCodes(4)},
    {"DOPulseWidth", G::DigitalIO, 0x100C, K::PulseWidth, "EditDOPulseWidth"},
    {"DOPulseConst", G::DigitalIO, 0x100D, K::Number, "EditDOPulseConst"},
    {"ROType", G::DigitalIO, 0x101E, K::Code, "RadioGroupROWorkings", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"RO1Output", G::DigitalIO, 0x100E, K::CodeOrNone, nullptr, nullptr, 0, nullptr, 0,
     PyrelCodes(1, -1)},
    {"RO1MomentaryOnTime", G::DigitalIO, 0x100F, K::Number, "EditRO1PulseWidth"},
    {"RO2Output", G::DigitalIO, 0x1010, K::CodeOrNone, nullptr, nullptr, 0, nullptr, 0,
     PyrelCodes(1, -1)},
    {"RO2MomentaryOnTime", G::DigitalIO, 0x1011, K::Number, "EditRO2PulseWidth"},
    {"DemandPeriod", G::Demand, 0x1013, K::Number, "EditDemandTime"},
    {"DemandSubperiod", G::Demand, 0x1019, K::Number, "EditDemandPeriod"},
    {"DemandCalculationMethod", G::Demand, 0x1018, K::DemandMethod, "RadioGroupDemandAlgorithmic"},
    {"DISyncDemandSelect", G::Demand, 0x1040, K::Code, "ComboDISyncDemandSelect", nullptr, 0, nullptr,
     0, PyrelCodes(4)},
    {"DISyncDemandCondition", G::Demand, 0x1041, K::CodeFrom1, "ComboDISyncDemandCondition", nullptr,
     0, nullptr, 0, PyrelCodes(2, 0, Sent::WordLessOne)},
    {"EnergyMode", G::Energy, 0x103E, K::Code, "RadioGroupEnergyMeasureMode", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"PowerSCalculationMethod", G::Energy, 0x103F, K::Code, "RadioGroupSPowerMode", nullptr, 0,
     nullptr, 0, PyrelCodes(1)},
    {"EnergyFreezeMode", G::Energy, 0x1030, K::Code, nullptr, nullptr, 0, nullptr, 0, PyrelCodes(1)},
    {"EnergyFreezeAssignedTime", G::Energy, 0x1032, K::Time, "TimePickerEnergyFreezeMode1"},
    {"EnabledTOU", G::Energy, 0x1028, K::Flag, "CheckEnabledTimeEnergy"},
    {"TOUMonthlyBalanceMode", G::Energy, 0x102B, K::Code, nullptr, nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"TOUMonthlyBalanceAssignedDay", G::Energy, 0x102C, K::Number, "EditTimeEnergySettlementMode1_D"},
    {"TOUMonthlyBalanceAssignedTime", G::Energy, 0x102D, K::Time,
     "TimePickerTimeEnergySettlementMode1"},
    {"TOUClearMode", G::Energy, 0x1035, K::Code, nullptr, nullptr, 0, nullptr, 0, PyrelCodes(1)},
    {"TOUClearAssignedMonth", G::Energy, 0x1037, K::CodeFrom1, "ComboTimeEnergyClearMode1_M", nullptr,
     0, nullptr, 0, PyrelCodes(11, 0, Sent::WordLessOne)},
    {"TOUClearAssignedDay", G::Energy, 0x1038, K::Number, "EditTimeEnergyClearMode1_D"},
    {"TOUClearAssignedTime", G::Energy, 0x1039, K::Time, "TimePickerTimeEnergyClearMode1"},
    {"UaEligibleUpperLimit", G::VoltageEligibility, 0x32A8, K::VoltageLimit, "EditVaLimitAbove"},
    {"UaEligibleLowerLimit", G::VoltageEligibility, 0x32A9, K::VoltageLimit, "EditVaLimitBelow"},
    {"UbEligibleUpperLimit", G::VoltageEligibility, 0x32AA, K::VoltageLimit, "EditVbLimitAbove"},
    {"UbEligibleLowerLimit", G::VoltageEligibility, 0x32AB, K::VoltageLimit, "EditVbLimitBelow"},
    {"UcEligibleUpperLimit", G::VoltageEligibility, 0x32AC, K::VoltageLimit, "EditVcLimitAbove"},
    {"UcEligibleLowerLimit", G::VoltageEligibility, 0x32AD, K::VoltageLimit, "EditVcLimitBelow"},
    {"VoltageEligibilityClearMode", G::VoltageEligibility, 0x32AE, K::Code, nullptr, nullptr, 0,
     nullptr, 0, PyrelCodes(1)},
    {"VoltageEligibilityClearAssignedDate", G::VoltageEligibility, 0x32B0, K::Date},
    {"VoltageEligibilityClearAssignedTime", G::VoltageEligibility, 0x32B3, K::Time},
    {"VoltageEligibilityFreezeMode", G::VoltageEligibility, 0x32B6, K::Code, nullptr, nullptr, 0,
     nullptr, 0, PyrelCodes(1)},
    {"VoltageEligibilityFreezeAssignedDate", G::VoltageEligibility, 0x32B8, K::Date},
    {"VoltageEligibilityFreezeAssignedTime", G::VoltageEligibility, 0x32BB, K::Time},
    {"MaxMinStatisticMode", G::Other, 0x1015, K::Code, "RadioGroupMaxMinStat", nullptr, 0, nullptr, 0,
     PyrelCodes(1)},
    {"TrendRecordTimeInterval", G::Other, 0x1027, K::Number, "EditRecordInterval"},
};

const std::array<const char *, PyrelGroupCount> PyrelGroupNames = {
    "General", "Digital I/O", "Demand", "Energy", "TOU Schedules", "Alarm",
    "Voltage Eligibility Ratio", "Other",
};

// A season's own keys after "TOUSeason<s>", then those of each sector after
// "TOUSeason<s>Sector<m>".
const TSettingsFieldRow PyrelSeasonRows[] = {
    {"%1Enabled", T::Boolean}, {"%1FromMonth", T::Integer}, {"%1FromDay", T::String},
    {"%1FromTime", T::Time},   {"%1ToMonth", T::Integer},   {"%1ToDay", T::String},
    {"%1ToTime", T::Time},
};

const TSettingsFieldRow PyrelSectorRows[] = {
    {"%1Enabled", T::Boolean}, {"%1FromTime", T::Time}, {"%1ToTime", T::Time},
    {"%1Tariff", T::Integer},
};

// The ten keys of a rule after "AlarmRule<n>".
const TSettingsFieldRow PyrelAlarmRuleRows[] = {
    {"%1Enabled", T::Boolean},  {"%1Items", T::Integer},    {"%1Operator", T::Integer},
    {"%1TargetValue", T::String}, {"%1Delay", T::String},   {"%1ToDO1", T::Boolean},
    {"%1ToDO2", T::Boolean},    {"%1ToRO1", T::Boolean},    {"%1ToRO2", T::Boolean},
    {"%1CaptureWaveform", T::Boolean},
};

void AddPyrelKeys(TSettingsFieldTable &B, TPyrelGroup Group)
{
    B.Begin(Group);
    SettingsKeyRows::AddFields(B, PyrelCodings(), PyrelKeyRows(), Group);
    B.End();
}

void AddPyrelSeasons(TSettingsFieldTable &B)
{
    for (int S = 1; S <= PyrelSeasonCount; ++S) {
        B.AddRows(PyrelSeasonRows, QStringLiteral("TOUSeason"), S);
        for (int M = 1; M <= PyrelSectorCount; ++M)
            B.AddRows(PyrelSectorRows, QStringLiteral("TOUSeason%1Sector").arg(S), M);
    }
}

// Two switches, the rules, the AND pairs, the waveform triggers of the digital inputs.
void AddPyrelAlarm(TSettingsFieldTable &B)
{
    B.Add(QStringLiteral("AlarmEnabled"), T::Boolean);
    B.Add(QStringLiteral("BacklightFlickerEnabled"), T::Boolean);
    for (int N = 1; N <= PyrelAlarmRuleCount; ++N)
        B.AddRows(PyrelAlarmRuleRows, QStringLiteral("AlarmRule"), N);
    for (int K = 1; K <= PyrelAlarmRuleCount / 2; ++K)
        B.Add(PyrelAlarmPairKey(K), T::Boolean);
    for (int D = 1; D <= PyrelDigitalInputCount; ++D)
        B.Add(PyrelTriggerKey(D), T::Integer);
}

TSettingsFieldTable BuildPyrelTable()
{
    TSettingsFieldTable B(PyrelGroupCount);
    AddPyrelKeys(B, G::General);
    AddPyrelKeys(B, G::DigitalIO);
    AddPyrelKeys(B, G::Demand);
    AddPyrelKeys(B, G::Energy);
    B.Begin(TPyrelGroup::TOU); AddPyrelSeasons(B); B.End();
    B.Begin(TPyrelGroup::Alarm); AddPyrelAlarm(B); B.End();
    AddPyrelKeys(B, G::VoltageEligibility);
    AddPyrelKeys(B, G::Other);
    return B;
}

}  // namespace

TPyrelRows PyrelKeyRows()
{
    return PyrelRows;
}

std::span<const TSettingsCodingInfo> PyrelCodings()
{
    return PyrelCodingInfos;
}

const TSettingsFieldTable &PyrelFieldTable()
{
    static const TSettingsFieldTable Table = BuildPyrelTable();
    return Table;
}

QString PyrelGroupName(TPyrelGroup Group)
{
    const int I = int(Group);
    return I >= 0 && I < PyrelGroupCount ? QString::fromLatin1(PyrelGroupNames[I]) : QString();
}

QString PyrelSeasonKey(int Season, const char *Field)
{
    return QStringLiteral("TOUSeason%1%2").arg(Season).arg(QLatin1String(Field));
}

QString PyrelSectorKey(int Season, int Sector, const char *Field)
{
    return QStringLiteral("TOUSeason%1Sector%2%3")
        .arg(Season)
        .arg(Sector)
        .arg(QLatin1String(Field));
}

QString PyrelAlarmRuleKey(int Rule, const char *Field)
{
    return QStringLiteral("AlarmRule%1%2").arg(Rule).arg(QLatin1String(Field));
}

QString PyrelAlarmPairKey(int Pair)
{
    return QStringLiteral("AlarmRule%1And%2").arg(2 * Pair - 1).arg(2 * Pair);
}

QString PyrelTriggerKey(int Input)
{
    return QStringLiteral("DI%1TriggerWaveformCapture").arg(Input);
}
