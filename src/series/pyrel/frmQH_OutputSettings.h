#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <span>

// Settings > Digital I/O of every Pyrel model: what the digital outputs do (energy pulses or
// alarms) with their pulse width and constant, and what the relays do with their output modes.
class TFrameQH_OutputSettings : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_OutputSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetOutputSettingsClick();

    static std::span<const TFieldBinding> Bindings();
    static std::span<const TPyrelRadioPair> RadioPairs();

private:
    void AddRelayGroup(QGridLayout *Grid, int Relay, int Row, int Column);
};
