#pragma once

#include "shell/SettingsPage.h"

#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class TFormVarnikForm;
class TRadioGroup;

// What the three General settings pages of the Varnik view share: the controls of the General
// group of the settings image (password, PT and CT ratios, wiring, DO pulse constants,
// backlight, demand and the radio groups), the copy between them and the image, the password row
// by connection type, "Update Device" through the General writer and "Change Password". Each page
// class adds its communication controls and what its model and firmware change.
class TVarnikGeneralPage : public TSettingsPage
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

    // A group of the content panel at a cell of its grid.
    QGroupBox *AddGroup(const char *Name, const QString &Caption, int Row, int Column);
    // A row of a group's grid: a caption, the control, a unit (none for an empty one).
    QLineEdit *AddEdit(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                       const QString &Hint, const QString &Unit = QString());
    QComboBox *AddCombo(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                        const QStringList &Items, const QString &Unit = QString());
    // An edit with an up-down of Min..Max that wraps, holding Initial.
    QLineEdit *AddSpinEdit(QGroupBox *Group, int Row, const QString &Caption, const char *Name,
                           const char *UpDownName, int Min, int Max, const QString &Hint,
                           const QString &Unit = QString());
    TRadioGroup *AddRadioGroup(const char *Name, const QString &Caption, const QStringList &Items,
                               int Row, int Column, int Columns = 2, int ColumnSpan = 1);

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
    void ShowPasswordRow();

    TFormVarnikForm *FForm;
    TKind FKind;
    QGridLayout *FGroups = nullptr;   // the grid of Panel165
};
