/*
 * Keeps three rule tables, for polling, connection type and wiring, that tie page controls to a
 * condition of the Ostrelin device. A caller picks a table and passes it with the page to
 * ApplyOstrelinRules, which has each rule evaluated by OstrelinControlRuleValue against the
 * device's present state. The result is not stored, so a table has to be applied again after its
 * condition changes.
 */
#include "series/ostrelin/OstrelinLinkState.h"

#include "comm/poller/frmPModbus.h"
#include "series/ostrelin/frmOstrelinForm.h"

namespace {

// Rows that name this property show or hide their controls; rows without it use the default
// property of TPageControlRule.
constexpr TControlProperty OstrelinShown = TControlProperty::Visible;

const TPageControlRule OstrelinLinkRules[] = {
    {"TFrameQA_DIDO", "SpeedDO1 SpeedDO2", orPolling},
    {"TFrameQA_RTEnergy",
     "LabelEp_imp LabelEp_exp LabelEq_imp LabelEq_exp LabelEp_total LabelEp_net LabelEq_total "
     "LabelEq_net ButtonClearEnergy",
     orPolling},
    {"TFrameQA_MaxMin", "ButtonClearMaxMin", orPolling},
    {"TFrameQA_MeterInfo", "ButtonCaliClock", orPolling},
    {"TFrameQA_BaseSettings", "ButtonSetBaseSettings ButtonChangePassword", orPolling},
    {"TFrameQA_AlarmSettings", "ButtonSetAlarmSettings", orPolling},
};

// The two rows complement each other: TCP shows the change button, a serial line the password
// label and edit field.
const TPageControlRule OstrelinConnectionRuleRows[] = {
    {"TFrameQA_BaseSettings", "ButtonChangePassword", orTcp, OstrelinShown},
    {"TFrameQA_BaseSettings", "Label388 EditPassword", orSerial, OstrelinShown},
};

// Only values that need a neutral are listed for the metering page; line-to-line voltages, phase
// currents and totals are left alone. The two angle panels have opposite rules, so one replaces
// the other.
const TPageControlRule OstrelinWiringRuleRows[] = {
    {"TFrameQA_Base",
     "LabelVa LabelVb LabelVc LabelVnavg LabelPa LabelPb LabelPc LabelQa LabelQb LabelQc LabelSa "
     "LabelSb LabelSc LabelPFa LabelPFb LabelPFc LabelIn",
     orLineToNeutral},
    {"TFrameQA_PhaseAngle", "PanelPhaseAngleLN", orLineToNeutral, OstrelinShown},
    {"TFrameQA_PhaseAngle", "PanelPhaseAngleLL", orLineToLine, OstrelinShown},
};

}  // namespace

std::span<const TPageControlRule> OstrelinLinkStateRules() { return OstrelinLinkRules; }
std::span<const TPageControlRule> OstrelinConnectionRules() { return OstrelinConnectionRuleRows; }
std::span<const TPageControlRule> OstrelinWiringRules() { return OstrelinWiringRuleRows; }

bool OstrelinControlRuleValue(const TFormOstrelinForm &Device, bool Polling, int Rule)
{
    // The wiring comes from the device's LineToLineWiring, so the device must hold the new setting
    // before the wiring table is applied.
    return LinkRuleValue(Device, Polling, Device.LineToLineWiring, Rule);
}

void ApplyOstrelinRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                        const TFormOstrelinForm &Device, bool Polling)
{
    // Polling is passed in by the caller and captured by value, while Device is captured by
    // reference and must stay alive during the call.
    ApplyPageControlRules(Page, Rules, [&Device, Polling](int Rule) {
        return OstrelinControlRuleValue(Device, Polling, Rule);
    });
}
