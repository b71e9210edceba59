#pragma once

#include "shell/pages/GeneralSettingsPage.h"
#include "shell/settingsfile/SettingsBindings.h"

#include <span>

class QPushButton;
class TFormKelvonForm;

// What the General settings pages of both Kelvon lines share: the copy of the controls to and
// from the settings image by the line's binding table, the relay mode groups, the password row
// by connection type, "Update Device" through the line's writer and "Change Password".
class TKelvonGeneralPage : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonUpdateClick();
    // The change-password dialog, shown modally with the page as owner and released afterwards.
    void ButtonChangePasswordClick();

protected:
    explicit TKelvonGeneralPage(TFormDeviceUI *AView);

    TFormKelvonForm *Form() const { return FForm; }

    // "RO1 Output Mode" (Relay 1 or 2): "Latch", "Momentary", "Alarm" and "On Time" in ms.
    void AddRelayModeGroup(int Relay, int Row, int Column, const QString &Hint);
    // "Update Device" at a cell of the content panel's grid.
    void AddUpdateButton(int Row, int Column);
    // The end of a line's constructor: the bottom panel, the text size and width, LoadSettings,
    // the password row by connection type, the buttons' handlers.
    void FinishGeneralPage();

    virtual std::span<const TFieldBinding> Bindings() const = 0;
    // The line's General writer; false when it refused the page.
    virtual bool WriteSettings() = 0;

private:
    TFormKelvonForm *FForm;
};
