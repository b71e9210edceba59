/*
 * Ties each settings key of the meter to its register, coding, page control and value limit, and
 * builds from these rows the one field table that key, index and group lookups go through. Most
 * groups are constant arrays; alarm-rule and data-log rows are templates with "%1" in their texts,
 * which AddNumbered copies once per rule or log, moving register or bit. BuildVarnikFieldTable
 * then adds the rows group by group, together with the page-only fields that have no register.
 * Expanded lists and the table are function-local statics built on first use, so the spans and
 * references handed out stay valid while the program runs. Two switch functions translate a coding
 * into the way a captured word is stored and the way a value is encoded for the meter.
 */
#include "series/varnik/VarnikSettingsFields.h"

#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikDataLogCapture.h"
#include "series/varnik/VarnikDataLogWriters.h"
#include "series/varnik/VarnikIOKeyRows.h"
#include "tou/TOUImageFields.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

using T = TSettingsFieldType;
using TFieldRow = TSettingsFieldRow;

using KeyGroup = TVarnikGroup;
using KeyCoding = TVarnikCoding;

// By TVarnikCoding. Address texts and meter texts are checked by their writers, each octet
// and character.
const TSettingsCodingInfo VarnikCodingInfos[] = {
    {T::Boolean},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::String},
    {T::Integer},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::String},
    {T::String},
    {T::String},
    {T::Boolean},
    {T::Integer},
    {T::String},
    {T::String},
    {T::String},
    {T::Integer},
    {T::Integer},
    {T::Boolean},
    {T::String},
    {T::String},
    {T::String},
    {T::String},
    {T::Date},
    {T::Time},
    {T::Boolean},
    {T::String},
    {T::Integer},
    {T::String},
    {T::Integer},
    {T::Integer},
    {T::String},
    {T::String},
    {T::String},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::Float},
};
// Checks the count alone, taking Scale as the last coding: two rows swapped would still compile
// and give both codings the wrong field type. A new coding therefore needs its row at the same
// place here as in the enumeration, and one added after Scale needs this line changed as well.
static_assert(std::size(VarnikCodingInfos) == int(KeyCoding::Scale) + 1);

// A port number takes its word's whole range; a number the capture shows as its word takes
// the word too (a meter never configured holds 0 where a page starts at 1).
const TFieldLimit PortLimit = {.Key = nullptr, .Max = 65535};
// For a value that is its word but may take just part of the word's range. The bounds are in the
// value's own units, so a list of five choices counted from 0 is CodeLimit(0, 4), as for
// VoltageWiring. Lists the meter counts from 1 use WordLessOne instead and write their limit out.
constexpr TFieldLimit CodeLimit(double Min, double Max)
{
    return {.Key = nullptr, .Min = Min, .Max = Max, .Sent = TFieldSent::Word};
}

// A word copied as it stands; the same counted from 1 by the meter.
const TFieldLimit WordLimit = {.Key = nullptr, .Sent = TFieldSent::Word};

// Short form for a key with one control and no default. Keys with a second control or a default,
// such as Baudrate and Parity1, are written out in full in the table. A null Control, as for the
// two wiring keys, means that the row names no control of its own.
constexpr TVarnikKeyRow GeneralRow(const char *Key, quint16 Register, KeyCoding Coding,
                                   const char *Control, TFieldLimit Limit = {.Key = nullptr})
{
    return {.Key = Key, .Group = KeyGroup::General, .Register = Register, .Coding = Coding,
            .Control = Control, .Limit = Limit};
}

// All seals share the register VarnikSealsRegister and differ by the bit that Part holds. These
// rows are used as they stand and never pass through AddNumbered, so the bit given here is the
// final one.
constexpr TVarnikKeyRow SealRow(const char *Key, int Bit, const char *Control)
{
    return {.Key = Key, .Group = KeyGroup::General, .Register = VarnikSealsRegister,
            .Coding = KeyCoding::Bit, .Control = Control, .Part = Bit};
}

// The lists and ranges of the General pages, each as wide as the widest model's and firmware's
// (a file names neither), widened to what a meter's word gives: a code copied as the word, a
// number the capture shows as its word (a meter never configured holds 0 where a page starts
// at 1), a scaled word's whole range. The second control of a key is the QBG page's.
const TVarnikKeyRow GeneralKeyRows[] = {
    GeneralRow("Password", 0x1000, KeyCoding::Password, "EditPassword"),
    GeneralRow("Address", 0x1001, KeyCoding::DeviceAddress, "EditDevAddr",
               {.Key = nullptr, .Min = 1, .Max = 247}),
    {.Key = "Baudrate", .Group = KeyGroup::General, .Register = 0x1002, .Coding = KeyCoding::Number,
     .Control = "ComboDevBaud", .Default = "9600", .Limit = WordLimit, .Control2 = "ComboBaudrate1"},
    {.Key = "Parity1", .Group = KeyGroup::General, .Register = 0x0FFF, .Coding = KeyCoding::Code,
     .Control = "RadioGroupParity1", .Limit = CodeLimit(0, 3), .Control2 = "ComboParity1"},
    {.Key = "Parity2", .Group = KeyGroup::General, .Register = 0x1030, .Coding = KeyCoding::Code,
     .Control = "RadioGroupParity2", .Limit = CodeLimit(0, 3), .Control2 = "ComboParity2"},
    GeneralRow("VoltageWiring", 0x1003, KeyCoding::Wiring, nullptr, CodeLimit(0, 4)),
    GeneralRow("CurrentWiring", 0x1004, KeyCoding::Code, nullptr, CodeLimit(0, 2)),
    GeneralRow("PT1", 0x1005, KeyCoding::Tenths32, "EditPT1", {.Key = nullptr, .Max = 429496729.5}),
    GeneralRow("PT2", 0x1007, KeyCoding::Tenths, "EditPT2", {.Key = nullptr, .Max = 6553.5}),
    GeneralRow("CT1", 0x1008, KeyCoding::Number, "EditCT1", WordLimit),
    GeneralRow("CT2", 0x1009, KeyCoding::Number, "EditCT2", WordLimit),
    GeneralRow("DOPulseConstP", 0x100A, KeyCoding::Number, "EditDOPulseConstP", WordLimit),
    GeneralRow("DOPulseConstQ", 0x100B, KeyCoding::Number, "EditDOPulseConstQ", WordLimit),
    GeneralRow("BacklightTime", 0x100C, KeyCoding::Number, "EditLightTime", WordLimit),
    GeneralRow("DemandPeriod", 0x100D, KeyCoding::Number, "EditDemandTime", WordLimit),
    GeneralRow("DemandCalculationMethod", 0x100E, KeyCoding::CodeLessOne,
               "RadioGroupDemandAlgorithmic",
               {.Key = nullptr, .Max = 1, .Sent = TFieldSent::WordLessOne}),
    GeneralRow("IaDirection", 0x1012, KeyCoding::Code, "RadioGroupIaDirection", CodeLimit(0, 1)),
    GeneralRow("IbDirection", 0x1013, KeyCoding::Code, "RadioGroupIbDirection", CodeLimit(0, 1)),
    GeneralRow("IcDirection", 0x1014, KeyCoding::Code, "RadioGroupIcDirection", CodeLimit(0, 1)),
    GeneralRow("VARPFConvention", 0x1015, KeyCoding::Code, "RadioGroupVARPFConvention",
               CodeLimit(0, 1)),
    GeneralRow("EnergyMode", 0x1017, KeyCoding::Code, "RadioGroupEnergyMeasureMode", CodeLimit(0, 1)),
    GeneralRow("PowerQCalculationMethod", 0x1018, KeyCoding::Code, "RadioGroupQMode",
               CodeLimit(0, 1)),
    GeneralRow("EnergyReadingType", 0x1019, KeyCoding::ResetCode, "RadioGroupEnergyReadingType",
               CodeLimit(0, 1)),
    GeneralRow("ModuleSOEEnabled", 0x101B, KeyCoding::Code, "RadioGroupModuleSOEEnabled",
               CodeLimit(0, 6)),
    GeneralRow("RTReadingFlag", 0x101D, KeyCoding::Code, "RadioGroupRTReadingFlag", CodeLimit(0, 1)),
    {.Key = "Baudrate2", .Group = KeyGroup::General, .Register = 0x102F, .Coding = KeyCoding::Number,
     .Control = "ComboDevBaud2", .Default = "9600", .Limit = WordLimit, .Control2 = "ComboBaudrate2"},
    // Channel 2 speaks Modbus alone: its writer sends 1..247 whatever channel 1 speaks, so a
    // never-configured meter's 0 is no address a sister window can send.
    GeneralRow("Address2", 0x1031, KeyCoding::DeviceAddress, "EditDevAddr2",
               {.Key = nullptr, .Min = 1, .Max = 247}),
    GeneralRow("Protocol", 0x0FFE, KeyCoding::Code, "ComboProtocol1", CodeLimit(0, 1)),
    GeneralRow("Protocol2", 0x1038, KeyCoding::Code, "ComboProtocol2", CodeLimit(0, 2)),
    SealRow("SealsCommCh1", 0, "CheckCommCh1"),
    SealRow("SealsCommCh2", 1, "CheckCommCh2"),
    SealRow("SealsDeviceRunTime", 2, "CheckDeviceRunTime"),
    SealRow("SealsDICounters", 3, "CheckDICounters"),
    SealRow("SealsClockandTOU", 4, "CheckClockandTOU"),
};

// An address takes two registers, four octets in two words: the starts step by two from 0x0103 to
// 0x010B, and the first port follows at 0x010D. These rows name no page control, unlike those of
// the BACnet module.
const TVarnikKeyRow NetModuleKeyRows[] = {
    {.Key = "MNet_AutoIP", .Group = KeyGroup::NetModule, .Register = 0x0102, .Coding = KeyCoding::Flag},
    {.Key = "MNet_IPAddr", .Group = KeyGroup::NetModule, .Register = 0x0103, .Coding = KeyCoding::Address},
    {.Key = "MNet_SubnetMask", .Group = KeyGroup::NetModule, .Register = 0x0105, .Coding = KeyCoding::Address},
    {.Key = "MNet_Gateway", .Group = KeyGroup::NetModule, .Register = 0x0107, .Coding = KeyCoding::Address},
    {.Key = "MNet_DNS1", .Group = KeyGroup::NetModule, .Register = 0x0109, .Coding = KeyCoding::Address},
    {.Key = "MNet_DNS2", .Group = KeyGroup::NetModule, .Register = 0x010B, .Coding = KeyCoding::Address},
    {.Key = "MNet_ModbusPort", .Group = KeyGroup::NetModule, .Register = 0x010D, .Coding = KeyCoding::Number,
     .Limit = PortLimit},
    {.Key = "MNet_WebPort", .Group = KeyGroup::NetModule, .Register = 0x010E, .Coding = KeyCoding::Number,
     .Limit = PortLimit},
};

// Laid out like the network module's block, but from 0x0400. The baud rate is limited by a list of
// choices separated by spaces rather than by a range, because the values between the listed rates
// are not valid rates.
const TVarnikKeyRow BACnetKeyRows[] = {
    {.Key = "MBACnet_AutoIP", .Group = KeyGroup::BACnetModule, .Register = 0x0400, .Coding = KeyCoding::Flag},
    {.Key = "MBACnet_IPAddr", .Group = KeyGroup::BACnetModule, .Register = 0x0401,
     .Coding = KeyCoding::Address, .Control = "MaskEditIP"},
    {.Key = "MBACnet_SubnetMask", .Group = KeyGroup::BACnetModule, .Register = 0x0403,
     .Coding = KeyCoding::Address, .Control = "MaskEditSubnet"},
    {.Key = "MBACnet_Gateway", .Group = KeyGroup::BACnetModule, .Register = 0x0405,
     .Coding = KeyCoding::Address, .Control = "MaskEditGateway"},
    {.Key = "MBACnet_DNS1", .Group = KeyGroup::BACnetModule, .Register = 0x0407,
     .Coding = KeyCoding::Address, .Control = "MaskEditDNS1"},
    {.Key = "MBACnet_DNS2", .Group = KeyGroup::BACnetModule, .Register = 0x0409,
     .Coding = KeyCoding::Address, .Control = "MaskEditDNS2"},
    {.Key = "MBACnet_BACnetPort", .Group = KeyGroup::BACnetModule, .Register = 0x040B,
     .Coding = KeyCoding::Number, .Control = "EditBACnetPort", .Limit = PortLimit},
    {.Key = "MBACnet_NodeAddr", .Group = KeyGroup::BACnetModule, .Register = 0x040C,
     .Coding = KeyCoding::Number, .Control = "EditNodeAddr", .Limit = CodeLimit(0, 127)},
    {.Key = "MBACnet_Baudrate", .Group = KeyGroup::BACnetModule, .Register = 0x040D,
     .Coding = KeyCoding::RateCode, .Control = "ComboBaudrate",
     .Limit = {.Key = nullptr, .Choices = "9600 19200 38400 76800"}},
    {.Key = "MBACnet_MaxInfoFrames", .Group = KeyGroup::BACnetModule, .Register = 0x040E,
     .Coding = KeyCoding::Number, .Control = "EditMaxInfoFrames", .Limit = CodeLimit(1, 255)},
};

// The MAC address and the two MAC visibility flags are the page's, not the file's.
const TFieldRow NetModulePageRows[] = {
    {"NetModuleMACText", T::String, 0, 0, false},
    {"NetModuleMACLabelVisible", T::Boolean, 0, 0, false},
    {"NetModuleMACTextVisible", T::Boolean, 0, 0, false},
};

// The mail interval takes its word's whole range, as a port does.
const TVarnikKeyRow NetModule2KeyRows[] = {
    {.Key = "MNet2_DeviceDescription", .Group = KeyGroup::NetModule2, .Register = 0x0200,
     .Coding = KeyCoding::Text, .Control = "EditDeviceDescription", .Words = 15},
    {.Key = "MNet2_Language", .Group = KeyGroup::NetModule2, .Register = 0x020F,
     .Coding = KeyCoding::Code, .Control = "ComboLanguage", .Limit = CodeLimit(0, 1)},
    {.Key = "MNet2_Password", .Group = KeyGroup::NetModule2, .Register = 0x0210,
     .Coding = KeyCoding::Password, .Control = "EditPassword", .Words = 6},
    {.Key = "MNet2_MailFrom", .Group = KeyGroup::NetModule2, .Register = 0x0216,
     .Coding = KeyCoding::Text, .Control = "EditMailFrom", .Words = 15},
    {.Key = "MNet2_MailTo1", .Group = KeyGroup::NetModule2, .Register = 0x0225,
     .Coding = KeyCoding::Text, .Control = "EditMailTo1", .Words = 20},
    {.Key = "MNet2_MailTo2", .Group = KeyGroup::NetModule2, .Register = 0x0239,
     .Coding = KeyCoding::Text, .Control = "EditMailTo2", .Words = 20},
    {.Key = "MNet2_MailTo3", .Group = KeyGroup::NetModule2, .Register = 0x024D,
     .Coding = KeyCoding::Text, .Control = "EditMailTo3", .Words = 20},
    {.Key = "MNet2_MailSubject", .Group = KeyGroup::NetModule2, .Register = 0x0261,
     .Coding = KeyCoding::Text, .Control = "EditMailSubject", .Words = 15},
    {.Key = "MNet2_MailInterval", .Group = KeyGroup::NetModule2, .Register = 0x029E,
     .Coding = KeyCoding::Number, .Control = "EditMailInterval", .Limit = PortLimit},
    {.Key = "MNet2_MailServer", .Group = KeyGroup::NetModule2, .Register = 0x0270,
     .Coding = KeyCoding::Text, .Control = "EditMailServer", .Words = 20},
    {.Key = "MNet2_SMTPUserName", .Group = KeyGroup::NetModule2, .Register = 0x0284,
     .Coding = KeyCoding::Text, .Control = "EditSMTPUserName", .Words = 20},
    {.Key = "MNet2_SMTPUserPassword", .Group = KeyGroup::NetModule2, .Register = 0x0298,
     .Coding = KeyCoding::SplitPassword, .Control = "EditSMTPUserPassword"},
    {.Key = "MNet2_Mail_RealTimeMetering", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckRealTimeMetering", .Part = 15},
    {.Key = "MNet2_Mail_Energy", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckEnergy", .Part = 14},
    {.Key = "MNet2_Mail_Harmonics", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckHarmonics", .Part = 13},
    {.Key = "MNet2_Mail_Sequence", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckSequence", .Part = 12},
    {.Key = "MNet2_Mail_MaxandMin", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckMaxandMin", .Part = 11},
    {.Key = "MNet2_Mail_AlarmRecord", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckAlarmRecord", .Part = 10},
    {.Key = "MNet2_Mail_SOERecord", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckSOERecord", .Part = 9},
    {.Key = "MNet2_Mail_TOUCurrMonth", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckTOUCurrMonth", .Part = 8},
    {.Key = "MNet2_Mail_AlarmEvent", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckAlarmEvent", .Part = 2},
    {.Key = "MNet2_Mail_SOEEvent", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckSOEEvent", .Part = 1},
    {.Key = "MNet2_Mail_TOUBillEvent", .Group = KeyGroup::NetModule2, .Register = 0x029F,
     .Coding = KeyCoding::MailBit, .Control = "CheckTOUBillEvent", .Part = 0},
};

// Flags with no register or coding, so they are plain field rows and not key rows. The display
// code reads Baudrate2Enabled and NetModule2WriteEnabled by these names to enable a combo box and
// a button; a key renamed here must be renamed there too.
const TFieldRow PageStateRows[] = {
    {"NetModuleWriteEnabled", T::Boolean, 0, 0, false},
    {"NetModule2WriteEnabled", T::Boolean, 0, 0, false},
    {"Baudrate2Enabled", T::Boolean, 0, 0, false},
};

// Text for the page, without a register, like the MAC fields of the network module. It is added to
// the BACnet group after that group's register rows.
const TFieldRow BACnetPageRows[] = {
    {"BACnetModuleMACText", T::String, 0, 0, false},
};

// The alarm switches; the rules' and the AND pairs' rows follow.
const TVarnikKeyRow AlarmSwitchRows[] = {
    {.Key = "AlarmEnabled", .Group = KeyGroup::Alarm, .Register = 0x1046, .Coding = KeyCoding::Flag,
     .Control = "CheckEnabledAlarm"},
    {.Key = "BacklightFlickerEnabled", .Group = KeyGroup::Alarm, .Register = 0x1047,
     .Coding = KeyCoding::Flag, .Control = "CheckEnabledAlarmFlashlight"},
};

// Part is left out because AddNumbered sets it: all rules share one word per switch, and rule n
// has bit n - 1 in it. Rule 3's enable is thus bit 2 of 0x1048, in the same register as rule 1's.
constexpr TVarnikKeyRow RuleBit(const char *Key, quint16 Register, const char *Control)
{
    return {.Key = Key, .Group = KeyGroup::Alarm, .Register = Register, .Coding = KeyCoding::Bit,
            .Control = Control};
}

// Rule 1: its words from 0x104E, rule n's five registers on per number, and bit 0 of each switch
// word, rule n's bit n - 1. The meter counts the operators from 1; a set-point reads by its
// rule's item; a delay the word holds in tens of milliseconds (the page suggests 0..30000).
const TVarnikKeyRow AlarmRuleKeyRows[] = {
    RuleBit("AlarmRule%1Enabled", 0x1048, "CheckEnabledAlarmCh%1"),
    {.Key = "AlarmRule%1Items", .Group = KeyGroup::Alarm, .Register = 0x104E, .Coding = KeyCoding::Code,
     .Control = "ComboAlarmVar%1", .Limit = CodeLimit(0, VarnikAlarmItemCount - 1)},
    {.Key = "AlarmRule%1Operator", .Group = KeyGroup::Alarm, .Register = 0x104F,
     .Coding = KeyCoding::CodeLessOne, .Control = "ComboAlarmCondition%1",
     .Limit = {.Key = nullptr, .Max = 2, .Sent = TFieldSent::WordLessOne}},
    {.Key = "AlarmRule%1TargetValue", .Group = KeyGroup::Alarm, .Register = 0x1050,
     .Coding = KeyCoding::AlarmTarget, .Control = "EditAlarmTarget%1", .Selector = "AlarmRule%1Items",
     .Limit = {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber}},
    {.Key = "AlarmRule%1Delay", .Group = KeyGroup::Alarm, .Register = 0x1051,
     .Coding = KeyCoding::AlarmDelay, .Control = "EditAlarmDelay%1",
     .Limit = {.Key = nullptr, .Max = 10 * 0xFFFF}},
    RuleBit("AlarmRule%1ToDO1", 0x104A, "CheckEnabledAlarmOutputDO1_%1"),
    RuleBit("AlarmRule%1ToDO2", 0x104B, "CheckEnabledAlarmOutputDO2_%1"),
    RuleBit("AlarmRule%1ToDO3", 0x104C, "CheckEnabledAlarmOutputDO3_%1"),
    RuleBit("AlarmRule%1ToDO4", 0x104D, "CheckEnabledAlarmOutputDO4_%1"),
    {.Key = "AlarmRule%1ToRO", .Group = KeyGroup::Alarm, .Register = 0x1052, .Coding = KeyCoding::Code,
     .Control = "ComboAlarmOutputRO_%1", .Limit = CodeLimit(0, 8)},
};
// Must equal the number of registers one rule takes in the table above: item, operator, set-point,
// delay and relay output, 0x104E to 0x1052. Rule 2 then starts at 0x1053. A wrong value would make
// the rules' registers overlap or leave gaps.
constexpr int AlarmRuleRegisters = 5;

// The bit is given outright, since these keys carry their rule numbers in the name and have no
// "%1" to fill in. Rules 5 and 6, for example, are the third pair and so have bit 2 of 0x1049.
constexpr TVarnikKeyRow AndRow(const char *Key, int Bit, const char *Control)
{
    return {.Key = Key, .Group = KeyGroup::Alarm, .Register = 0x1049, .Coding = KeyCoding::Bit,
            .Control = Control, .Part = Bit};
}

// The AND of rules 2k - 1 and 2k, bit k - 1.
const TVarnikKeyRow AlarmAndRows[] = {
    AndRow("AlarmRule1And2", 0, "CheckEnabledAlarm1And2"),
    AndRow("AlarmRule3And4", 1, "CheckEnabledAlarm3And4"),
    AndRow("AlarmRule5And6", 2, "CheckEnabledAlarm5And6"),
    AndRow("AlarmRule7And8", 3, "CheckEnabledAlarm7And8"),
    AndRow("AlarmRule9And10", 4, "CheckEnabledAlarm9And10"),
    AndRow("AlarmRule11And12", 5, "CheckEnabledAlarm11And12"),
    AndRow("AlarmRule13And14", 6, "CheckEnabledAlarm13And14"),
    AndRow("AlarmRule15And16", 7, "CheckEnabledAlarm15And16"),
};

// Part comes before Control here, unlike the order of the row's own members. It tells apart values
// that share a register: Log%1_Registers and Log%1_Sectors are parts 0 and 1 of 0x1100. A Register
// of 0 marks a value with no register, which AddNumbered leaves at 0 for every log.
constexpr TVarnikKeyRow LogRow(const char *Key, quint16 Register, KeyCoding Coding, int Part = 0,
                               const char *Control = nullptr, TFieldLimit Limit = {.Key = nullptr})
{
    return {.Key = Key, .Group = KeyGroup::DataLogs, .Register = Register, .Coding = Coding,
            .Control = Control, .Part = Part, .Limit = Limit};
}

// Log 1: its header (0x1100), register list (0x1102) and schedule (0x11B2); log n's lie 0xC0
// registers on per number. The counts the capture works out have no register. A log's numbers
// are what its header's bytes and words give; the hour and the minute the page's.
const TVarnikKeyRow DataLogKeyRows[] = {
    LogRow("Log%1_Registers", 0x1100, KeyCoding::Byte, 0, "EditRegisters", {.Key = nullptr, .Max = 255}),
    LogRow("Log%1_Sectors", 0x1100, KeyCoding::Byte, 1, "EditSectors", {.Key = nullptr, .Max = 255}),
    LogRow("Log%1_Interval", 0x1101, KeyCoding::Number, 0, "EditInterval", CodeLimit(0, 1440)),
    LogRow("Log%1_BytesUsed", 0, KeyCoding::LogCount, 0, "EditBytesUsed", {.Key = nullptr, .Max = 65535}),
    LogRow("Log%1_BytesRemaining", 0, KeyCoding::LogCount, 0, "EditBytesRemaining",
           {.Key = nullptr, .Min = -65535, .Max = 65535}),
    LogRow("Log%1_LoggingTimer", 0x11B2, KeyCoding::Code, 0, nullptr, CodeLimit(0, 2)),
    LogRow("Log%1_TrackBar", 0, KeyCoding::LogPosition, 0, nullptr, {.Key = nullptr, .Max = 765}),
    LogRow("Log%1_StartDate", 0x11B3, KeyCoding::LogDate),
    LogRow("Log%1_StartTime", 0x11B4, KeyCoding::LogTime, 1),
    LogRow("Log%1_EndDate", 0x11B6, KeyCoding::LogDate),
    LogRow("Log%1_EndTime", 0x11B7, KeyCoding::LogTime, 1),
    LogRow("Log%1_ScheduledMode", 0x11B2, KeyCoding::LogMode),
    // The capture takes them only from a valid start time: the page's range is all they hold.
    LogRow("Log%1_ScheduledHour", 0x11B4, KeyCoding::ClockByte, 1, "EditScheduledHour",
           {.Key = nullptr, .Max = 23}),
    LogRow("Log%1_ScheduledMinute", 0x11B5, KeyCoding::ClockByte, 0, "EditScheduledMinute",
           {.Key = nullptr, .Max = 59}),
    // Its writer checks the list.
    {.Key = "Log%1_DataLogSet", .Group = KeyGroup::DataLogs, .Register = 0x1102,
     .Coding = KeyCoding::RegisterList, .Limit = {.Key = nullptr, .Text = true},
     .Words = TVarnikDataLogWriters::DataLogListPlaces},
};

// Rows numbered Number: a bit row moves to bit Number - 1, a row with a register Offset
// registers on.
void AddNumbered(std::vector<TVarnikKeyRow> &List, std::span<const TVarnikKeyRow> Rows, int Number,
                 int Offset)
{
    // Row is a copy on purpose: the templates keep their "%1" and the registers of number 1, ready
    // for the next number.
    for (TVarnikKeyRow Row : Rows) {
        Row = SettingsKeyRows::Numbered(Row, Number);
        // A bit row keeps its register and changes its bit; other rows change their register and
        // keep Part, which may be a byte's place. With rule 3 and offset 10, the item moves from
        // 0x104E to 0x1058, while the DO1 switch stays at 0x104A and gets bit 2. The test for 0
        // keeps the log counts without a register: otherwise log 2's would seem to lie at 0xC0.
        if (Row.Coding == KeyCoding::Bit)
            Row.Part = Number - 1;
        else if (Row.Register != 0)
            Row.Register = quint16(Row.Register + Offset);
        List.push_back(Row);
    }
}

// Gives the whole alarm group in the order in which it goes into the field table: the two
// switches, then all rows of rule 1, of rule 2 and so on, then the AND pairs.
std::vector<TVarnikKeyRow> BuildAlarmRows()
{
    std::vector<TVarnikKeyRow> List(std::begin(AlarmSwitchRows), std::end(AlarmSwitchRows));
    // Rules count from 1 but offsets from 0, hence Rule - 1: rule 1 stays at 0x104E, rule 2 moves
    // 5 registers on and rule 16 would move 75, to 0x1099.
    for (int Rule = 1; Rule <= VarnikAlarmRuleCount; ++Rule)
        AddNumbered(List, AlarmRuleKeyRows, Rule, AlarmRuleRegisters * (Rule - 1));
    // Added as they are. Passing them through AddNumbered would replace each pair's own bit with
    // one worked out from a rule number.
    List.insert(List.end(), std::begin(AlarmAndRows), std::end(AlarmAndRows));
    return List;
}

// One list of rows per log, indexed from 0, while the keys count from 1: index 0 holds the Log1_
// keys at the template's registers, and index 1 the Log2_ keys one stride on, its header at
// 0x11C0. The lists must stay unchanged once built, as callers keep spans and row references into
// them.
const std::array<std::vector<TVarnikKeyRow>, VarnikDataLogCount> &DataLogRowSets()
{
    static const std::array<std::vector<TVarnikKeyRow>, VarnikDataLogCount> Sets = [] {
        std::array<std::vector<TVarnikKeyRow>, VarnikDataLogCount> All;
        for (int L = 0; L < VarnikDataLogCount; ++L)
            AddNumbered(All[L], DataLogKeyRows, L + 1, TVarnikDataLogCapture::DataLogStride * L);
        return All;
    }();
    return Sets;
}

// The inputs' keys, in file order their names, categories, units, ratios and offsets: in the
// image the ratios and offsets follow the names.
void AddInputs(TSettingsFieldTable &B, TVarnikGroup Group, std::span<const TVarnikKeyRow> Rows,
               int Inputs)
{
    // Rows must hold at least 3 * Inputs entries, in five runs of one row per input at most, and
    // Inputs must be the length of each run. The span calls below do not check this themselves; a
    // shorter list would be undefined behaviour.
    B.Begin(Group);
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows.first(Inputs), Group);
    // Skips names, categories and units. With the four analog inputs this starts at row 12, the
    // first ratio; with the 28 pulse inputs, at row 84.
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows.subspan(3 * Inputs), Group);
    // The whole list is passed again, so that the categories and units left out above come in too,
    // behind the ratios and offsets.
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows, Group);
    B.End();
}

// Opens and closes each group around its fields, so that a group can later be asked for as one
// range. Runs inside the initialisation of the static in VarnikFieldTable: nothing called from
// here may ask for that table, since entering a static's initialisation again from within itself
// is undefined. The row lists have their own statics and may be built on the way.
TSettingsFieldTable BuildVarnikFieldTable()
{
    TSettingsFieldTable B(VarnikGroupCount);
    B.Begin(TVarnikGroup::General);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikGeneralRows(), KeyGroup::General);
    B.End();
    B.Begin(TVarnikGroup::IOModules);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikIOModuleRows(), KeyGroup::IOModules);
    B.End();
    B.Begin(TVarnikGroup::Alarm);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikAlarmRows(), KeyGroup::Alarm);
    B.End();
    B.Begin(TVarnikGroup::NetModule);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikNetModuleRows(), KeyGroup::NetModule);
    // Page rows bring their field type with them, so they need no coding table and go in through
    // AddRows, behind the keys that have registers.
    B.AddRows(NetModulePageRows);
    B.End();
    B.Begin(TVarnikGroup::NetModule2);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikNetModule2Rows(), KeyGroup::NetModule2);
    B.End();
    B.Begin(TVarnikGroup::PageState); B.AddRows(PageStateRows); B.End();
    B.Begin(TVarnikGroup::BACnetModule);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikBACnetRows(), KeyGroup::BACnetModule);
    B.AddRows(BACnetPageRows);
    B.End();
    B.Begin(TVarnikGroup::TOU); AddTOUSettingsFields(B); B.End();
    B.Begin(TVarnikGroup::TenYearHolidays); AddTenYearHolidayFields(B); B.End();
    B.Begin(TVarnikGroup::HolidayCodes); AddHolidayCodeFields(B); B.End();
    B.Begin(TVarnikGroup::DataLogs);
    // All logs go into a single group, one log after another, so the loop stands inside one Begin
    // and End. Ending the group per log would split it.
    for (int L = 0; L < VarnikDataLogCount; ++L)
        SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikDataLogRows(L), KeyGroup::DataLogs);
    B.End();
    B.Begin(TVarnikGroup::Waveform);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikWaveformRows(), KeyGroup::Waveform);
    B.End();
    // The input count comes from the same name list that the rest of the code uses, not from a
    // second constant that could drift from it.
    AddInputs(B, KeyGroup::PulseInputs, VarnikPulseInputRows(), VarnikPulseInputNames().size());
    AddInputs(B, KeyGroup::AnalogInputs, VarnikAnalogInputRows(), VarnikAnalogInputNames().size());
    return B;
}

}  // namespace

// Built on the first call and then shared. Building on use, rather than at program start, avoids
// depending on the order in which different source files initialise their globals; C++ also makes
// the first call from several threads build it once.
const TSettingsFieldTable &VarnikFieldTable()
{
    static const TSettingsFieldTable Table = BuildVarnikFieldTable();
    return Table;
}

// Goes along with the rows to AddFields and Bindings, because a key row names no field type: that
// follows from its coding through this table.
std::span<const TSettingsCodingInfo> VarnikCodings()
{
    return VarnikCodingInfos;
}

std::span<const TVarnikKeyRow> VarnikGeneralRows()
{
    return GeneralKeyRows;
}

// Ready rows with numbers and final registers filled in, for use where each rule's real key is
// needed. VarnikAlarmRuleRows gives the templates instead.
std::span<const TVarnikKeyRow> VarnikAlarmRows()
{
    static const std::vector<TVarnikKeyRow> Rows = BuildAlarmRows();
    return Rows;
}

// Templates: the keys still contain "%1" and the registers are rule 1's, so a key from here
// matches no field until a number is filled in. The alarm switches and the AND pairs are not among
// them.
std::span<const TVarnikKeyRow> VarnikAlarmRuleRows()
{
    return AlarmRuleKeyRows;
}

// LogIndex counts from 0. An index out of range throws std::out_of_range; a negative one does too,
// since it becomes a huge unsigned number in the cast.
std::span<const TVarnikKeyRow> VarnikDataLogRows(int LogIndex)
{
    return DataLogRowSets().at(std::size_t(LogIndex));
}

// The templates for one log, with "%1" in the keys and log 1's registers. The overload with an
// index gives the numbered rows.
std::span<const TVarnikKeyRow> VarnikDataLogRows()
{
    return DataLogKeyRows;
}

// Finds a row by the part of its key after the log number: index 1 and "Interval" give
// Log2_Interval, with register 0x11C1. The reference points into the static row lists, so it may
// be kept.
const TVarnikKeyRow &VarnikDataLogRow(int LogIndex, const char *Name)
{
    const QString Key = QStringLiteral("Log%1_%2").arg(LogIndex + 1).arg(QLatin1String(Name));
    for (const TVarnikKeyRow &Row : VarnikDataLogRows(LogIndex))
        if (Key == QLatin1String(Row.Key))
            return Row;
    // A name that matches no row is a mistake in the calling code, not bad input, hence a
    // logic_error instead of an empty result. A bad LogIndex does not get this far:
    // VarnikDataLogRows has already thrown out_of_range.
    throw std::logic_error("No data-log key " + Key.toStdString());
}

// The bindings of all logs are worked out together on the first call, whichever log is asked for,
// and kept, because the returned span does not own what it points to. As with the rows, LogIndex
// counts from 0 and a bad one throws.
std::span<const TFieldBinding> VarnikDataLogBindings(int LogIndex)
{
    static const std::array<QVector<TFieldBinding>, VarnikDataLogCount> Bindings = [] {
        std::array<QVector<TFieldBinding>, VarnikDataLogCount> All;
        for (int L = 0; L < VarnikDataLogCount; ++L)
            All[L] = SettingsKeyRows::Bindings(VarnikCodings(), VarnikDataLogRows(L),
                                               {KeyGroup::DataLogs});
        return All;
    }();
    return Bindings.at(std::size_t(LogIndex));
}

// How a captured word becomes the stored value, for codings where one word makes one value by a
// fixed rule. An empty result means that the caller has to handle the coding in another way, as
// for a bit of a shared word, a 32-bit ratio or a set-point that depends on its rule's item.
std::optional<TSettingsWordStore> VarnikWordStoreOf(TVarnikCoding Coding)
{
    using W = TSettingsWordStore;
    switch (Coding) {
    case KeyCoding::Flag: return W::IsOne;
    case KeyCoding::Number:
    case KeyCoding::DeviceAddress: return W::Text;
    case KeyCoding::Code:
    case KeyCoding::ResetCode: return W::Word;
    // The meter counts these lists from 1 and the pages from 0: operator word 3 is stored as 2,
    // the highest value the operator's limit allows. VarnikEncodingOf gives the same coding an
    // offset of 1 for the way back.
    case KeyCoding::CodeLessOne: return W::WordMinus1;
    default: return std::nullopt;
    }
}

// The opposite direction to VarnikWordStoreOf, but not for the same set of codings: DeviceAddress
// and ResetCode have a word store and no encoding here, while the scaled and alarm codings have an
// encoding and no word store. A coding added to one switch should be considered for the other.
std::optional<SettingsKeyRows::TRowEncoding> VarnikEncodingOf(TVarnikCoding Coding)
{
    using E = TRegisterEncoding;
    switch (Coding) {
    case KeyCoding::Flag: return {{E::Flag}};
    case KeyCoding::Number: return {{E::Number}};
    case KeyCoding::Code: return {{E::Integer}};
    case KeyCoding::AlarmTarget: return {{E::AlarmItem, 1}};
    // The word counts tens of milliseconds and the value is in milliseconds: 30000 belongs to word
    // 3000. The row's limit of 10 * 0xFFFF is the largest delay that fits in the word.
    case KeyCoding::AlarmDelay: return {{E::AlarmDelay}};
    case KeyCoding::CodeLessOne: return {{E::Integer, 1}};
    // The second number is the scale: a PT2 of 100.0 is word 1000. That is also where the limits
    // of the PT rows come from: 65535 / 10 gives 6553.5 for this coding and 4294967295 / 10 gives
    // 429496729.5 for the 32-bit one.
    case KeyCoding::Tenths: return {{E::Scaled, 10}};
    case KeyCoding::Tenths32: return {{E::Scaled32, 10}};
    case KeyCoding::AOInput: return {{E::AlarmItem, 1}};
    case KeyCoding::AOOutput: return {{E::Analog, 1}};
    case KeyCoding::Thousandths: return {{E::Scaled, 1000}};
    default: return std::nullopt;
    }
}

std::span<const TVarnikKeyRow> VarnikNetModuleRows()
{
    return NetModuleKeyRows;
}

std::span<const TVarnikKeyRow> VarnikBACnetRows()
{
    return BACnetKeyRows;
}

// Not in register order: the mail interval at 0x029E stands before the mail server at 0x0270, so
// the first and last rows do not give the block's bounds. The mail flags at the end are bits of
// one register, 0x029F.
std::span<const TVarnikKeyRow> VarnikNetModule2Rows()
{
    return NetModule2KeyRows;
}

const QVector<TVarnikFieldInfo> &VarnikSettingsFields()
{
    return VarnikFieldTable().Fields();
}

int VarnikFieldCount()
{
    return VarnikFieldTable().Count();
}

int VarnikFieldIndex(QStringView Key)
{
    return VarnikFieldTable().IndexOf(Key);
}

// Works because each group is added between one Begin and one End, which keeps its fields
// together. A field added to a group outside that pair would not be in its range.
TVarnikFieldRange VarnikGroupFields(TVarnikGroup Group)
{
    return VarnikFieldTable().GroupFields(Group);
}

QString VarnikFieldTypeName(TVarnikFieldType Type)
{
    return SettingsFieldTypeName(Type);
}

bool VarnikValueFits(TVarnikFieldType Type, const TVarnikValue &Value)
{
    return SettingsValueFits(Type, Value);
}

// The names join module type, set and input number, and the display code builds the same names
// from its module table to find the page's controls, so both must agree. The order also sets the
// order of the pulse-input rows' runs in AddInputs, and the list's length is the run length used
// there.
const QStringList &VarnikPulseInputNames()
{
    static const QStringList Names = [] {
        QStringList List;
        // Module type, set and input count, in pulse-input order.
        const int Modules[][3] = {{1, 1, 6}, {2, 1, 4}, {3, 1, 4}, {1, 2, 6}, {2, 2, 4}, {3, 2, 4}};
        // The row {2, 2, 4} gives DI221 to DI224. Over all six modules this makes 6 + 4 + 4 + 6 +
        // 4 + 4 = 28 names.
        for (const auto &M : Modules)
            for (int Input = 1; Input <= M[2]; ++Input)
                List << QStringLiteral("DI%1%2%3").arg(M[0]).arg(M[1]).arg(Input);
        return List;
    }();
    return Names;
}

// Two inputs for each of the modules IO31 and IO32. The display code greys channels by these same
// names, and AddInputs takes the length of this list as its run length.
const QStringList &VarnikAnalogInputNames()
{
    static const QStringList Names = {QStringLiteral("AI311"), QStringLiteral("AI312"),
                                      QStringLiteral("AI321"), QStringLiteral("AI322")};
    return Names;
}
