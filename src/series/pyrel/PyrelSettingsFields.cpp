/*
 * Builds the one list of rows that says where each Pyrel setting lives in the meter, how its words
 * are coded and which control shows it. Short templates for season 1, sector 1, rule 1 and input 1
 * are expanded by number, joined to the plain rows and sorted by group. The field table, the
 * control bindings and the decoding of settings blocks all work from that list, so a row changed
 * here changes them together. The list, the table and the bindings are each built once, on first
 * use, and are constant afterwards. The table and the bindings ask for the rows themselves, so
 * callers need no set order of calls.
 */
#include "series/pyrel/PyrelSettingsFields.h"

#include "series/pyrel/PyrelAlarmQuantities.h"
#include "shell/settingsfile/RegisterEncoder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

using T = TSettingsFieldType;
using G = TPyrelGroup;
using K = TPyrelCoding;
using Sent = TFieldSent;

// A code whose list ends at Max, or any word a meter holds in its place.
constexpr TFieldLimit PyrelCodes(int Max, int Min = 0, Sent From = Sent::Word)
{
    // The limit names no key, as it belongs to the row that carries it. PyrelCodes(2) admits 0..2,
    // and PyrelCodes(1, -1) also admits -1, the state with no choice made. With WordLessOne the
    // list index is one below the word: PyrelCodes(11, 0, Sent::WordLessOne) covers the words
    // 1..12 as 0..11, while a word of 0 is captured as -1.
    return {.Key = nullptr, .Min = double(Min), .Max = double(Max), .Sent = From};
}

// Gives no bounds of its own, only that the value is a word. A narrower range here could turn down
// a number that the capture has just shown from the meter.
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
    {T::Boolean},                                                        // Bit
    {T::Integer, true, {.Key = nullptr, .Max = 3}},                      // BitPair
    // In the meter's ratios, which the writers check against them.
    {T::String, true, {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber}},   // AlarmTarget
    // A delay the word holds in tens of milliseconds: the page suggests 0..30000.
    {T::String, true, {.Key = nullptr, .Max = 10 * 0xFFFF}},             // AlarmDelay
};
// The infos are found by position, with the coding as the index, so their order must be that of
// TPyrelCoding. This catches an entry left out or added, but not two entries swapped. A coding
// appended after AlarmDelay needs its own entry, and its name in this assertion.
static_assert(std::size(PyrelCodingInfos) == int(K::AlarmDelay) + 1);

// A row gives the first register of its value; Tenths32 takes two words, and Time and Date take
// three, so PT1 at 0x1005 fills 0x1006 too and PT2 starts at 0x1007. The blocks read from the
// meter overlap, and the group decides which block delivers a row: ROType at 0x101E lies in both
// the Digital I/O block from 0x1009 and the Alarm block from 0x101D, but is taken from the first
// only. Within a group, the order of the rows here is kept in the final list.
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
    {"AlarmEnabled", G::Alarm, 0x101D, K::Flag, "CheckEnabledAlarm"},
    {"BacklightFlickerEnabled", G::Alarm, 0x103D, K::Flag, "CheckEnabledAlarmFlashlight"},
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

// Season 1's own keys; season s follows 75 registers on. "%1" is the season's number.
const TPyrelKeyRow PyrelSeasonRows[] = {
    {"TOUSeason%1Enabled", G::TOU, 0x1086, K::Flag, "CheckEnabledTimeEnergyZone%1"},
    {"TOUSeason%1FromMonth", G::TOU, 0x1087, K::CodeFrom1, "ComboTimeEnergyZone%1Begin_M", nullptr, 0,
     nullptr, 0, PyrelCodes(11, 0, Sent::WordLessOne)},
    {"TOUSeason%1FromDay", G::TOU, 0x1088, K::Number, "EditTimeEnergyZone%1Begin_D"},
    {"TOUSeason%1FromTime", G::TOU, 0x1089, K::Time, "TimePickerTimeEnergyZone%1Begin"},
    {"TOUSeason%1ToMonth", G::TOU, 0x108C, K::CodeFrom1, "ComboTimeEnergyZone%1End_M", nullptr, 0,
     nullptr, 0, PyrelCodes(11, 0, Sent::WordLessOne)},
    {"TOUSeason%1ToDay", G::TOU, 0x108D, K::Number, "EditTimeEnergyZone%1End_D"},
    {"TOUSeason%1ToTime", G::TOU, 0x108E, K::Time, "TimePickerTimeEnergyZone%1End"},
};
// A season is 11 words of its own, 0x1086..0x1090, followed by 64 words of sectors. Season 2 thus
// starts at 0x1086 + 75 = 0x10D1, which is also where its block is read from.
constexpr int PyrelSeasonRegisters = 75;

// Sector 1 of season 1; sector m of a season follows 8 registers on. "%2" is the sector's number.
const TPyrelKeyRow PyrelSectorRows[] = {
    {"TOUSeason%1Sector%2Enabled", G::TOU, 0x1091, K::Flag, "CheckEnabledTimeEnergyZone%1Per%2"},
    {"TOUSeason%1Sector%2FromTime", G::TOU, 0x1092, K::Time, "TimePickerTimeEnergyZone%1Per%2Begin"},
    {"TOUSeason%1Sector%2ToTime", G::TOU, 0x1095, K::Time, "TimePickerTimeEnergyZone%1Per%2End"},
    {"TOUSeason%1Sector%2Tariff", G::TOU, 0x1098, K::CodeOrNone, "ComboTimeEnergyZone%1Per%2Charge",
     nullptr, 0, nullptr, 0, PyrelCodes(3, -1)},
};
// One flag, two times of three words and one tariff make the 8 words. Eight sectors from 0x1091
// end at 0x10D0, the last word before the next season.
constexpr int PyrelSectorRegisters = 8;

// Rule 1 of the alarm rules, whose words follow five registers apart; rule n takes bit n - 1 of
// the masks. "%1" is the rule's number.
const TPyrelKeyRow PyrelRuleRows[] = {
    {"AlarmRule%1Enabled", G::Alarm, 0x101F, K::Bit, "CheckEnabledAlarmCh%1"},
    {"AlarmRule%1Items", G::Alarm, 0x14F0, K::Code, "ComboAlarmVar%1", nullptr, 0, nullptr, 0,
     PyrelCodes(PyrelAlarmQuantityCount - 1)},
    {"AlarmRule%1Operator", G::Alarm, 0x14F1, K::CodeFrom1, "ComboAlarmCondition%1", nullptr, 0,
     nullptr, 0, PyrelCodes(2, 0, Sent::WordLessOne)},
    {"AlarmRule%1TargetValue", G::Alarm, 0x14F2, K::AlarmTarget, "EditAlarmTarget%1",
     "AlarmRule%1Items"},
    {"AlarmRule%1Delay", G::Alarm, 0x14F3, K::AlarmDelay, "EditAlarmDelay%1"},
    {"AlarmRule%1ToDO1", G::Alarm, 0x1020, K::Bit, "CheckEnabledAlarmOutputDO1_%1"},
    {"AlarmRule%1ToDO2", G::Alarm, 0x1021, K::Bit, "CheckEnabledAlarmOutputDO2_%1"},
    {"AlarmRule%1ToRO1", G::Alarm, 0x1022, K::Bit, "CheckEnabledAlarmOutputRO1_%1"},
    {"AlarmRule%1ToRO2", G::Alarm, 0x1023, K::Bit, "CheckEnabledAlarmOutputRO2_%1"},
    {"AlarmRule%1CaptureWaveform", G::Alarm, 0x14F4, K::Flag, "CheckEnabledAlarmWave%1"},
};
// Only the words from 0x14F0 on follow this step: rule 2 starts at 0x14F5 and rule 16 at 0x153B.
// The mask rows of a rule stay at their register and move by bit.
constexpr int PyrelRuleRegisters = 5;

// The AND of each two rules, bit k - 1 for pair k.
const TPyrelKeyRow PyrelAlarmPairRows[] = {
    {"AlarmRule1And2", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm1And2", nullptr, 0},
    {"AlarmRule3And4", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm3And4", nullptr, 1},
    {"AlarmRule5And6", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm5And6", nullptr, 2},
    {"AlarmRule7And8", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm7And8", nullptr, 3},
    {"AlarmRule9And10", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm9And10", nullptr, 4},
    {"AlarmRule11And12", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm11And12", nullptr, 5},
    {"AlarmRule13And14", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm13And14", nullptr, 6},
    {"AlarmRule15And16", G::Alarm, 0x1024, K::Bit, "CheckEnabledAlarm15And16", nullptr, 7},
};

// The waveform trigger of digital input 1, two bits; input n takes bits 2n - 2 and 2n - 1.
const TPyrelKeyRow PyrelTriggerRows[] = {
    {"DI%1TriggerWaveformCapture", G::Alarm, 0x1025, K::BitPair, "ComboDI%1Wave"},
};

// Rows numbered Number (and Inner): a bit row moves by its width per number, the others by
// Offset registers.
void AddPyrelNumbered(std::vector<TPyrelKeyRow> &List, std::span<const TPyrelKeyRow> Rows,
                      int Number, int Offset, int Inner = 0)
{
    // Each row is a copy, so the template stays at number 1 and every call counts its offset from
    // there, not from the previous number.
    for (TPyrelKeyRow Row : Rows) {
        // The numbers go into the row's texts first; its place in the meter is still that of
        // number 1 and is moved below.
        Row = SettingsKeyRows::Numbered(Row, Number, Inner);
        // Mask rows share one register among all numbers, so adding Offset to them would read a
        // different mask. For rule 3, AlarmRule3Enabled keeps 0x101F and takes bit 2, while
        // AlarmRule3Items moves by 10 registers to 0x14FA. A BitPair moves two bits at a time:
        // input 2 starts at bit 2, input 3 at bit 4.
        if (Row.Coding == K::Bit || Row.Coding == K::BitPair)
            Row.Part += (Row.Coding == K::Bit ? 1 : 2) * (Number - 1);
        else
            Row.Register = quint16(Row.Register + Offset);
        List.push_back(Row);
    }
}

// Adds a season's own rows and then its sectors before going on to the next season, which becomes
// their order within the TOU group.
void AddPyrelSeasons(std::vector<TPyrelKeyRow> &List)
{
    for (int Season = 1; Season <= PyrelSeasonCount; ++Season) {
        // Season numbers start at 1, so season 1 has offset 0 and season 3 has 150, which puts its
        // first row at 0x111C.
        const int Offset = PyrelSeasonRegisters * (Season - 1);
        AddPyrelNumbered(List, PyrelSeasonRows, Season, Offset);
        // The two steps add up: sector 2 of season 2 lies 75 + 8 = 83 registers on, so its enable
        // flag moves from 0x1091 to 0x10E4. The sector is passed as Inner for "%2", while the
        // season stays the number for "%1".
        for (int Sector = 1; Sector <= PyrelSectorCount; ++Sector)
            AddPyrelNumbered(List, PyrelSectorRows, Season, Offset + PyrelSectorRegisters * (Sector - 1),
                             Sector);
    }
}

// The rows in file order: by group, each group's in the order they are added.
std::vector<TPyrelKeyRow> BuildPyrelRows()
{
    // The plain rows go in first, so AlarmEnabled and BacklightFlickerEnabled come before the rows
    // of the single rules once the list is sorted.
    std::vector<TPyrelKeyRow> List(std::begin(PyrelRows), std::end(PyrelRows));
    AddPyrelSeasons(List);
    // All rows of one rule are added before the next rule, so its settings stay together although
    // they come from the masks and from its five words.
    for (int Rule = 1; Rule <= PyrelAlarmRuleCount; ++Rule)
        AddPyrelNumbered(List, PyrelRuleRows, Rule, PyrelRuleRegisters * (Rule - 1));
    List.insert(List.end(), std::begin(PyrelAlarmPairRows), std::end(PyrelAlarmPairRows));
    // The offset is 0 because the triggers of all inputs share the word at 0x1025 and differ only
    // in their bits.
    for (int Input = 1; Input <= PyrelDigitalInputCount; ++Input)
        AddPyrelNumbered(List, PyrelTriggerRows, Input, 0);
    // The sort has to be stable: it compares groups only, and a plain sort could shuffle the rows
    // inside a group. It also brings the TOU rows, added after those of the group Other, to their
    // place before Alarm.
    std::stable_sort(List.begin(), List.end(),
                     [](const TPyrelKeyRow &A, const TPyrelKeyRow &B) { return A.Group.Index < B.Group.Index; });
    return List;
}

// Indexed by the group's number, so the order must match TPyrelGroup. A name too few would still
// compile and leave a null pointer at the end.
const std::array<const char *, PyrelGroupCount> PyrelGroupNames = {
    "General", "Digital I/O", "Demand", "Energy", "TOU Schedules", "Alarm",
    "Voltage Eligibility Ratio", "Other",
};

// Adds one group to the table between Begin and End. The whole row list is handed over, and Group
// tells which of its rows are wanted.
void AddPyrelKeys(TSettingsFieldTable &B, TPyrelGroup Group)
{
    B.Begin(Group);
    SettingsKeyRows::AddFields(B, PyrelCodings(), PyrelKeyRows(), Group);
    B.End();
}

TSettingsFieldTable BuildPyrelTable()
{
    TSettingsFieldTable B(PyrelGroupCount);
    // Groups are added by rising index, the same order the rows are sorted in, so the table and
    // the row list agree on the order of the settings.
    for (int Group = 0; Group < PyrelGroupCount; ++Group)
        AddPyrelKeys(B, TPyrelGroup(Group));
    return B;
}

}  // namespace

TPyrelRows PyrelKeyRows()
{
    // Built by the first call and kept until the program ends, so the rows may be referred to at
    // any later time. BuildPyrelRows must not call PyrelKeyRows itself, since it runs while this
    // variable is still being initialised.
    static const std::vector<TPyrelKeyRow> Rows = BuildPyrelRows();
    return Rows;
}

std::span<const TSettingsCodingInfo> PyrelCodings()
{
    // A view of the constant array, with nothing copied; the entry for a coding is the one at its
    // number.
    return PyrelCodingInfos;
}

// The group must be a real one, 0 to PyrelGroupCount - 1, because the index is not checked here,
// unlike in PyrelGroupName.
std::span<const TFieldBinding> PyrelGroupBindings(TPyrelGroup Group)
{
    // The first call prepares the bindings of all groups, whichever one is asked for. The returned
    // span points into this array, which is never changed, so it stays valid for the rest of the
    // run.
    static const std::array<QVector<TFieldBinding>, PyrelGroupCount> Bindings = [] {
        std::array<QVector<TFieldBinding>, PyrelGroupCount> All;
        // Here G is the loop index and hides the alias G for TPyrelGroup, so the full type name is
        // needed inside the loop.
        for (int G = 0; G < PyrelGroupCount; ++G)
            All[G] = SettingsKeyRows::Bindings(PyrelCodings(), PyrelKeyRows(), {TPyrelGroup(G)});
        return All;
    }();
    return Bindings[int(Group)];
}

const TSettingsFieldTable &PyrelFieldTable()
{
    // Every TPyrelSettings image is constructed from this same table. Building it on first use
    // lets the row list be made beforehand, through the call to PyrelKeyRows.
    static const TSettingsFieldTable Table = BuildPyrelTable();
    return Table;
}

QString PyrelGroupName(TPyrelGroup Group)
{
    const int I = int(Group);
    // A number outside the groups, such as -1, gives an empty string instead of reading past the
    // array; 5 gives "Alarm".
    return I >= 0 && I < PyrelGroupCount ? QString::fromLatin1(PyrelGroupNames[I]) : QString();
}
