#pragma once

#include "shell/pages/GeneralSettingsPage.h"

#include <QStringList>

class QComboBox;
class TFormVarnikForm;

// What the three General settings pages of the Varnik view share: the controls of the General
// group of the settings image (password, PT and CT ratios, wiring, DO pulse constants,
// backlight, demand and the radio groups), the copy between them and the image, the password row
// by connection type, "Update Device" through the General writer and "Change Password". Each page
// class adds its communication controls and what its model and firmware change.
class TVarnikGeneralPage : public TGeneralSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetBaseSettingsClick();
    // The change-password dialog, shown modally with the page as owner and released afterwards.
    void ButtonChangePasswordClick();

protected:
    enum class TKind { QB, QBG, QBN };
    TVarnikGeneralPage(TFormDeviceUI *AView, TKind AKind);

    TFormVarnikForm *Form() const { return FForm; }
    TKind Kind() const { return FKind; }

    // The communication group of the QB and QBG pages (the parity groups on QBG).
    void BuildSerialCommunication(bool WithParities);

    // The end of a page class's constructor: the page's text size and width, LoadSettings, the
    // password row by connection type, the buttons' handlers.
    void FinishGeneralPage();

    // The wiring lists: the item a wiring value shows and the value an item stores (the item
    // index, unless the class maps them otherwise).
    virtual int VoltageItemOf(int Wiring) const { return Wiring; }
    virtual int VoltageWiringOf(int Item) const { return Item; }
    virtual int CurrentItemOf(int Wiring) const { return Wiring; }
    virtual int CurrentWiringOf(int Item) const { return Item; }
    // What a class loads and stores beyond the common table.
    virtual void LoadClassSettings() {}
    virtual void StoreClassSettings() {}

    QComboBox *ComboVWire = nullptr;
    QComboBox *ComboIWire = nullptr;

private:
    void BuildCommonGroups();
    void BuildRadioGroups();

    TFormVarnikForm *FForm;
    TKind FKind;
};
