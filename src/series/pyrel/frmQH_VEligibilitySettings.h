#pragma once

#include "shell/pages/ImageSettingsPage.h"

#include <QStringList>

#include <span>

class TFormPyrelForm;

// Settings > Voltage Eligibility Ratio: the high and low limits of the three voltages, and how
// the eligibility registers are reset and frozen (at once, or at an assigned date and time).
// "Update Device" writes the group; the two commands reset or freeze at once, whatever mode the
// page shows, and read the group back.
class TFrameQH_VEligibilitySettings : public TImageSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_VEligibilitySettings(TFormDeviceUI *AView);

    // A date of 0 (never read nor imported) becomes 2000-01-01 in the image before it is shown.
    void LoadSettings() override;
    // The controls into the image; a date of 0 becomes 2000-01-01.
    void StoreSettings() override;

    void ButtonSetVEligibilitySettingsClick();
    void ButtonVEligibilityClearClick();
    void ButtonVEligibilityFreezeClick();

    // The six limit edits and their fields.
    static std::span<const TFieldBinding> Bindings();
    // The reset and the freeze: mode 0 ("At Once") with its start flag, then the read-back of
    // the group.
    static QStringList ClearRequests();
    static QStringList FreezeRequests();

private:
    TFormPyrelForm *FForm;
};
