#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <QList>
#include <QStringList>

#include <span>

// Settings > Alarm of the Pyrel B, C and D: the alarm and backlight-flashing switches, sixteen
// rules (quantity, comparison, setpoint, delay, the outputs they drive, a waveform capture), the
// AND joining of rule pairs and the waveform capture the digital inputs trigger. A Pyrel B
// captures no waveforms: those controls are hidden, yet their fields still go both ways.
class TFrameQH_AlarmSettings : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_AlarmSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetAlarmSettingsClick();

    // The 174 controls and their fields in the image's order.
    static std::span<const TFieldBinding> Bindings();
    // The 247 quantities as the rule lists show them: the name, and the unit in parentheses after
    // a blank where the quantity has one.
    static QStringList QuantityItems();

private:
    void AddRuleGrid(QGridLayout *Grid);
    QList<QWidget *> AddWaveColumn(QGridLayout *Grid);
    void AddInputTriggers();
};
