#include "series/tesmo/TesmoSettingsFields.h"

#include "series/tesmo/TesmoAlarmChannels.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "tou/TOUImageFields.h"

#include <array>

namespace {

using T = TSettingsFieldType;

const std::array<const char *, TesmoGroupCount> GroupNames = {
    "General", "DigitalIO", "NetModule", "NetModule2", "TOU", "TenYearHolidays", "HolidayCodes",
    "PulseInputs",
};

// Fields only meters from "3.01" have follow DemandWndInterval and VARPF.
const TSettingsFieldRow GeneralRows[] = {
    {"Password", T::String}, {"Address", T::String}, {"Baudrate", T::String},
    {"VoltageWiring", T::Integer}, {"CurrentWiring", T::Integer}, {"Parity", T::Integer},
    {"PT1", T::String}, {"PT2", T::String}, {"CT1", T::String}, {"CT2", T::String},
    {"PowerQCalculationMethod", T::Integer}, {"BacklightTime", T::String},
    {"DemandWndInterval", T::String}, {"VARPF", T::Integer},
    {"CT41", T::String}, {"CT42", T::String}, {"IaDirection", T::Integer},
    {"IbDirection", T::Integer}, {"IcDirection", T::Integer}, {"INValueType", T::Integer},
    {"EnergyReadingType", T::Integer}, {"SealsCommCh1", T::Boolean},
    {"SealsCommCh2", T::Boolean}, {"SealsDeviceRunTime", T::Boolean},
    {"SealsDICounters", T::Boolean}, {"SealsClockandTOU", T::Boolean},
    {"DemandType", T::Integer}, {"DemandSubCycle", T::String},
    {"WiringCheckEnabled", T::Boolean}, {"WiringCheckPF", T::String},
    {"WiringCheckLoadType", T::Integer}, {"Address2", T::String}, {"RatedU", T::String},
    {"RatedI", T::String}, {"SAGLevel", T::String}, {"SAGHalfcycle", T::String},
    {"VFailLevel", T::String}, {"OverILevel", T::String},
};

using G = TTesmoGroup;
using K = TTesmoWordKind;

// By TTesmoWordKind.
const TSettingsCodingInfo TesmoCodingInfos[] = {
    {T::Integer}, {T::String}, {T::String}, {T::String}, {T::String}, {T::Integer},
};
static_assert(std::size(TesmoCodingInfos) == int(K::Bit) + 1);

// The page's list or range, widened to what a meter's word gives: a code copied as the word, a
// number the capture shows as its word (a meter never configured holds 0 where a page starts
// at 1).
constexpr TFieldLimit TesmoCode(int Max)
{
    return {.Key = nullptr, .Max = double(Max), .Sent = TFieldSent::Word};
}

const TFieldLimit TesmoWord = {.Key = nullptr, .Sent = TFieldSent::Word};
const TFieldLimit TesmoPulseWidth = {.Key = nullptr, .Min = 20,
                                     .Max = TRegisterEncoder::StepsMax(TesmoPulseWidthStepMs),
                                     .Sent = TFieldSent::Zero};
// Set-points in the meter's ratios, which the writers check against them.
const TFieldLimit TesmoSetpoint = {.Key = nullptr, .Min = -AnyFiniteNumber, .Max = AnyFiniteNumber};
// A delay the word holds in steps of 300 ms: the page suggests 0..76500.
const TFieldLimit TesmoAlarmDelay = {.Key = nullptr, .Max = 300 * 0xFFFF};
const int TesmoLastAlarmItem = TesmoAlarmChannelCount - 1;

// Below "3.01" the outputs lie from 0x03C0, the second port from 0x03CD and the inputs from
// 0x03D0; from "3.01" the inputs from 0x1900, the outputs from 0x1903 and the second port in
// the General block.
const TTesmoKeyRow TesmoDigitalIOKeyRows[] = {
    {.Key = "DO1Type", .Group = G::DigitalIO, .Register = 0x1903, .Coding = K::Code,
     .Control = "RadioGroupDO1Type", .Earlier = 0x03C0, .Limit = TesmoCode(3)},
    {.Key = "DO2Type", .Group = G::DigitalIO, .Register = 0x1904, .Coding = K::Code,
     .Control = "RadioGroupDO2Type", .Earlier = 0x03C1, .Limit = TesmoCode(3)},
    {.Key = "DO1Output", .Group = G::DigitalIO, .Register = 0x1907, .Coding = K::Code,
     .Control = "ComboDO1Output", .Earlier = 0x03C4, .Limit = TesmoCode(4)},
    {.Key = "DO2Output", .Group = G::DigitalIO, .Register = 0x1908, .Coding = K::Code,
     .Control = "ComboDO2Output", .Earlier = 0x03C5, .Limit = TesmoCode(4)},
    {.Key = "DOPulseWidth", .Group = G::DigitalIO, .Register = 0x1906,
     .Coding = K::PulseWidth, .Control = "EditDOPulseWidth", .Earlier = 0x03C3,
     .Limit = TesmoPulseWidth},
    {.Key = "DOPulseConst", .Group = G::DigitalIO, .Register = 0x1905,
     .Coding = K::Number, .Control = "EditDOPulseConst", .Earlier = 0x03C2, .Limit = TesmoWord},
    {.Key = "DO1AlarmItems", .Group = G::DigitalIO, .Register = 0x190A,
     .Coding = K::Code, .Control = "ComboDO1AlarmVar", .Earlier = 0x03C7,
     .Limit = TesmoCode(TesmoLastAlarmItem)},
    {.Key = "DO1AlarmOperator", .Group = G::DigitalIO, .Register = 0x190B,
     .Coding = K::Code, .Control = "ComboDO1AlarmOperator", .Earlier = 0x03C8,
     .Limit = TesmoCode(1)},
    {.Key = "DO1AlarmSetpoint", .Group = G::DigitalIO, .Register = 0x190C,
     .Coding = K::Setpoint, .Control = "EditDO1AlarmSetpoint", .Selector = "DO1AlarmItems",
     .Earlier = 0x03C9, .Limit = TesmoSetpoint},
    {.Key = "DO2AlarmItems", .Group = G::DigitalIO, .Register = 0x190D,
     .Coding = K::Code, .Control = "ComboDO2AlarmVar", .Earlier = 0x03CA,
     .Limit = TesmoCode(TesmoLastAlarmItem)},
    {.Key = "DO2AlarmOperator", .Group = G::DigitalIO, .Register = 0x190E,
     .Coding = K::Code, .Control = "ComboDO2AlarmOperator", .Earlier = 0x03CB,
     .Limit = TesmoCode(1)},
    {.Key = "DO2AlarmSetpoint", .Group = G::DigitalIO, .Register = 0x190F,
     .Coding = K::Setpoint, .Control = "EditDO2AlarmSetpoint", .Selector = "DO2AlarmItems",
     .Earlier = 0x03CC, .Limit = TesmoSetpoint},
    {.Key = "DOAlarmDelay", .Group = G::DigitalIO, .Register = 0x1909,
     .Coding = K::AlarmDelay, .Control = "EditDOAlarmDelay", .Earlier = 0x03C6,
     .Limit = TesmoAlarmDelay},
    {.Key = "AlarmBacklight", .Group = G::DigitalIO, .Register = 0x1910,
     .Coding = K::Code, .Control = "RadioGroupAlarmBacklight", .Earlier = 0x03CF,
     .Limit = TesmoCode(1)},
    {.Key = "Baudrate2", .Group = G::DigitalIO, .Register = 0x1028, .Coding = K::Number,
     .Control = "ComboDevBaud", .Default = "9600", .Earlier = 0x03CD, .Limit = TesmoWord},
    {.Key = "Parity2", .Group = G::DigitalIO, .Register = 0x1029, .Coding = K::Code,
     .Control = "RadioGroupParity", .Earlier = 0x03CE, .Limit = TesmoCode(3)},
    {.Key = "DI1Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI1Type", .Part = 0, .Earlier = 0x03D0, .Limit = TesmoCode(1)},
    {.Key = "DI2Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI2Type", .Part = 1, .Earlier = 0x03D0, .Limit = TesmoCode(1)},
    {.Key = "DI3Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI3Type", .Part = 2, .Earlier = 0x03D0, .Limit = TesmoCode(1)},
    {.Key = "DI4Type", .Group = G::DigitalIO, .Register = 0x1900, .Coding = K::Bit,
     .Control = "RadioGroupDI4Type", .Part = 3, .Earlier = 0x03D0, .Limit = TesmoCode(1)},
    {.Key = "DIPulseConst", .Group = G::DigitalIO, .Register = 0x1901,
     .Coding = K::Number, .Control = "EditDIPulseConst", .Earlier = 0x03D1, .Limit = TesmoWord},
};

// The MAC address and the two MAC visibility flags are the page's, not the file's.
const TSettingsFieldRow NetModuleRows[] = {
    {"MNet_AutoIP", T::Boolean}, {"MNet_IPAddr", T::String}, {"MNet_SubnetMask", T::String},
    {"MNet_Gateway", T::String}, {"MNet_DNS1", T::String}, {"MNet_DNS2", T::String},
    {"MNet_ModbusPort", T::String}, {"MNet_WebPort", T::String},
    {"MNet_MACAddr", T::String, 0, 0, false}, {"MNet_ShowMACLabel", T::Boolean, 0, 0, false},
    {"MNet_ShowMACValue", T::Boolean, 0, 0, false},
};

const TSettingsFieldRow NetModule2Rows[] = {
    {"MNet_DeviceDescription", T::String}, {"MNet_Language", T::Integer},
    {"MNet_Password", T::String}, {"MNet_MailFrom", T::String},
    {"MNet_MailTo%1", T::String, 1, 3}, {"MNet_MailSubject", T::String},
    {"MNet_MailInterval", T::String}, {"MNet_MailServer", T::String},
    {"MNet_SMTPUserName", T::String}, {"MNet_SMTPUserPassword", T::String},
    {"MNet_Mail_RealTimeMetering", T::Boolean}, {"MNet_Mail_Energy", T::Boolean},
    {"MNet_Mail_Harmonics", T::Boolean}, {"MNet_Mail_Sequence", T::Boolean},
    {"MNet_Mail_MaxandMin", T::Boolean}, {"MNet_Mail_AlarmRecord", T::Boolean},
    {"MNet_Mail_SOERecord", T::Boolean}, {"MNet_Mail_PQRecord", T::Boolean},
    {"MNet_Mail_AlarmEvent", T::Boolean}, {"MNet_Mail_SOEEvent", T::Boolean},
    {"MNet_Mail_PQEvent", T::Boolean},
};

// The four pulse inputs: names, ratios (1.0 at first), categories, units.
void AddPulseInputs(TSettingsFieldTable &B)
{
    for (int I = 1; I <= TesmoPulseInputCount; ++I)
        B.Add(TesmoPulseInputKey(I, "Name"), T::String);
    for (int I = 1; I <= TesmoPulseInputCount; ++I)
        B.AddFloat(TesmoPulseInputKey(I, "Ratio"), 1.0);
    for (int I = 1; I <= TesmoPulseInputCount; ++I)
        B.Add(TesmoPulseInputKey(I, "Category"), T::String);
    for (int I = 1; I <= TesmoPulseInputCount; ++I)
        B.Add(TesmoPulseInputKey(I, "Unit"), T::String);
}

TSettingsFieldTable BuildTesmoFieldTable()
{
    TSettingsFieldTable B(TesmoGroupCount);
    B.Begin(TTesmoGroup::General); B.AddRows(GeneralRows); B.End();
    B.Begin(TTesmoGroup::DigitalIO);
    SettingsKeyRows::AddFields(B, TesmoCodings(), TesmoDigitalIORows(), TTesmoGroup::DigitalIO);
    B.End();
    B.Begin(TTesmoGroup::NetModule); B.AddRows(NetModuleRows); B.End();
    B.Begin(TTesmoGroup::NetModule2); B.AddRows(NetModule2Rows); B.End();
    B.Begin(TTesmoGroup::TOU); AddTOUSettingsFields(B); B.End();
    B.Begin(TTesmoGroup::TenYearHolidays); AddTenYearHolidayFields(B); B.End();
    B.Begin(TTesmoGroup::HolidayCodes); AddHolidayCodeFields(B); B.End();
    B.Begin(TTesmoGroup::PulseInputs); AddPulseInputs(B); B.End();
    return B;
}

}  // namespace

const TSettingsFieldTable &TesmoFieldTable()
{
    static const TSettingsFieldTable Table = BuildTesmoFieldTable();
    return Table;
}

std::span<const TTesmoKeyRow> TesmoDigitalIORows()
{
    return TesmoDigitalIOKeyRows;
}

std::span<const TSettingsCodingInfo> TesmoCodings()
{
    return TesmoCodingInfos;
}

QString TesmoGroupName(TTesmoGroup Group)
{
    const int I = int(Group);
    return I >= 0 && I < TesmoGroupCount ? QString::fromLatin1(GroupNames[I]) : QString();
}

QString TesmoPulseInputKey(int Input, const char *Field)
{
    return QStringLiteral("DI%1_%2").arg(Input).arg(QLatin1String(Field));
}

QString TesmoInputTypeKey(int Input)
{
    return QStringLiteral("DI%1Type").arg(Input);
}
