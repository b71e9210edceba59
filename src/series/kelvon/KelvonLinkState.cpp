/*
 * Holds two rule tables that tie named page controls to the polling state and the connection type,
 * and applies a table to a page. ApplyKelvonRules hands the rows to ApplyPageControlRules with a
 * callback that works out a rule's value from the device and the polling flag.
 */
#include "series/kelvon/KelvonLinkState.h"

#include "comm/poller/frmPModbus.h"
#include "series/kelvon/frmKelvonForm.h"

namespace {

constexpr TControlProperty KelvonShown = TControlProperty::Visible;

const char *const KelvonGeneralPages = "TFrameQKA_GeneralSettings TFrameQKB_GeneralSettings";

// Controls are matched by name, several to a string with blanks between. The compiler joins
// adjacent literals, so a continued line must end in a blank: without it SpeedRO2 and LabelQ_imp
// would become one name.
const TPageControlRule KelvonLinkRules[] = {
    {"TFrameQKA_RTMetering", "LabelEp_total ButtonClearEnergy SpeedRO1 SpeedRO2", krPolling},
    {"TFrameQKB_RTMetering",
     "LabelE_imp LabelE_exp LabelE_total LabelE_net ButtonClearEnergy SpeedRO1 SpeedRO2 "
     "LabelQ_imp LabelQ_exp LabelQ_total LabelQ_net ButtonClearCharge SpeedClearDI1 "
     "SpeedClearDI2 ButtonClearMaxandMin",
     krPolling},
    {"TFrameQKB_DataLog", "ButtonClearDataLog", krPolling},
    {"TFrameQK_DeviceInfo", "ButtonClearRunTime ButtonResetLoadTime ButtonCaliClock", krPolling},
    {KelvonGeneralPages, "ButtonUpdate ButtonChangePassword", krPolling},
    {"TFrameQKB_DataLogSettings", "ButtonUpdate", krPolling},
};

const TPageControlRule KelvonConnectionRuleRows[] = {
    {KelvonGeneralPages, "ButtonChangePassword", krTcp, KelvonShown},
    {KelvonGeneralPages, "Label388 EditPassword", krSerial, KelvonShown},
};

}  // namespace

std::span<const TPageControlRule> KelvonLinkStateRules() { return KelvonLinkRules; }
std::span<const TPageControlRule> KelvonConnectionRules() { return KelvonConnectionRuleRows; }

bool KelvonControlRuleValue(const TFormKelvonForm &Device, bool Polling, int Rule)
{
    return LinkRuleValue(Device, Polling, false, Rule);
}

void ApplyKelvonRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                      const TFormKelvonForm &Device, bool Polling)
{
    ApplyPageControlRules(Page, Rules, [&Device, Polling](int Rule) {
        return KelvonControlRuleValue(Device, Polling, Rule);
    });
}
