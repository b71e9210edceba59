#include "series/pyrel/PyrelSettingsFields.h"

#include <array>

namespace {

using T = TSettingsFieldType;

const std::array<const char *, PyrelGroupCount> PyrelGroupNames = {
    "General", "Digital I/O", "Demand", "Energy", "TOU Schedules", "Alarm",
    "Voltage Eligibility Ratio", "Other",
};

const TSettingsFieldRow PyrelGeneralRows[] = {
    {"Password", T::String},       {"Address", T::String},       {"Baudrate", T::String},
    {"VoltageWiring", T::Integer}, {"CurrentWiring", T::Integer}, {"PT1", T::String},
    {"PT2", T::String},            {"CT1", T::String},           {"IaDirection", T::Integer},
    {"IbDirection", T::Integer},   {"IcDirection", T::Integer},  {"BacklightTime", T::String},
};

const TSettingsFieldRow PyrelDigitalIORows[] = {
    {"DOType", T::Integer},          {"DO1Output", T::Integer},
    {"DO2Output", T::Integer},       {"DOPulseWidth", T::String},
    {"DOPulseConst", T::String},     {"ROType", T::Integer},
    {"RO1Output", T::Integer},       {"RO1MomentaryOnTime", T::String},
    {"RO2Output", T::Integer},       {"RO2MomentaryOnTime", T::String},
};

const TSettingsFieldRow PyrelDemandRows[] = {
    {"DemandPeriod", T::String},           {"DemandSubperiod", T::String},
    {"DemandCalculationMethod", T::Integer}, {"DISyncDemandSelect", T::Integer},
    {"DISyncDemandCondition", T::Integer},
};

const TSettingsFieldRow PyrelEnergyRows[] = {
    {"EnergyMode", T::Integer},               {"PowerSCalculationMethod", T::Integer},
    {"EnergyFreezeMode", T::Integer},         {"EnergyFreezeAssignedTime", T::Time},
    {"EnabledTOU", T::Boolean},               {"TOUMonthlyBalanceMode", T::Integer},
    {"TOUMonthlyBalanceAssignedDay", T::String}, {"TOUMonthlyBalanceAssignedTime", T::Time},
    {"TOUClearMode", T::Integer},             {"TOUClearAssignedMonth", T::Integer},
    {"TOUClearAssignedDay", T::String},       {"TOUClearAssignedTime", T::Time},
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

const TSettingsFieldRow PyrelVoltageEligibilityRows[] = {
    {"UaEligibleUpperLimit", T::String},  {"UaEligibleLowerLimit", T::String},
    {"UbEligibleUpperLimit", T::String},  {"UbEligibleLowerLimit", T::String},
    {"UcEligibleUpperLimit", T::String},  {"UcEligibleLowerLimit", T::String},
    {"VoltageEligibilityClearMode", T::Integer},
    {"VoltageEligibilityClearAssignedDate", T::Date},
    {"VoltageEligibilityClearAssignedTime", T::Time},
    {"VoltageEligibilityFreezeMode", T::Integer},
    {"VoltageEligibilityFreezeAssignedDate", T::Date},
    {"VoltageEligibilityFreezeAssignedTime", T::Time},
};

const TSettingsFieldRow PyrelOtherRows[] = {
    {"MaxMinStatisticMode", T::Integer}, {"TrendRecordTimeInterval", T::String},
};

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
    B.Begin(TPyrelGroup::General); B.AddRows(PyrelGeneralRows); B.End();
    B.Begin(TPyrelGroup::DigitalIO); B.AddRows(PyrelDigitalIORows); B.End();
    B.Begin(TPyrelGroup::Demand); B.AddRows(PyrelDemandRows); B.End();
    B.Begin(TPyrelGroup::Energy); B.AddRows(PyrelEnergyRows); B.End();
    B.Begin(TPyrelGroup::TOU); AddPyrelSeasons(B); B.End();
    B.Begin(TPyrelGroup::Alarm); AddPyrelAlarm(B); B.End();
    B.Begin(TPyrelGroup::VoltageEligibility); B.AddRows(PyrelVoltageEligibilityRows); B.End();
    B.Begin(TPyrelGroup::Other); B.AddRows(PyrelOtherRows); B.End();
    return B;
}

}  // namespace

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
