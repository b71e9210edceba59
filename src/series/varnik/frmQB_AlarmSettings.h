#pragma once

#include "series/varnik/VarnikSettingsFields.h"
#include "series/varnik/VarnikSettingsPage.h"

// Settings > Power Meter > Alarm: the alarm switch, backlight flashing, and 16 rules, each an
// item watched against a setpoint with a condition and a delay, driving the DO outputs and one
// module relay; neighbouring rules joined by the AND boxes. The item lists hold the items the
// meter's firmware knows.
class TFrameQB_AlarmSettings : public TVarnikSettingsPage
{
    Q_OBJECT
public:
    static constexpr int RuleCount = VarnikAlarmRuleCount;

    explicit TFrameQB_AlarmSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetAlarmSettingsClick();
    // The item-change rule of rule 1..16: "Reverse Phase Sequence" (51) hides the condition
    // and the setpoint and, when Picked by the user, sets them to "  >" and "0"; a digital input
    // (52..79) disables the condition and, when Picked, fixes it to "  ="; any other item leaves
    // both free. A rule loaded from the meter keeps the meter's values.
    void ComboAlarmVarChange(int Rule, bool Picked = true);

private:
    void BuildHeadings(QGridLayout *Grid);
    void BuildRule(QGridLayout *Grid, int Rule, const QStringList &Items);

    bool FLoading = false;   // LoadSettings is filling the lists
};
