#include "series/tesmo/TesmoGeneralPage.h"

#include "series/tesmo/frmQC_ChangePassword.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/SettingsImageFields.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

// The controls of every class; a class that lacks a control passes its row over. List choices
// are the meter's codes (item indexes); the baud rates are the chosen texts. The classes from
// "3.01" show the second port here.
std::span<const TFieldBinding> GeneralBindings()
{
    static const QVector<TFieldBinding> Bindings = [] {
        QVector<TFieldBinding> List =
            SettingsKeyRows::Bindings(TesmoCodings(), TesmoGeneralRows(), {TTesmoGroup::General});
        List.push_back({"ComboBaudrate2", "Baudrate2", TFieldHold::Text});
        List.push_back({"ComboParity2", "Parity2", TFieldHold::ItemIndex});
        return List;
    }();
    return Bindings;
}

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
    LoadFieldBindings(this, GeneralBindings(), TSettingsImageFields(FForm->Settings));
    LoadClassSettings();
}

// What the controls hold now, read from the widgets themselves; hidden edits made valid first.
void TTesmoGeneralPage::StoreSettings()
{
    if (!FForm)
        return;
    NormaliseHiddenEdits();
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, GeneralBindings(), Fields);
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
