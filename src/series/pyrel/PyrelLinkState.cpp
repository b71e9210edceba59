/*
 * Holds the rules that tie controls on the device pages to the state of the link and to the
 * wiring, and evaluates them. Each table row names a page, a space-separated list of its controls,
 * a rule and, in some rows, the property it drives. ApplyPyrelRules passes a table to the shared
 * routine along with a callback into PyrelControlRuleValue, which settles the two rules about
 * pending reads itself and leaves the others to LinkRuleValue.
 */
#include "series/pyrel/PyrelLinkState.h"

#include "series/pyrel/frmPyrelForm.h"

namespace {

// Joins adjacent string literals into one list of 25 names, five quantities for each of five
// tariffs, so P has to be a literal too. "LabelMT_" gives "LabelMT_Ep_pos_spike" first. The space
// that ends each piece keeps neighbouring names apart.
#define PYREL_MT_TOTALS(P)                                                                     \
    P "Ep_pos_spike " P "Ep_neg_spike " P "Eq_L_spike " P "Eq_C_spike " P "Es_spike "          \
    P "Ep_pos_peak " P "Ep_neg_peak " P "Eq_L_peak " P "Eq_C_peak " P "Es_peak "               \
    P "Ep_pos_valley " P "Ep_neg_valley " P "Eq_L_valley " P "Eq_C_valley " P "Es_valley "     \
    P "Ep_pos_usual " P "Ep_neg_usual " P "Eq_L_usual " P "Eq_C_usual " P "Es_usual "          \
    P "Ep_pos_total " P "Ep_neg_total " P "Eq_L_total " P "Eq_C_total " P "Es_total"
// Four names for one phase and one tariff: "LabelMT_", "A" and "peak" start with
// "LabelMT_EpA_pos_peak". The trailing space matters, since PYREL_PHASE puts four of these lists
// end to end, 16 names in all.
#define PYREL_PHASE_TARIFF(P, X, T)                                                            \
    P "Ep" X "_pos_" T " " P "Ep" X "_neg_" T " " P "Eq" X "_L_" T " " P "Eq" X "_C_" T " "
#define PYREL_PHASE(P, X)                                                                      \
    PYREL_PHASE_TARIFF(P, X, "spike") PYREL_PHASE_TARIFF(P, X, "peak")                         \
    PYREL_PHASE_TARIFF(P, X, "valley") PYREL_PHASE_TARIFF(P, X, "usual")

// A control may stand in several rows when they drive different properties: ButtonChangePassword
// follows polling in one row and has its visibility set by the crTcp row. Rows without a property
// use the default of TPageControlRule. ButtonReadWave and ButtonRecCurWave are on the same page
// but need separate rows, as their rules differ.
const TPageControlRule PyrelLinkStateRuleTable[] = {
    {"TFrameQH_DIDO", "SpeedDO1 SpeedDO2", prPolling},
    {"TFrameQH_Demand", "ButtonClearDemandMemory ButtonClearDemandPeak ButtonSyncDemand", prPolling},
    {"TFrameQH_RTEnergy",
     "LabelEp_pos LabelEp_neg LabelEq_L LabelEq_C LabelEp_total LabelEp_net LabelEq_total "
     "LabelEq_net LabelEs",
     prPolling},
    {"TFrameQH_MaxMin", "ButtonClearMaxMin", prPolling},
    {"TFrameQH_Wave", "ButtonReadWave", prPollingNoWaveReads},
    {"TFrameQH_Wave", "ButtonRecCurWave", prPolling},
    {"TFrameQH_Trend", "ButtonReadTrend", prPollingNoTrendReads},
    {"TFrameQH_SystemStatus",
     "ButtonClearSOEFlag ButtonClearAlarmFlag ButtonClearWaveFlag ButtonTimeRecStat "
     "ButtonDevRunTimeClear",
     prPolling},
    {"TFrameQH_MeterInfo", "ButtonCaliClock", prPolling},
    {"TFrameQH_BaseSettings", "ButtonSetBaseSettings ButtonChangePassword", prPolling},
    {"TFrameQH_OutputSettings", "ButtonSetOutputSettings", prPolling},
    {"TFrameQH_DemandSettings", "ButtonSetDemandSettings", prPolling},
    {"TFrameQH_EnergySettings",
     "ButtonEnergyFreeze ButtonRTEnergyClear ButtonTimeEnergyZoneSettingsDefault "
     "ButtonTimeEnergyClear ButtonSetEnergySettings",
     prPolling},
    {"TFrameQH_TimeEnergyZone", "ButtonSetTimeEnergyZone", prPolling},
    {"TFrameQH_AlarmSettings", "ButtonSetAlarmSettings", prPolling},
    {"TFrameQH_VEligibilitySettings",
     "ButtonVEligibilityClear ButtonVEligibilityFreeze ButtonSetVEligibilitySettings", prPolling},
    {"TFrameQH_OtherSettings", "ButtonSetOtherSettings", prPolling},
    {"TFrameQH_MonthTimeEnergy", PYREL_MT_TOTALS("LabelMT_"), prPolling},
    {"TFrameQH_SumTimeEnergy", PYREL_MT_TOTALS("LabelST_"), prPolling},
    {"TFrameQH_MonthTimeEnergy_A", PYREL_PHASE("LabelMT_", "A"), prPolling},
    {"TFrameQH_MonthTimeEnergy_B", PYREL_PHASE("LabelMT_", "B"), prPolling},
    {"TFrameQH_MonthTimeEnergy_C", PYREL_PHASE("LabelMT_", "C"), prPolling},
    {"TFrameQH_SumTimeEnergy_A", PYREL_PHASE("LabelST_", "A"), prPolling},
    {"TFrameQH_SumTimeEnergy_B", PYREL_PHASE("LabelST_", "B"), prPolling},
    {"TFrameQH_SumTimeEnergy_C", PYREL_PHASE("LabelST_", "C"), prPolling},
    // The meter's password: changed by the dialog over Modbus TCP, typed on the page otherwise.
    {"TFrameQH_BaseSettings", "ButtonChangePassword", crTcp, TControlProperty::Visible},
    {"TFrameQH_BaseSettings", "Label388 EditPassword", crNotTcp, TControlProperty::Visible},
};

#undef PYREL_MT_TOTALS
#undef PYREL_PHASE_TARIFF
#undef PYREL_PHASE

// The two panel rows switch visibility, while the row of per-phase labels names no property and so
// acts on the default one.
const TPageControlRule PyrelWiringRuleTable[] = {
    {"TFrameQH_PhaseAngle", "PanelPhaseAngleLN", prLineToNeutral, TControlProperty::Visible},
    {"TFrameQH_PhaseAngle", "PanelPhaseAngleLL", prLineToLine, TControlProperty::Visible},
    {"TFrameQH_Base",
     "LabelVa_float LabelVb_float LabelVc_float LabelVnavg_float LabelPa_float LabelPb_float "
     "LabelPc_float LabelQa_float LabelQb_float LabelQc_float LabelSa_float LabelSb_float "
     "LabelSc_float LabelPFa_float LabelPFb_float LabelPFc_float LabelIn_float",
     prLineToNeutral},
};

}  // namespace

// The span is a view of a static table, so it stays valid while the program runs and copies no
// rows.
std::span<const TPageControlRule> PyrelLinkStateRules()
{
    return PyrelLinkStateRuleTable;
}

std::span<const TPageControlRule> PyrelWiringRules()
{
    return PyrelWiringRuleTable;
}

// The value is worked out from the counts as they are at the call: with polling on and two
// waveform reads pending, prPollingNoWaveReads is false, and it is true once the count is 0.
// Nothing here watches the counts, so the caller has to apply the rules again after a change.
bool PyrelControlRuleValue(const TFormPyrelForm &Device, bool Polling, bool LineToLine, int Rule)
{
    switch (Rule) {
    case prPollingNoWaveReads:
        return Polling && Device.WaveformReadsPending == 0;
    case prPollingNoTrendReads:
        return Polling && Device.TrendReadsPending == 0;
    default:
        return LinkRuleValue(Device, Polling, LineToLine, Rule);
    }
}

void ApplyPyrelRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                     const TFormPyrelForm &Device, bool Polling, bool LineToLine)
{
    // The callback captures the arguments by reference, so it must not be used after this function
    // returns.
    ApplyPageControlRules(Page, Rules, [&](int Rule) {
        return PyrelControlRuleValue(Device, Polling, LineToLine, Rule);
    });
}
