#include "series/varnik/VarnikSettingsFields.h"

#include "series/varnik/VarnikIOKeyRows.h"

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


// One alarm rule, with "%1" standing for the rule number.
const TFieldRow AlarmRuleRows[] = {
    {"AlarmRule%1Enabled", T::Boolean}, {"AlarmRule%1Items", T::Integer},
    {"AlarmRule%1Operator", T::Integer}, {"AlarmRule%1TargetValue", T::String},
    {"AlarmRule%1Delay", T::String}, {"AlarmRule%1ToDO1", T::Boolean},
    {"AlarmRule%1ToDO2", T::Boolean}, {"AlarmRule%1ToDO3", T::Boolean},
    {"AlarmRule%1ToDO4", T::Boolean}, {"AlarmRule%1ToRO", T::Integer},
};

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
    {T::Integer},
    {T::Integer},
    {T::String},
    {T::String},
    {T::String},
    {T::String, true, {.Key = nullptr, .Text = true}},
    {T::Float},
};
static_assert(std::size(VarnikCodingInfos) == int(KeyCoding::Scale) + 1);

// A port number takes its word's whole range; a number the capture shows as its word takes
// the word too (a meter never configured holds 0 where a page starts at 1).
const TFieldLimit PortLimit = {.Key = nullptr, .Max = 65535};
constexpr TFieldLimit CodeLimit(double Min, double Max)
{
    return {.Key = nullptr, .Min = Min, .Max = Max, .Sent = TFieldSent::Word};
}

// A word copied as it stands; the same counted from 1 by the meter.
const TFieldLimit WordLimit = {.Key = nullptr, .Sent = TFieldSent::Word};

constexpr TVarnikKeyRow GeneralRow(const char *Key, quint16 Register, KeyCoding Coding,
                                   const char *Control, TFieldLimit Limit = {.Key = nullptr})
{
    return {.Key = Key, .Group = KeyGroup::General, .Register = Register, .Coding = Coding,
            .Control = Control, .Limit = Limit};
}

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
    // 1~247, or 0~65534 for DNP3.
    GeneralRow("Address2", 0x1031, KeyCoding::DeviceAddress, "EditDevAddr2", WordLimit),
    GeneralRow("Protocol", 0x0FFE, KeyCoding::Code, "ComboProtocol1", CodeLimit(0, 1)),
    GeneralRow("Protocol2", 0x1038, KeyCoding::Code, "ComboProtocol2", CodeLimit(0, 2)),
    SealRow("SealsCommCh1", 0, "CheckCommCh1"),
    SealRow("SealsCommCh2", 1, "CheckCommCh2"),
    SealRow("SealsDeviceRunTime", 2, "CheckDeviceRunTime"),
    SealRow("SealsDICounters", 3, "CheckDICounters"),
    SealRow("SealsClockandTOU", 4, "CheckClockandTOU"),
};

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

const TFieldRow PageStateRows[] = {
    {"NetModuleWriteEnabled", T::Boolean, 0, 0, false},
    {"NetModule2WriteEnabled", T::Boolean, 0, 0, false},
    {"Baudrate2Enabled", T::Boolean, 0, 0, false},
};

const TFieldRow BACnetPageRows[] = {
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

void AddAlarm(TSettingsFieldTable &B)
{
    B.Add(QStringLiteral("AlarmEnabled"), T::Boolean);
    B.Add(QStringLiteral("BacklightFlickerEnabled"), T::Boolean);
    for (int Rule = 1; Rule <= 16; ++Rule)
        B.AddRows(AlarmRuleRows, QString(), Rule);
    for (int Pair = 1; Pair <= 8; ++Pair)
        B.Add(QStringLiteral("AlarmRule%1And%2").arg(2 * Pair - 1).arg(2 * Pair), T::Boolean);
}

// The inputs' keys, in file order their names, categories, units, ratios and offsets: in the
// image the ratios and offsets follow the names.
void AddInputs(TSettingsFieldTable &B, TVarnikGroup Group, std::span<const TVarnikKeyRow> Rows,
               int Inputs)
{
    B.Begin(Group);
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows.first(Inputs), Group);
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows.subspan(3 * Inputs), Group);
    SettingsKeyRows::AddFields(B, VarnikCodings(), Rows, Group);
    B.End();
}

TSettingsFieldTable BuildVarnikFieldTable()
{
    TSettingsFieldTable B(VarnikGroupCount);
    B.Begin(TVarnikGroup::General);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikGeneralRows(), KeyGroup::General);
    B.End();
    B.Begin(TVarnikGroup::IOModules);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikIOModuleRows(), KeyGroup::IOModules);
    B.End();
    B.Begin(TVarnikGroup::Alarm); AddAlarm(B); B.End();
    B.Begin(TVarnikGroup::NetModule);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikNetModuleRows(), KeyGroup::NetModule);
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
    for (int Log = 1; Log <= 3; ++Log)
        B.AddRows(DataLogRows, QStringLiteral("Log%1_").arg(Log));
    B.End();
    B.Begin(TVarnikGroup::Waveform);
    SettingsKeyRows::AddFields(B, VarnikCodings(), VarnikWaveformRows(), KeyGroup::Waveform);
    B.End();
    AddInputs(B, KeyGroup::PulseInputs, VarnikPulseInputRows(), VarnikPulseInputNames().size());
    AddInputs(B, KeyGroup::AnalogInputs, VarnikAnalogInputRows(), VarnikAnalogInputNames().size());
    return B;
}

}  // namespace

const TSettingsFieldTable &VarnikFieldTable()
{
    static const TSettingsFieldTable Table = BuildVarnikFieldTable();
    return Table;
}

std::span<const TSettingsCodingInfo> VarnikCodings()
{
    return VarnikCodingInfos;
}

std::span<const TVarnikKeyRow> VarnikGeneralRows()
{
    return GeneralKeyRows;
}

std::optional<TSettingsWordStore> VarnikWordStoreOf(TVarnikCoding Coding)
{
    using W = TSettingsWordStore;
    switch (Coding) {
    case KeyCoding::Number:
    case KeyCoding::DeviceAddress: return W::Text;
    case KeyCoding::Code:
    case KeyCoding::ResetCode: return W::Word;
    case KeyCoding::CodeLessOne: return W::WordMinus1;
    case KeyCoding::Flag: return W::IsOne;
    default: return std::nullopt;
    }
}

std::optional<SettingsKeyRows::TRowEncoding> VarnikEncodingOf(TVarnikCoding Coding)
{
    using E = TRegisterEncoding;
    switch (Coding) {
    case KeyCoding::Number: return {{E::Number}};
    case KeyCoding::Code: return {{E::Integer}};
    case KeyCoding::CodeLessOne: return {{E::Integer, 1}};
    case KeyCoding::Tenths: return {{E::Scaled, 10}};
    case KeyCoding::Tenths32: return {{E::Scaled32, 10}};
    case KeyCoding::Flag: return {{E::Flag}};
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
