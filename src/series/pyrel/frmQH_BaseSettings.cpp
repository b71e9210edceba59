/*
 * Builds the general settings page as a grid of groups and moves its fields to and from the
 * settings image held by the device form. The constructor creates the controls, loads them, and
 * connects the two buttons last. LoadSettings and StoreSettings use the same bindings in opposite
 * directions. The update button starts the form's general write, while the password button opens a
 * separate dialog. Everything that touches the device depends on FForm, which may be null.
 */
#include "series/pyrel/frmQH_BaseSettings.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/PyrelSettingsFields.h"
#include "series/pyrel/PyrelSettingsPage.h"
#include "series/pyrel/frmPyrelForm.h"
#include "series/pyrel/frmQHChangePassword.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsBindings.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

const QStringList PyrelDirectionItems = {QStringLiteral("Positive"), QStringLiteral("Negative")};

}  // namespace

// The cast gives null when the device is not a TFormPyrelForm. The page can still be built then:
// loading, storing and both button handlers test FForm and do nothing without it.
TFrameQH_BaseSettings::TFrameQH_BaseSettings(TFormDeviceUI *AView)
    : TGeneralSettingsPage(AView), FForm(qobject_cast<TFormPyrelForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQH_BaseSettings"));
    QGroupBox *Port = AddGroup("GroupCommunication", QStringLiteral("Communication"), 0, 0);
    // The limits 1 and 247 bound the individual device addresses of Modbus.
    AddSpinEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", "UpDownDevAddr", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud",
             {"600", "1200", "2400", "4800", "9600", "19200", "38400"}, QStringLiteral("bps"));
    QGroupBox *Wiring = AddGroup("GroupWiring", QStringLiteral("Wiring"), 0, 1);
    AddCombo(Wiring, 0, QStringLiteral("Voltage"), "ComboVWire", {"3LN", "2LN", "2LL"});
    AddCombo(Wiring, 1, QStringLiteral("Current"), "ComboIWire", {"3CT", "1CT", "2CT"});
    AddSecurityGroup(0, 2, QStringLiteral("Range: 0~9999"));
    QGroupBox *Ratios = AddGroup("GroupRatios", QStringLiteral("PT and CT Ratios"), 1, 0);
    AddEdit(Ratios, 0, QStringLiteral("PT1"), "EditPT1", QStringLiteral("Range: 50.0~500000.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 1, QStringLiteral("PT2"), "EditPT2", QStringLiteral("Range: 50.0~400.0"),
            QStringLiteral("V"));
    AddEdit(Ratios, 2, QStringLiteral("CT1"), "EditCT1", QStringLiteral("Range: 1~10000 or 5~50000"),
            QStringLiteral("A"));
    AddRadioGroup("RadioGroupIaDirection", QStringLiteral("I A Direction"), PyrelDirectionItems, 1, 1);
    AddRadioGroup("RadioGroupIbDirection", QStringLiteral("I B Direction"), PyrelDirectionItems, 1, 2);
    AddRadioGroup("RadioGroupIcDirection", QStringLiteral("I C Direction"), PyrelDirectionItems, 2, 1);
    QGroupBox *Other = AddGroup("GroupOther", QStringLiteral("Other"), 2, 0);
    AddSpinEdit(Other, 0, QStringLiteral("Turn On the Backlight"), "EditLightTime", "UpDownLightTime",
                0, 120, QStringLiteral("Range: 0~120"), QStringLiteral("min"));
    // Goes into row 2, column 2, the one cell of the three by three grid that no group takes.
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetBaseSettings"));
    Groups()->addWidget(Update, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel165"});
    // Needs the controls created above. Although the method is virtual, a call from the
    // constructor runs this class's version, even if a class derived from it overrides it.
    LoadSettings();
    ShowPasswordRow();
    connect(Update, &QPushButton::clicked, this, &TFrameQH_BaseSettings::ButtonSetBaseSettingsClick);
    // Looked up by name because the button is not created in this constructor itself; it has to
    // exist by this point for the connection to be made.
    connect(findChild<QPushButton *>(QStringLiteral("ButtonChangePassword")), &QPushButton::clicked,
            this, &TFrameQH_BaseSettings::ButtonChangePasswordClick);
}

std::span<const TFieldBinding> TFrameQH_BaseSettings::Bindings()
{
    return PyrelGroupBindings(TPyrelGroup::General);
}

// Fills the controls from the form's settings image; without a form they keep the state they were
// built with.
void TFrameQH_BaseSettings::LoadSettings()
{
    if (FForm)
        LoadFieldBindings(this, Bindings(), TSettingsImageFields(FForm->Settings));
}

void TFrameQH_BaseSettings::StoreSettings()
{
    if (!FForm)
        return;
    // The store passes a named accessor, where the load can do with a temporary one. Both are
    // built on the same FForm->Settings.
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, Bindings(), Fields);
}

// The lambda captures a copy of the form pointer and not the page, so the write it performs uses
// no member of this page.
void TFrameQH_BaseSettings::ButtonSetBaseSettingsClick()
{
    if (TFormPyrelForm *Form = FForm)
        UpdateDevice([Form] { return Form->WriteGeneralSettings(); });
}

// The meter's password is changed without the password gate: the dialog asks for the old one.
void TFrameQH_BaseSettings::ButtonChangePasswordClick()
{
    if (FForm)
        ShowOwnedDialog(new TFormQHChangePassword(this, FForm));
}
