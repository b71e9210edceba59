/*
 * Holds the tables that tell which controls of the Tesmo pages follow polling, the connection
 * type, the wiring and the network module's flags, and works out the value of their rules. A row
 * joins page classes, control names and a rule number, with Shown where visibility is what the
 * rule switches. ApplyTesmoRules hands a page and one table to ApplyPageControlRules and answers
 * its questions about a rule through a callback. That callback ends in TesmoControlRuleValue,
 * which decides the rules of this family and leaves the shared ones to LinkRuleValue.
 */
#include "series/tesmo/TesmoLinkState.h"

#include "comm/poller/frmPModbus.h"
#include "series/tesmo/frmTesmoForm.h"

#include <QByteArray>

#include <deque>
#include <vector>

namespace {

// Fourth member of a row; rows that leave it out take the default property of TPageControlRule.
constexpr TControlProperty Shown = TControlProperty::Visible;

// One row can name several page classes, separated by blanks like the control names.
const char *const GeneralPages =
    "TFrameQF_BaseSettings TFrameQC_BaseSettings TFrameQF3_BaseSettings TFrameQD_BaseSettings";
const char *const NetModulePage = "TFrameQFN_NetModuleSettings";
const char *const TariffButtons =
    "ButtonClearSharp ButtonClearPeak ButtonClearValley ButtonClearNormal ButtonClearTotal";

// Control names made at run time, kept for the program's life so that rule rows can point at
// them.
const char *Kept(const QByteArray &Names)
{
    // A deque leaves its elements where they are when one is added at the end, so pointers handed
    // out earlier stay valid. Nothing may change or remove an entry. Each call adds one, so this
    // is for tables that are built once, not for repeated calls.
    static std::deque<QByteArray> Keep;
    // Drops the trailing blank that Joined and the loops below leave behind.
    Keep.push_back(Names.trimmed());
    return Keep.back().constData();
}

// Every head joined with every tail, separated by blanks.
QByteArray Joined(std::initializer_list<const char *> Heads, std::initializer_list<const char *> Tails)
{
    // The heads "LabelEpa_" and "LabelEpb_" with the tails "imp" and "exp" give "LabelEpa_imp
    // LabelEpa_exp LabelEpb_imp LabelEpb_exp ". The blank after the last name lets a caller append
    // more names directly.
    QByteArray Names;
    for (const char *Head : Heads)
        for (const char *Tail : Tails)
            Names += QByteArray(Head) + Tail + ' ';
    return Names;
}

// The 24 total energies of the Real-Time energy page, with LabelEs.
const char *RTEnergyTotals()
{
    return Kept(Joined({"LabelEp_", "LabelEq_", "LabelEs_"},
                       {"imp", "exp", "total", "net", "q1", "q2", "q3", "q4"})
                + "LabelEs ButtonClearEnergy");
}

// Nine heads with two tails make 18 names, and the three apparent energies without a direction
// bring them to 21. They are apart from the totals because their rule also fails on line-to-line
// wiring.
const char *RTEnergyPhases()
{
    return Kept(Joined({"LabelEpa_", "LabelEpb_", "LabelEpc_", "LabelEqa_", "LabelEqb_",
                        "LabelEqc_", "LabelEsa_", "LabelEsb_", "LabelEsc_"},
                       {"imp", "exp"})
                + "LabelEsa LabelEsb LabelEsc");
}

// The 25 tariff labels of the energy-by-tariff pages below "3.01", with an ending.
const char *TariffLabels(const char *Ending)
{
    QByteArray Names;
    // Five tariffs with five heads. For "peak" and the ending "_last" the first name is
    // "LabelEp_pos_peak_last". The joined tail is a temporary that lives until the whole statement
    // ends, so its pointer is good while Joined reads it.
    for (const char *Tariff : {"sharp", "peak", "trough", "even", "total"})
        Names += Joined({"LabelEp_pos_", "LabelEp_neg_", "Eq_C_", "Eq_L_", "LabelEs_"},
                        {(QByteArray(Tariff) + Ending).constData()});
    return Kept(Names);
}

// The incremental table of the energy-by-tariff page from "3.01": a caption and five values
// per quantity.
const char *IncrementalTable()
{
    QByteArray Names;
    for (const char *Family : {"Ep_", "Eq_", "Es_"}) {
        for (const char *Quantity : {"imp", "exp", "total", "net", "q1", "q2", "q3", "q4"}) {
            // "Ep_" and "imp" give the stem "Ep_imp2", hence the caption "Label_Ep_imp2" and the
            // values "LabelEp_imp2_t1" to "LabelEp_imp2_total". Only the caption has an underscore
            // after "Label". In all 3 x 8 stems with 6 names each, 144 names.
            const QByteArray Stem = QByteArray(Family) + Quantity + '2';
            Names += "Label_" + Stem + ' ';
            for (const char *Tariff : {"_t1", "_t2", "_t3", "_t4", "_total"})
                Names += "Label" + Stem + Tariff + ' ';
        }
    }
    return Kept(Names);
}

const std::vector<TPageControlRule> &LinkStateRules()
{
    // Built on the first call and kept, so the name lists made by Kept are stored once however
    // often the table is asked for.
    static const std::vector<TPageControlRule> Rules = {
        {"TFrameQC_Base", "ButtonResetDemand", trPolling},
        {"TFrameQC_RTEnergy", RTEnergyTotals(), trPolling},
        {"TFrameQC_RTEnergy", RTEnergyPhases(), trPollingNotLL},
        {"TFrameQC_SumTimeEnergy", TariffLabels(""), trPolling},
        {"TFrameQC_SumTimeEnergy", TariffButtons, trPolling},
        {"TFrameQC_UltimoTimeEnergy", TariffLabels("_last"), trPolling},
        {"TFrameQF3_SumTimeEnergy", IncrementalTable(), trPolling},
        {"TFrameQF3_TouDemand", TariffButtons, trPolling},
        {"TFrameQF_EnergyTHD", "LabelEp_pos LabelEp_neg LabelEq_L LabelEq_C LabelEs ButtonClearEnergy",
         trPolling},
        {"TFrameQC_MaxMin", "ButtonClearMaxandMin", trPolling},
        {"TFrameQF3_Alarm", "ButtonClearLog", trPolling},
        {"TFrameQF3_PQEvent", "ButtonClearLog", trPolling},
        {"TFrameQC_DIDO", "ButtonClearDICounters", trPolling},
        {"TFrameQF_MeterInfo", "ButtonClearRunTime ButtonClearLoadRunTime ButtonCaliClock", trPolling},
        {"TFrameQC_MeterInfo", "ButtonClearRunTime ButtonResetLoadTime ButtonCaliClock", trPolling},
        {"TFrameQF3_MeterInfo",
         "ButtonClearTotalRunTime ButtonClearRunTime ButtonResetLoadTime ButtonCaliClock", trPolling},
        {"TFrameQF_BaseSettings", "ButtonSetBaseSettings ButtonChangePassword", trPolling},
        {"TFrameQC_BaseSettings TFrameQF3_BaseSettings TFrameQD_BaseSettings",
         "ButtonSetBaseSetting ButtonChangePassword", trPolling},
        {"TFrameQF_OutputSettings TFrameQC_OutputSettings TFrameQF3_OutputSettings",
         "ButtonSetOutputSettings", trPolling},
        {"TFrameQC_TOUSettings", "ButtonSetTOUSetting", trPolling},
        // Its button also needs the box ticked (the page itself enables the button by the box).
        {"TFrameQC_TOUSettings", "PanelResetInitiallization", trPolling},
        {"TFrameQC_TOUHolidaySettings", "ButtonSetTOUHolidaySetting", trPolling},
        {NetModulePage, "ButtonSetNetModuleSettings ButtonResetInitiallization", trPolling},
        {"TFrameQFN_NetModuleSettings2", "ButtonSetNetModuleSettings", trPolling},
    };
    return Rules;
}

const TPageControlRule ModuleDashRules[] = {
    {"TFrameQF_MeterInfo TFrameQC_MeterInfo",
     "LabelModuleType LabelMoHardVersion LabelMoSoftVersion LabelProfibusAddr", trPolling},
};

// The password button and the password field hang on opposite kinds of connection. The button also
// has rows in the link-state table, which govern it by polling, while these govern its visibility.
// The MAC rows read flags from the settings, so the flags must be up to date before the table is
// applied.
const TPageControlRule ConnectionRules[] = {
    {GeneralPages, "ButtonChangePassword", trTcp, Shown},
    {GeneralPages, "Label388 EditPassword", trSerial, Shown},
    {NetModulePage, "LabelMACAddr", trMACLabelFlag, Shown},
    {NetModulePage, "LabelMACAddrCaption", trMACTextFlag, Shown},
};

// A macro rather than a constant, since only string literals are joined by the compiler when they
// stand side by side. It has no blank at either end; the neighbouring literals must bring their
// own.
#define PER_PHASE_LABELS                                                                       \
    "LabelPa LabelPb LabelPc LabelQa LabelQb LabelQc LabelSa LabelSb LabelSc"

const TPageControlRule WiringRules[] = {
    {"TFrameQF_Base TFrameQC_Base",
     "LabelVa LabelVb LabelVc " PER_PHASE_LABELS " LabelPFa LabelPFb LabelPFc LabelIn",
     trLineToNeutral},
    {"TFrameQC_Base", "LabelVnavg", trLineToNeutral},
    {"TFrameQD_Base", PER_PHASE_LABELS, trLineToNeutral},
    {"TFrameQF3_PhaseAngle", "PanelPhaseAngleLN", trLineToNeutral, Shown},
    {"TFrameQF3_PhaseAngle", "PanelPhaseAngleLL", trLineToLine, Shown},
};

#undef PER_PHASE_LABELS

}  // namespace

// The span owns nothing; it views the static vector, which does not change once built.
std::span<const TPageControlRule> TesmoLinkStateRules() { return LinkStateRules(); }
std::span<const TPageControlRule> TesmoModuleDashRules() { return ModuleDashRules; }
std::span<const TPageControlRule> TesmoConnectionRules() { return ConnectionRules; }
std::span<const TPageControlRule> TesmoWiringRules() { return WiringRules; }

bool TesmoControlRuleValue(const TFormTesmoForm &Device, bool Polling, int Rule)
{
    // The family's rules are numbered from crFamily, so the shared ones fall through to the
    // default. With polling on and line-to-line wiring, trPolling is left to LinkRuleValue while
    // trPollingNotLL is false here. The MAC flags ignore Polling.
    switch (Rule) {
    case trPollingNotLL: return Polling && !Device.LLWiring;
    case trMACLabelFlag: return Device.Settings.Bool(u"MNet_ShowMACLabel");
    case trMACTextFlag: return Device.Settings.Bool(u"MNet_ShowMACValue");
    default: return LinkRuleValue(Device, Polling, Device.LLWiring, Rule);
    }
}

void ApplyTesmoRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                     const TFormTesmoForm &Device, bool Polling)
{
    // Device is captured by reference, so the callback must not be kept beyond this call.
    ApplyPageControlRules(Page, Rules, [&Device, Polling](int Rule) {
        return TesmoControlRuleValue(Device, Polling, Rule);
    });
}
