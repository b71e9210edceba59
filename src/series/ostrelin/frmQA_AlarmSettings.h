#pragma once

#include "shell/pages/ImageSettingsPage.h"

#include <span>

class QComboBox;
class TFormOstrelinForm;

// "Alarm" of an "Ostrelin S": nine alarm rules (enable, alarm item, "<" or ">", setpoint, and
// the digital outputs it drives) and the alarm delay, one of 256 steps of 300 ms.
class TFrameQA_AlarmSettings : public TImageSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQA_AlarmSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetAlarmSettingsClick();

    // The rules' controls and their fields, rule by rule.
    static std::span<const TFieldBinding> Bindings();
    // "0", "300", ... "76500".
    static QStringList AlarmDelayItems();
    // The item the delay list's text selects; -1 when it selects none (a typed value).
    static int AlarmDelayIndex(const QComboBox *Combo);

private:
    TFormOstrelinForm *FForm;
};
