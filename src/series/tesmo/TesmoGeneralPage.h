#pragma once

#include "shell/pages/GeneralSettingsPage.h"

class QPushButton;
class TFormTesmoForm;

// What the four General settings pages of the Tesmo view share: the copy of every control to
// and from the General group of the settings image (and the second port's baud rate and parity
// of the Digital I/O group), the password row by connection type, "Update Device" through the
// General writer and "Change Password". Each page class builds its groups and adds what its model
// and firmware change.
class TTesmoGeneralPage : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    // "Update Device": the password gate, the question, StoreSettings, then the page's writer.
    void ButtonSetBaseSettingClick();
    // The change-password dialog, shown modally with the page as owner and released afterwards.
    void ButtonChangePasswordClick();

protected:
    explicit TTesmoGeneralPage(TFormDeviceUI *AView);

    TFormTesmoForm *Form() const { return FForm; }

    // "Update Device" named ButtonName at a cell of the content panel's grid.
    QPushButton *AddUpdateButton(const char *ButtonName, int Row, int Column);

    // The end of a page class's constructor: the page's text size and width, LoadSettings, the
    // password row by connection type, the buttons' handlers.
    void FinishGeneralPage();

    // Whether a control of the page was hidden by the page's layout for its model and firmware.
    bool HiddenByLayout(const char *Name) const;

    // What a class shows after the common load (the CT displays), and the texts of its hidden
    // edits made valid for the writer before the store.
    virtual void LoadClassSettings() {}
    virtual void NormaliseHiddenEdits() {}
    // The writer of the General group for the page's model; false when it refused the page.
    virtual bool WriteSettings();

private:
    TFormTesmoForm *FForm;
    QPushButton *FUpdate = nullptr;
};
