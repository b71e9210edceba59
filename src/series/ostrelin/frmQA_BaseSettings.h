#pragma once

#include "shell/pages/GeneralSettingsPage.h"

#include <span>

class TFormOstrelinForm;
struct TFieldBinding;

// "General" of the classic meters: password (serial links) or "Change Password" (Modbus TCP),
// address and baud rate, wiring, PT and CT ratios, backlight, demand window (an "Ostrelin S"
// only), the digital outputs' type and energy pulses, and the two relays' output modes.
class TFrameQA_BaseSettings : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQA_BaseSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetBaseSettingsClick();
    void ButtonChangePasswordClick();

    // The controls copied as they stand (the relay modes are radio pairs of their own).
    static std::span<const TFieldBinding> Bindings();

private:
    void AddRelayGroup(int Relay, int Row, int Column);

    TFormOstrelinForm *FForm;
};
