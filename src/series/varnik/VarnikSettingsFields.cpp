#include "series/varnik/VarnikSettingsFields.h"

#include "tou/TOUImageFields.h"

#include <array>

namespace {

using T = TSettingsFieldType;
using TFieldRow = TSettingsFieldRow;

const std::array<const char *, VarnikGroupCount> GroupNames = {
    "General",      "IOModules", "Alarm",           "NetModule",    "NetModule2",
    "PageState",    "BACnetModule", "TOU",          "TenYearHolidays", "HolidayCodes",
    "DataLogs",     "Waveform",  "PulseInputs",     "AnalogInputs",
};

const TFieldRow GeneralRows[] = {
    {"Password", T::String}, {"Address", T::String}, {"Baudrate", T::String},
    {"Parity1", T::Integer}, {"Parity2", T::Integer}, {"VoltageWiring", T::Integer},
    {"CurrentWiring", T::Integer}, {"PT1", T::String}, {"PT2", T::String}, {"CT1", T::String},
    {"CT2", T::String}, {"DOPulseConstP", T::String}, {"DOPulseConstQ", T::String},
    {"BacklightTime", T::String}, {"DemandPeriod", T::String},
    {"DemandCalculationMethod", T::Integer}, {"IaDirection", T::Integer},
    {"IbDirection", T::Integer}, {"IcDirection", T::Integer}, {"VARPFConvention", T::Integer},
    {"EnergyMode", T::Integer}, {"PowerQCalculationMethod", T::Integer},
    {"EnergyReadingType", T::Integer}, {"ModuleSOEEnabled", T::Integer},
    {"RTReadingFlag", T::Integer}, {"Baudrate2", T::String}, {"Address2", T::String},
    {"Protocol", T::Integer}, {"Protocol2", T::Integer}, {"SealsCommCh1", T::Boolean},
    {"SealsCommCh2", T::Boolean}, {"SealsDeviceRunTime", T::Boolean},
    {"SealsDICounters", T::Boolean}, {"SealsClockandTOU", T::Boolean},
};

// Module blocks, without their "Mxy_" prefix.
const TFieldRow Module1Rows[] = {
    {"DI%1Type", T::Integer, 1, 6}, {"DIPulseConst", T::String}, {"ROType", T::Integer},
    {"ROOutput", T::Integer}, {"ROMomentaryOnTime", T::String},
};
const TFieldRow Module2Rows[] = {
    {"DI%1Type", T::Integer, 1, 4}, {"DIPulseConst", T::String}, {"DOType", T::Integer},
    {"DOPulseWidth", T::String}, {"DO1Output", T::Integer}, {"DO2Output", T::Integer},
    {"AOType", T::Integer}, {"AO1Object", T::Integer}, {"AO2Object", T::Integer},
    {"AO1Slope", T::Integer}, {"AO1InputPoint%1", T::String, 1, 4},
    {"AO1OutputPoint%1", T::String, 1, 4}, {"AO2Slope", T::Integer},
    {"AO2InputPoint%1", T::String, 1, 4}, {"AO2OutputPoint%1", T::String, 1, 4},
};
const TFieldRow Module3Rows[] = {
    {"DI%1Type", T::Integer, 1, 4}, {"DIPulseConst", T::String}, {"ROType", T::Integer},
    {"ROOutput", T::Integer}, {"ROMomentaryOnTime", T::String}, {"AIType", T::Integer},
};

// One alarm rule, with "%1" standing for the rule number.
const TFieldRow AlarmRuleRows[] = {
    {"AlarmRule%1Enabled", T::Boolean}, {"AlarmRule%1Items", T::Integer},
    {"AlarmRule%1Operator", T::Integer}, {"AlarmRule%1TargetValue", T::String},
    {"AlarmRule%1Delay", T::String}, {"AlarmRule%1ToDO1", T::Boolean},
    {"AlarmRule%1ToDO2", T::Boolean}, {"AlarmRule%1ToDO3", T::Boolean},
    {"AlarmRule%1ToDO4", T::Boolean}, {"AlarmRule%1ToRO", T::Integer},
};

const TFieldRow NetModuleRows[] = {
    {"MNet_AutoIP", T::Boolean}, {"MNet_IPAddr", T::String}, {"MNet_SubnetMask", T::String},
    {"MNet_Gateway", T::String}, {"MNet_DNS1", T::String}, {"MNet_DNS2", T::String},
    {"MNet_ModbusPort", T::String}, {"MNet_WebPort", T::String},
    {"NetModuleMACText", T::String, 0, 0, false},
    {"NetModuleMACLabelVisible", T::Boolean, 0, 0, false},
    {"NetModuleMACTextVisible", T::Boolean, 0, 0, false},
};

const TFieldRow NetModule2Rows[] = {
    {"MNet2_DeviceDescription", T::String}, {"MNet2_Language", T::Integer},
    {"MNet2_Password", T::String}, {"MNet2_MailFrom", T::String},
    {"MNet2_MailTo%1", T::String, 1, 3}, {"MNet2_MailSubject", T::String},
    {"MNet2_MailInterval", T::String}, {"MNet2_MailServer", T::String},
    {"MNet2_SMTPUserName", T::String}, {"MNet2_SMTPUserPassword", T::String},
    {"MNet2_Mail_RealTimeMetering", T::Boolean}, {"MNet2_Mail_Energy", T::Boolean},
    {"MNet2_Mail_Harmonics", T::Boolean}, {"MNet2_Mail_Sequence", T::Boolean},
    {"MNet2_Mail_MaxandMin", T::Boolean}, {"MNet2_Mail_AlarmRecord", T::Boolean},
    {"MNet2_Mail_SOERecord", T::Boolean}, {"MNet2_Mail_TOUCurrMonth", T::Boolean},
    {"MNet2_Mail_AlarmEvent", T::Boolean}, {"MNet2_Mail_SOEEvent", T::Boolean},
    {"MNet2_Mail_TOUBillEvent", T::Boolean},
};

const TFieldRow PageStateRows[] = {
    {"NetModuleWriteEnabled", T::Boolean, 0, 0, false},
    {"NetModule2WriteEnabled", T::Boolean, 0, 0, false},
    {"Baudrate2Enabled", T::Boolean, 0, 0, false},
};

const TFieldRow BACnetRows[] = {
    {"MBACnet_AutoIP", T::Boolean}, {"MBACnet_IPAddr", T::String},
    {"MBACnet_SubnetMask", T::String}, {"MBACnet_Gateway", T::String},
    {"MBACnet_DNS1", T::String}, {"MBACnet_DNS2", T::String},
    {"MBACnet_BACnetPort", T::String}, {"MBACnet_NodeAddr", T::String},
    {"MBACnet_Baudrate", T::String}, {"MBACnet_MaxInfoFrames", T::String},
    {"BACnetModuleMACText", T::String, 0, 0, false},
};

// One data log, without its "LogN_" prefix.
const TFieldRow DataLogRows[] = {
    {"Registers", T::String}, {"Sectors", T::String}, {"Interval", T::String},
    {"BytesUsed", T::String}, {"BytesRemaining", T::String}, {"LoggingTimer", T::Integer},
    {"TrackBar", T::Integer}, {"StartDate", T::Date}, {"StartTime", T::Time},
    {"EndDate", T::Date}, {"EndTime", T::Time}, {"ScheduledMode", T::Boolean},
    {"ScheduledHour", T::String}, {"ScheduledMinute", T::String}, {"DataLogSet", T::String},
};

const TFieldRow WaveformTailRows[] = {
    {"RatedUWave", T::String}, {"RatedIWave", T::String}, {"VSagEnabled", T::Boolean},
    {"VSagLevel", T::String}, {"VSagHalfcycle", T::String}, {"VSwellEnabled", T::Boolean},
    {"VSwellValue", T::String}, {"OverCurrentEnabled", T::Boolean},
    {"OverCurrentValue", T::String},
};

void AddIOModules(TSettingsFieldTable &B)
{
    for (int Set = 1; Set <= 2; ++Set) {
        B.AddRows(Module1Rows, QStringLiteral("M1%1_").arg(Set));
        B.AddRows(Module2Rows, QStringLiteral("M2%1_").arg(Set));
        B.AddRows(Module3Rows, QStringLiteral("M3%1_").arg(Set));
    }
}

void AddAlarm(TSettingsFieldTable &B)
{
    B.Add(QStringLiteral("AlarmEnabled"), T::Boolean);
    B.Add(QStringLiteral("BacklightFlickerEnabled"), T::Boolean);
    for (int Rule = 1; Rule <= 16; ++Rule)
        B.AddRows(AlarmRuleRows, QString(), Rule);
    for (int Pair = 1; Pair <= 8; ++Pair)
        B.Add(QStringLiteral("AlarmRule%1And%2").arg(2 * Pair - 1).arg(2 * Pair), T::Boolean);
}

void AddWaveform(TSettingsFieldTable &B)
{
    // Triggers on the 14 inputs of the first module set.
    for (int I = 0; I < 14; ++I)
        B.Add(VarnikPulseInputNames().at(I) + QStringLiteral("Wave"), T::Integer);
    B.AddRows(WaveformTailRows);
}

void AddInputs(TSettingsFieldTable &B)
{
    B.Begin(TVarnikGroup::PulseInputs);
    const QStringList &DI = VarnikPulseInputNames();
    for (const QString &Name : DI) B.Add(Name + QStringLiteral("_Name"), T::String);
    for (const QString &Name : DI) B.AddFloat(Name + QStringLiteral("_Ratio"), 1.0);
    for (const QString &Name : DI) B.Add(Name + QStringLiteral("_Category"), T::String);
    for (const QString &Name : DI) B.Add(Name + QStringLiteral("_Unit"), T::String);
    B.End();
    B.Begin(TVarnikGroup::AnalogInputs);
    const QStringList &AI = VarnikAnalogInputNames();
    for (const QString &Name : AI) B.Add(Name + QStringLiteral("_Name"), T::String);
    for (const QString &Name : AI) B.AddFloat(Name + QStringLiteral("_Ratio"), 1.0);
    for (const QString &Name : AI) B.AddFloat(Name + QStringLiteral("_Offset"), 0.0);
    for (const QString &Name : AI) B.Add(Name + QStringLiteral("_Category"), T::String);
    for (const QString &Name : AI) B.Add(Name + QStringLiteral("_Unit"), T::String);
    B.End();
}

TSettingsFieldTable BuildVarnikFieldTable()
{
    TSettingsFieldTable B(VarnikGroupCount);
    B.Begin(TVarnikGroup::General); B.AddRows(GeneralRows); B.End();
    B.Begin(TVarnikGroup::IOModules); AddIOModules(B); B.End();
    B.Begin(TVarnikGroup::Alarm); AddAlarm(B); B.End();
    B.Begin(TVarnikGroup::NetModule); B.AddRows(NetModuleRows); B.End();
    B.Begin(TVarnikGroup::NetModule2); B.AddRows(NetModule2Rows); B.End();
    B.Begin(TVarnikGroup::PageState); B.AddRows(PageStateRows); B.End();
    B.Begin(TVarnikGroup::BACnetModule); B.AddRows(BACnetRows); B.End();
    B.Begin(TVarnikGroup::TOU); AddTOUSettingsFields(B); B.End();
    B.Begin(TVarnikGroup::TenYearHolidays); AddTenYearHolidayFields(B); B.End();
    B.Begin(TVarnikGroup::HolidayCodes); AddHolidayCodeFields(B); B.End();
    B.Begin(TVarnikGroup::DataLogs);
    for (int Log = 1; Log <= 3; ++Log)
        B.AddRows(DataLogRows, QStringLiteral("Log%1_").arg(Log));
    B.End();
    B.Begin(TVarnikGroup::Waveform); AddWaveform(B); B.End();
    AddInputs(B);
    return B;
}

}  // namespace

const TSettingsFieldTable &VarnikFieldTable()
{
    static const TSettingsFieldTable Table = BuildVarnikFieldTable();
    return Table;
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

TVarnikFieldRange VarnikGroupFields(TVarnikGroup Group)
{
    return VarnikFieldTable().GroupFields(Group);
}

QString VarnikGroupName(TVarnikGroup Group)
{
    const int I = int(Group);
    return I >= 0 && I < VarnikGroupCount ? QString::fromLatin1(GroupNames[I]) : QString();
}

QString VarnikFieldTypeName(TVarnikFieldType Type)
{
    return SettingsFieldTypeName(Type);
}

bool VarnikValueFits(TVarnikFieldType Type, const TVarnikValue &Value)
{
    return SettingsValueFits(Type, Value);
}

const QStringList &VarnikPulseInputNames()
{
    static const QStringList Names = [] {
        QStringList List;
        // Module type, set and input count, in pulse-input order.
        const int Modules[][3] = {{1, 1, 6}, {2, 1, 4}, {3, 1, 4}, {1, 2, 6}, {2, 2, 4}, {3, 2, 4}};
        for (const auto &M : Modules)
            for (int Input = 1; Input <= M[2]; ++Input)
                List << QStringLiteral("DI%1%2%3").arg(M[0]).arg(M[1]).arg(Input);
        return List;
    }();
    return Names;
}

const QStringList &VarnikAnalogInputNames()
{
    static const QStringList Names = {QStringLiteral("AI311"), QStringLiteral("AI312"),
                                      QStringLiteral("AI321"), QStringLiteral("AI322")};
    return Names;
}
