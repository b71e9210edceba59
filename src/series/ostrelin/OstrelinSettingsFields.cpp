#include "series/ostrelin/OstrelinSettingsFields.h"

#include "series/ostrelin/OstrelinAlarmItems.h"
#include "shell/settingsfile/RegisterEncoder.h"

#include <vector>

namespace {

using G = TOstrelinGroup;
using K = TOstrelinCoding;
using T = TSettingsFieldType;
using Sent = TFieldSent;

// The page's list, widened to what a meter's word gives: a code its list lacks is copied as the
// word.
constexpr TFieldLimit OstrelinCode(int Max)
{
    return {.Key = nullptr, .Max = double(Max), .Sent = Sent::Word};
}

const TFieldLimit OstrelinWord = {.Key = nullptr, .Sent = Sent::Word};

// By TOstrelinCoding. Every number a page edits is a word of its block, which the capture shows
// as it is (a meter never configured holds 0 where its page starts at 1); a relay left without a
// mode and a rule without an item read -1; set-points are in the meter's ratios, which the
// writers check them against.
const TSettingsCodingInfo OstrelinCodingInfos[] = {
    {T::String},                                                                // Password
    {T::String, true, {.Key = nullptr, .Min = 1, .Max = 247}},                  // Address
    {T::String, true, OstrelinWord},                                            // Number
    {T::Integer},                                                               // Code
    {T::Integer, true, {.Key = nullptr, .Min = -1, .Max = 1, .Sent = Sent::Word}},   // Relay
    {T::Integer, true,
     {.Key = nullptr, .Min = -1, .Max = OstrelinAlarmItemCount - 1, .Sent = Sent::Word}},   // Item
    {T::String, true, OstrelinWord},                                            // Scaled
    {T::String, true, {.Key = nullptr, .Min = INT32_MIN, .Max = INT32_MAX}},    // Signed32
    {T::String, true,
     {.Key = nullptr, .Min = OstrelinPulseWidthStepMs,
      .Max = TRegisterEncoder::StepsMax(OstrelinPulseWidthStepMs), .Sent = Sent::Zero}},   // PulseWidth
    {T::Boolean},                                                               // Bit
    {T::String, true, {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber}},   // Setpoint
};
static_assert(std::size(OstrelinCodingInfos) == int(K::Setpoint) + 1);

// The General block's words in order, then the demand window; the relay modes are the page's
// own radio pairs.
const TOstrelinKeyRow OstrelinGeneralRows[] = {
    {"Password", G::General, 0x0100, K::Password, "EditPassword"},
    {"Address", G::General, 0x0101, K::Address, "EditDevAddr"},
    {"Baudrate", G::General, 0x0102, K::Number, "ComboDevBaud", nullptr, 0, "9600"},
    {.Key = "VoltageWiring", .Group = G::General, .Register = 0x0103, .Coding = K::Code,
     .Control = "ComboVWire", .Limit = OstrelinCode(2)},
    {.Key = "CurrentWiring", .Group = G::General, .Register = 0x0104, .Coding = K::Code,
     .Control = "ComboIWire", .Limit = OstrelinCode(2)},
    {"PT1", G::General, 0x0105, K::Signed32, "EditPT1"},
    {"PT2", G::General, 0x0107, K::Scaled, "EditPT2"},
    {"CT1", G::General, 0x0108, K::Number, "EditCT1"},
    {.Key = "DOWorking", .Group = G::General, .Register = 0x0109, .Coding = K::Code,
     .Control = "RadioGroupDOType", .Limit = OstrelinCode(1)},
    {.Key = "DO1Output", .Group = G::General, .Register = 0x010A, .Coding = K::Code,
     .Control = "ComboDO1Output", .Limit = OstrelinCode(8)},
    {.Key = "DO2Output", .Group = G::General, .Register = 0x010B, .Coding = K::Code,
     .Control = "ComboDO2Output", .Limit = OstrelinCode(8)},
    {"PulseWidth", G::General, 0x010C, K::PulseWidth, "EditPulseWidth"},
    {"PulseConst", G::General, 0x010D, K::Number, "EditPulseConst"},
    {"RO1Output", G::General, 0x010E, K::Relay},
    {"RO1OnTime", G::General, 0x010F, K::Number, "EditRO1OnTime"},
    {"RO2Output", G::General, 0x0110, K::Relay},
    {"RO2OnTime", G::General, 0x0111, K::Number, "EditRO2OnTime"},
    {"BacklightTime", G::General, 0x0112, K::Number, "EditLightTime"},
    {"DemandWndInterval", G::General, 0x0113, K::Number, "EditDemandTime"},
};

// The keys of rule 1, "%1" the rule's number. A rule's item, operator and set-point lie 3
// registers after the rule before; its enable and DO bits are bit Rule - 1 of the header's words.
const TOstrelinKeyRow OstrelinRuleRows[] = {
    {"AlarmRule%1Enabled", G::Alarm, 0x0330, K::Bit, "CheckEnable%1"},
    {"AlarmRule%1Items", G::Alarm, 0x0334, K::Item, "ComboItem%1"},
    {.Key = "AlarmRule%1Operator", .Group = G::Alarm, .Register = 0x0335, .Coding = K::Code,
     .Control = "ComboOperator%1", .Limit = OstrelinCode(1)},
    {"AlarmRule%1TargetValue", G::Alarm, 0x0336, K::Setpoint, "EditSetpoint%1", "AlarmRule%1Items"},
    {"AlarmRule%1ToDO1", G::Alarm, 0x0332, K::Bit, "CheckDO1_%1"},
    {"AlarmRule%1ToDO2", G::Alarm, 0x0333, K::Bit, "CheckDO2_%1"},
};
constexpr int OstrelinRuleStride = 3;

// The delay index; its list is the page's own.
const TOstrelinKeyRow OstrelinDelayRow = {.Key = "AlarmDelay", .Group = G::Alarm, .Register = 0x0331,
                                          .Coding = K::Code, .Limit = OstrelinCode(255)};

TOstrelinKeyRow OstrelinRuleRow(TOstrelinKeyRow Row, int Rule)
{
    Row = SettingsKeyRows::Numbered(Row, Rule);
    if (Row.Coding == K::Bit)
        Row.Part = Rule - 1;
    else
        Row.Register = quint16(Row.Register + OstrelinRuleStride * (Rule - 1));
    return Row;
}

std::vector<TOstrelinKeyRow> BuildOstrelinRows()
{
    std::vector<TOstrelinKeyRow> Rows(std::begin(OstrelinGeneralRows), std::end(OstrelinGeneralRows));
    for (int Rule = 1; Rule <= OstrelinAlarmRuleCount; ++Rule)
        for (const TOstrelinKeyRow &Row : OstrelinRuleRows)
            Rows.push_back(OstrelinRuleRow(Row, Rule));
    Rows.push_back(OstrelinDelayRow);
    return Rows;
}

TSettingsFieldTable BuildOstrelinTable()
{
    TSettingsFieldTable Table(OstrelinGroupCount);
    for (G Group : {G::General, G::Alarm}) {
        Table.Begin(Group);
        SettingsKeyRows::AddFields(Table, OstrelinCodings(), OstrelinKeyRows(), Group);
        Table.End();
    }
    return Table;
}

}  // namespace

TOstrelinRows OstrelinKeyRows()
{
    static const std::vector<TOstrelinKeyRow> Rows = BuildOstrelinRows();
    return Rows;
}

std::span<const TSettingsCodingInfo> OstrelinCodings()
{
    return OstrelinCodingInfos;
}

const TSettingsFieldTable &OstrelinFieldTable()
{
    static const TSettingsFieldTable Table = BuildOstrelinTable();
    return Table;
}

QStringList OstrelinFileKeys()
{
    QStringList Keys = SettingsKeyRows::FileKeys(OstrelinKeyRows());
    Keys.removeOne(QStringLiteral("Password"));
    return Keys;
}
