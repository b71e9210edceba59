/*
 * Holds the tables that tie page controls to conditions of the device, and works out those
 * conditions. VarnikControlRuleValue turns a rule number into yes or no from the device's state
 * and the polling flag, and passes numbers it has no case for to LinkRuleValue. Two of the tables
 * write flags into the settings instead of naming controls, and some control rules read these
 * flags back. ApplyVarnikFlagRules therefore has to run before such control rules are evaluated,
 * or they see the previous values.
 */
#include "series/varnik/VarnikLinkState.h"

#include "comm/poller/frmPModbus.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/PageClasses.h"

namespace {

// Marks the rows that drive visibility; rows that name no property take the default value of
// TPageControlRule.
constexpr TControlProperty Shown = TControlProperty::Visible;

// Class names are separated by spaces, so one table row can cover several page classes.
const char *const GeneralPages = "TFrameQB_BaseSettings TFrameQBG_BaseSettings TFrameQBN_BaseSettings";
const char *const NetModulePage = "TFrameQB_NetModuleSettings";

// The tariff value labels: five quantities, each in five tariffs.
#define TARIFF_LABELS(End)                                                                     \
    "LabelEp_pos_sharp" End " LabelEp_neg_sharp" End " Eq_L_sharp" End " Eq_C_sharp" End        \
    " LabelEs_sharp" End " LabelEp_pos_peak" End " LabelEp_neg_peak" End " Eq_L_peak" End       \
    " Eq_C_peak" End " LabelEs_peak" End " LabelEp_pos_trough" End " LabelEp_neg_trough" End    \
    " Eq_L_trough" End " Eq_C_trough" End " LabelEs_trough" End " LabelEp_pos_even" End         \
    " LabelEp_neg_even" End " Eq_L_even" End " Eq_C_even" End " LabelEs_even" End               \
    " LabelEp_pos_total" End " LabelEp_neg_total" End " Eq_L_total" End " Eq_C_total" End       \
    " LabelEs_total" End

// vrNetModuleWrites and vrNetModule2Writes read these two flags back, so the buttons under those
// rules follow the value last written here and not the polling state itself.
const TVarnikFlagRule LinkFlagRules[] = {
    {NetModulePage, "NetModuleWriteEnabled", vrPolling},
    {"TFrameQB_NetModuleSettings2", "NetModule2WriteEnabled", vrNet2Writable},
};

// The two ButtonStop rows switch the button off whatever the polling state. The read tables below
// switch it on during a read, so after this table is applied in the middle of a read, they have to
// be applied again.
const TPageControlRule LinkStateRules[] = {
    {"TFrameQB_Base", "ButtonResetDemand", vrPolling},
    {"TFrameQB_Energy",
     "LabelEp_pos LabelEp_neg LabelEq_L LabelEq_C LabelEp_total LabelEp_net LabelEq_total "
     "LabelEq_net LabelEs ButtonClearEnergy",
     vrPolling},
    {"TFrameQB_Energy",
     "LabelEpa_imp LabelEpa_exp LabelEpb_imp LabelEpb_exp LabelEpc_imp LabelEpc_exp LabelEqa_L "
     "LabelEqa_C LabelEqb_L LabelEqb_C LabelEqc_L LabelEqc_C LabelEsa_en LabelEsb_en LabelEsc_en",
     vrPollingNotLL},
    {"TFrameQB_IOModules1", "SpeedM11_RO1 SpeedM11_RO2 SpeedM31_RO1 SpeedM31_RO2", vrPolling},
    {"TFrameQB_IOModules2", "SpeedM12_RO1 SpeedM12_RO2 SpeedM32_RO1 SpeedM32_RO2", vrPolling},
    {"TFrameQB_MaxMin", "ButtonClearMaxMin", vrPolling},
    {"TFrameQB_Alarm", "ButtonClearAlarmFlag", vrPolling},
    {"TFrameQBV_Waveform", "ButtonReadWave ButtonRecCurWave ButtonClearLog", vrPolling},
    {"TFrameQBV_Waveform", "ButtonStop", vrAlwaysOff},
    {"TFrameQBV_EventLog", "ButtonRead ButtonClearLog", vrPolling},
    {"TFrameQBV_EventLog", "ButtonStop", vrAlwaysOff},
    {"TFrameQB_SystemStatus",
     "ButtonCaliClock ButtonClearRunTime ButtonResetDICounters ButtonRestartNetModule", vrPolling},
    {GeneralPages, "ButtonSetBaseSettings ButtonChangePassword", vrPolling},
    {"TFrameQB_IOModules1Settings", "ButtonSetIOModules1Settings ButtonModuleType", vrPolling},
    {"TFrameQB_IOModules2Settings", "ButtonSetIOModules2Settings", vrPolling},
    {"TFrameQB_AlarmSettings", "ButtonSetAlarmSettings", vrPolling},
    {"TFrameQBV_WaveSettings", "ButtonUpdate", vrPolling},
    {NetModulePage, "ButtonSetNetModuleSettings", vrPolling},
    {NetModulePage, "ButtonResetInitiallization", vrNetModuleWrites},
    {"TFrameQB_NetModuleSettings2", "ButtonSetNetModuleSettings", vrNetModule2Writes},
    {"TFrameQBN_BACnetModuleSettings", "ButtonSetBACnetModuleSettings ButtonResetInitiallization",
     vrPolling},
    {"TFrameQB_PulseInputSettings", "ButtonResetDICounters", vrPolling},
    {"TFrameQBG_DataLog1Settings TFrameQBG_DataLog2Settings TFrameQBG_DataLog3Settings",
     "ButtonUpdate", vrPolling},
    {"TFrameQBT_TOUSettings", "ButtonSetTOUSetting", vrPolling},
    // Its button also needs the box ticked (the page itself enables the button by the box).
    {"TFrameQBT_TOUSettings", "PanelResetInitiallization", vrPolling},
    {"TFrameQBT_TOUHolidaySettings", "ButtonSetTOUHolidaySetting", vrPolling},
    {"TFrameQBT_SumTimeEnergy",
     TARIFF_LABELS("") " ButtonClearSharp ButtonClearPeak ButtonClearValley ButtonClearNormal "
                       "ButtonClearTotal",
     vrPolling},
    {"TFrameQBT_UltimoTimeEnergy", TARIFF_LABELS("_last"), vrPolling},
    // The incremental tables too: a preset made while stopped would wait for the next start.
    {"TFrameQBT_SumTimeEnergy", TARIFF_LABELS("_Inc"), vrPolling},
    {"TFrameQBT_UltimoTimeEnergy", TARIFF_LABELS("_last_Inc"), vrPolling},
};

// Starting and stopping exclude each other. With EventToRead at 5, Stop and the progress bar are
// on while Read and the two entry fields are off; at 0 it is the reverse, except that Read also
// needs polling.
const TPageControlRule EventReadRules[] = {
    {"TFrameQBV_EventLog", "ButtonRead", vrPollingNoEventRead},
    {"TFrameQBV_EventLog", "ButtonStop", vrEventReading},
    {"TFrameQBV_EventLog", "ComboDataCount EditStartRecord", vrNoEventRead},
    {"TFrameQBV_EventLog", "ProgressBar1", vrEventReading, Shown},
};

// Works like the event table, but on the WaveformReading flag instead of a count, and without
// entry fields to lock during the read.
const TPageControlRule WaveformReadRules[] = {
    {"TFrameQBV_Waveform", "ButtonReadWave", vrPollingNoWaveformReading},
    {"TFrameQBV_Waveform", "ButtonStop", vrWaveformReading},
    {"TFrameQBV_Waveform", "ProgressBar1", vrWaveformReading, Shown},
};

// Both flags get the same value but are separate keys, because ConnectionRules reads one for the
// address label and the other for its caption. These rows have to be applied before that table.
const TVarnikFlagRule ConnectionFlagRules[] = {
    {NetModulePage, "NetModuleMACLabelVisible", vrMACShown},
    {NetModulePage, "NetModuleMACTextVisible", vrMACShown},
};

// vrTcp and vrSerial have no case in VarnikControlRuleValue and are answered by LinkRuleValue; the
// two MAC rows only read stored flags.
const TPageControlRule ConnectionRules[] = {
    {GeneralPages, "ButtonChangePassword", vrTcp, Shown},
    {GeneralPages, "Label388 EditPassword", vrSerial, Shown},
    {NetModulePage, "LabelMACAddr", vrMACLabelFlag, Shown},
    {NetModulePage, "LabelMACAddrCaption", vrMACTextFlag, Shown},
};

// The SpeedM11 and SpeedM31 buttons also have a vrPolling row in LinkStateRules, so both module
// presence and polling bear on them. The names have to match those that TVarnikIOModulesPage
// composes.
const TPageControlRule IOModules1Rules[] = {
    {"TFrameQB_IOModules1",
     "LabelM11_RO1 LabelM11_RO2 SpeedM11_RO1 SpeedM11_RO2 LabelM11_DI1 LabelM11_DI2 LabelM11_DI3 "
     "LabelM11_DI4 LabelM11_DI5 LabelM11_DI6",
     vrIO11},
    {"TFrameQB_IOModules1",
     "LabelM21_DI1 LabelM21_DI2 LabelM21_DI3 LabelM21_DI4 LabelM21_AO1 LabelM21_AO2", vrIO21},
    {"TFrameQB_IOModules1",
     "LabelM31_RO1 LabelM31_RO2 SpeedM31_RO1 SpeedM31_RO2 LabelM31_DI1 LabelM31_DI2 LabelM31_DI3 "
     "LabelM31_DI4 LabelM31_AI1 LabelM31_AI2",
     vrIO31},
};

// The set 2 twin of IOModules1Rules: the names differ only in the second digit, so a control added
// to one table usually belongs in the other.
const TPageControlRule IOModules2Rules[] = {
    {"TFrameQB_IOModules2",
     "LabelM12_RO1 LabelM12_RO2 SpeedM12_RO1 SpeedM12_RO2 LabelM12_DI1 LabelM12_DI2 LabelM12_DI3 "
     "LabelM12_DI4 LabelM12_DI5 LabelM12_DI6",
     vrIO12},
    {"TFrameQB_IOModules2",
     "LabelM22_DI1 LabelM22_DI2 LabelM22_DI3 LabelM22_DI4 LabelM22_AO1 LabelM22_AO2", vrIO22},
    {"TFrameQB_IOModules2",
     "LabelM32_RO1 LabelM32_RO2 SpeedM32_RO1 SpeedM32_RO2 LabelM32_DI1 LabelM32_DI2 LabelM32_DI3 "
     "LabelM32_DI4 LabelM32_AI1 LabelM32_AI2",
     vrIO32},
};

// The page named is that of set 1, yet a module found in either set is enough to switch its type
// list on.
const TPageControlRule ModuleTypeRules[] = {
    {"TFrameQB_IOModules1Settings", "ComboIOM1_Type", vrIO11OrIO12},
    {"TFrameQB_IOModules1Settings", "ComboIOM3_Type", vrIO31OrIO32},
};

// The two phase angle panels have opposite wiring rules, so a change of wiring swaps one for the
// other.
const TPageControlRule WiringRules[] = {
    {"TFrameQB_PhaseAngle", "PanelPhaseAngleLN", vrLineToNeutral, Shown},
    {"TFrameQB_PhaseAngle", "PanelPhaseAngleLL", vrLineToLine, Shown},
    {"TFrameQB_Base",
     "LabelVa_float LabelVb_float LabelVc_float LabelVnavg_float LabelPa_float LabelPb_float "
     "LabelPc_float LabelQa_float LabelQb_float LabelQc_float LabelSa_float LabelSb_float "
     "LabelSc_float LabelPFa_float LabelPFb_float LabelPFc_float LabelIn_float",
     vrLineToNeutral},
};

#undef TARIFF_LABELS

// Module presence in the order of the rules vrIO11 .. vrIO32, which is that of ModulePresent.
bool Present(const TFormVarnikForm &Device, int Rule)
{
    // Rule has to be one of the six module rules: vrIO11 gives index 0, and a smaller number would
    // become a huge index through the cast to an unsigned type. The calls below pass only those
    // six.
    return Device.ModulePresent[std::size_t(Rule - vrIO11)];
}

}  // namespace

// The spans refer to the constant arrays above, which last as long as the program, so a caller may
// keep them.
std::span<const TVarnikFlagRule> VarnikLinkFlagRules() { return LinkFlagRules; }
std::span<const TPageControlRule> VarnikLinkStateRules() { return LinkStateRules; }
std::span<const TPageControlRule> VarnikEventReadRules() { return EventReadRules; }
std::span<const TPageControlRule> VarnikWaveformReadRules() { return WaveformReadRules; }
std::span<const TVarnikFlagRule> VarnikConnectionFlagRules() { return ConnectionFlagRules; }
std::span<const TPageControlRule> VarnikConnectionRules() { return ConnectionRules; }
std::span<const TPageControlRule> VarnikIOModules1Rules() { return IOModules1Rules; }
std::span<const TPageControlRule> VarnikIOModules2Rules() { return IOModules2Rules; }
std::span<const TPageControlRule> VarnikModuleTypeRules() { return ModuleTypeRules; }
std::span<const TPageControlRule> VarnikWiringRules() { return WiringRules; }

// Reads the device without changing it. Numbers such as vrPolling, vrTcp and vrLineToNeutral have
// no case here and are answered in the default branch.
bool VarnikControlRuleValue(const TFormVarnikForm &Device, bool Polling, int Rule)
{
    // Without a connection this is false, so vrMACShown is false as well and vrNet2Writable
    // depends on polling alone.
    const bool Tcp = Device.Connection && Device.Connection->IsTcp;
    const bool LineToLine = Device.LineToLineWiring;
    switch (Rule) {
    case vrPollingNotLL: return Polling && !LineToLine;
    case vrAlwaysOff: return false;
    case vrNetModuleWrites: return Device.Settings.Bool(u"NetModuleWriteEnabled");
    case vrNetModule2Writes: return Device.Settings.Bool(u"NetModule2WriteEnabled");
    // Only the pair of old firmware and TCP blocks writing: while polling, a meter with
    // FirmwareBelow210 set gives false over TCP and true over another link.
    case vrNet2Writable: return Polling && !(Device.FirmwareBelow210 && Tcp);
    case vrMACShown: return Tcp && Device.FirmwareAtLeast("2.01");
    case vrMACLabelFlag: return Device.Settings.Bool(u"NetModuleMACLabelVisible");
    case vrMACTextFlag: return Device.Settings.Bool(u"NetModuleMACTextVisible");
    case vrIO11: case vrIO12: case vrIO21: case vrIO22: case vrIO31: case vrIO32:
        return Present(Device, Rule);
    case vrIO11OrIO12: return Present(Device, vrIO11) || Present(Device, vrIO12);
    case vrIO31OrIO32: return Present(Device, vrIO31) || Present(Device, vrIO32);
    // This rule and the next split at zero, so exactly one of them holds; a negative count also
    // means that no read is running.
    case vrEventReading: return Device.EventToRead > 0;
    case vrNoEventRead: return Device.EventToRead <= 0;
    case vrPollingNoEventRead: return Polling && Device.EventToRead <= 0;
    case vrWaveformReading: return Device.WaveformReading;
    case vrPollingNoWaveformReading: return Polling && !Device.WaveformReading;
    default: return LinkRuleValue(Device, Polling, LineToLine, Rule);
    }
}

void ApplyVarnikFlagRules(const QWidget *Page, std::span<const TVarnikFlagRule> Rules,
                          TFormVarnikForm &Device, bool Polling)
{
    // Rows for other page classes are skipped, so their flags keep the values they had. A matching
    // row is written even when its value is false, which is how a flag gets cleared once its
    // condition ends.
    for (const TVarnikFlagRule &Row : Rules) {
        if (PageIsOfAnyClass(Page, Row.PageClasses))
            Device.Settings.SetBool(QString::fromLatin1(Row.Key),
                                    VarnikControlRuleValue(Device, Polling, Row.Rule));
    }
}
