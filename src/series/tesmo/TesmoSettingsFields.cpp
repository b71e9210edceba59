#include "series/tesmo/TesmoSettingsFields.h"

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

const TSettingsFieldRow DigitalIORows[] = {
    {"DO1Type", T::Integer}, {"DO2Type", T::Integer}, {"DO1Output", T::Integer},
    {"DO2Output", T::Integer}, {"DOPulseWidth", T::String}, {"DOPulseConst", T::String},
    {"DO1AlarmItems", T::Integer}, {"DO1AlarmOperator", T::Integer},
    {"DO1AlarmSetpoint", T::String}, {"DO2AlarmItems", T::Integer},
    {"DO2AlarmOperator", T::Integer}, {"DO2AlarmSetpoint", T::String},
    {"DOAlarmDelay", T::String}, {"AlarmBacklight", T::Integer}, {"Baudrate2", T::String},
    {"Parity2", T::Integer}, {"DI%1Type", T::Integer, 1, 4}, {"DIPulseConst", T::String},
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
    B.Begin(TTesmoGroup::DigitalIO); B.AddRows(DigitalIORows); B.End();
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
