#pragma once

#include "shell/pages/GeneralSettingsPage.h"

#include <span>

class TFormPyrelForm;
struct TFieldBinding;

// Settings > General of every Pyrel model: address and baud rate, wiring, the password (typed
// on a serial link, changed through "Change Password" on Modbus TCP), PT and CT ratios, the
// directions of the three currents and the backlight time.
class TFrameQH_BaseSettings : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_BaseSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetBaseSettingsClick();
    void ButtonChangePasswordClick();

    static std::span<const TFieldBinding> Bindings();

private:
    TFormPyrelForm *FForm;
};
