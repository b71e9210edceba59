#include "series/tesmo/TesmoGeneralPage.h"

#include "series/tesmo/frmQC_ChangePassword.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

using H = TFieldHold;

// Every control of the four classes that holds its field as it stands; a class that lacks a
// control passes its row over. List choices are the meter's codes (item indexes); the baud rates
// are the chosen texts.
const TFieldBinding GeneralBindings[] = {
    {"EditPassword", "Password", H::Text},
    {"EditDevAddr", "Address", H::Text},
    {"ComboDevBaud", "Baudrate", H::Text},
    {"ComboBaudrate", "Baudrate", H::Text},
    {"RadioGroupParity", "Parity", H::ItemIndex},
    {"ComboParity", "Parity", H::ItemIndex},
    {"EditDevAddr2", "Address2", H::Text},
    {"ComboBaudrate2", "Baudrate2", H::Text},
    {"ComboParity2", "Parity2", H::ItemIndex},
    {"ComboVWire", "VoltageWiring", H::ItemIndex},
    {"ComboIWire", "CurrentWiring", H::ItemIndex},
    {"EditPT1", "PT1", H::Text},
    {"EditPT2", "PT2", H::Text},
    {"EditCT1", "CT1", H::Text},
    {"EditCT2", "CT2", H::Text},
    {"EditCT41", "CT41", H::Text},
    {"EditCT42", "CT42", H::Text},
    {"RadioGroupIaDirection", "IaDirection", H::ItemIndex},
    {"RadioGroupIbDirection", "IbDirection", H::ItemIndex},
    {"RadioGroupIcDirection", "IcDirection", H::ItemIndex},
    {"RadioGroupINValueType", "INValueType", H::ItemIndex},
    {"RadioGroupEnergyType", "EnergyReadingType", H::ItemIndex},
    {"RadioGroupQMode", "PowerQCalculationMethod", H::ItemIndex},
    {"RadioGroupVARPF", "VARPF", H::ItemIndex},
    {"CheckDeviceRunTime", "SealsDeviceRunTime", H::Checked},
    {"CheckCommCh1", "SealsCommCh1", H::Checked},
    {"CheckDICounters", "SealsDICounters", H::Checked},
    {"CheckCommCh2", "SealsCommCh2", H::Checked},
    {"CheckClockandTOU", "SealsClockandTOU", H::Checked},
    {"EditLightTime", "BacklightTime", H::Text},
    {"EditDemandTime", "DemandWndInterval", H::Text},
    {"ComboDemandType", "DemandType", H::ItemIndex},
    {"EditDemandCycle", "DemandWndInterval", H::Text},
    {"EditDemandSubCycle", "DemandSubCycle", H::Text},
    {"CheckWiringCheck", "WiringCheckEnabled", H::Checked},
    {"EditWiringPF", "WiringCheckPF", H::Text},
    {"ComboWiringLoadType", "WiringCheckLoadType", H::ItemIndex},
    {"EditRatedU", "RatedU", H::Text},
    {"EditRatedI", "RatedI", H::Text},
    {"EditSAGLevel", "SAGLevel", H::Text},
    {"EditSAGHalfcycle", "SAGHalfcycle", H::Text},
    {"EditVFailLevel", "VFailLevel", H::Text},
    {"EditOverILevel", "OverILevel", H::Text},
};

}  // namespace

TTesmoGeneralPage::TTesmoGeneralPage(TFormDeviceUI *AView)
    : TGeneralSettingsPage(AView), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
}

QPushButton *TTesmoGeneralPage::AddUpdateButton(const char *ButtonName, int Row, int Column)
{
    FUpdate = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    FUpdate->setObjectName(QLatin1String(ButtonName));
    Groups()->addWidget(FUpdate, Row, Column, Qt::AlignRight);
    return FUpdate;
}

void TTesmoGeneralPage::FinishGeneralPage()
{
    FinishCreate({"Panel165"});
    LoadSettings();
    ShowPasswordRow();
    if (FUpdate)
        connect(FUpdate, &QPushButton::clicked, this, &TTesmoGeneralPage::ButtonSetBaseSettingClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonChangePassword")), &QPushButton::clicked,
            this, &TTesmoGeneralPage::ButtonChangePasswordClick);
}

bool TTesmoGeneralPage::HiddenByLayout(const char *Name) const
{
    const auto *Control = findChild<const QWidget *>(QLatin1String(Name));
    return Control && Control->isHidden();
}

void TTesmoGeneralPage::LoadSettings()
{
    if (!FForm)
        return;
    LoadFieldBindings(this, GeneralBindings, TSettingsImageFields(FForm->Settings));
    LoadClassSettings();
}

// What the controls hold now, read from the widgets themselves; hidden edits made valid first.
void TTesmoGeneralPage::StoreSettings()
{
    if (!FForm)
        return;
    NormaliseHiddenEdits();
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, GeneralBindings, Fields);
}

bool TTesmoGeneralPage::WriteSettings()
{
    return FForm->WriteGeneralSettings();
}

void TTesmoGeneralPage::ButtonSetBaseSettingClick()
{
    if (FForm)
        UpdateDevice([this] { return WriteSettings(); });
}

// The meter may be identified anew while the dialog is open, and a rebuilt view frees this page
// with the dialog: neither is touched once the dialog has gone.
void TTesmoGeneralPage::ButtonChangePasswordClick()
{
    if (FForm)
        ShowOwnedDialog(new TFormQC_ChangePassword(this, FForm));
}
