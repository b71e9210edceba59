/*
 * Builds the controls common to both lines' General settings pages and copies them to and from the
 * device's settings image. A line's constructor adds its groups and buttons, then calls
 * FinishGeneralPage, which loads the image and connects the buttons. Plain fields move through the
 * line's Bindings(), relay modes through radio buttons found by object name. FForm is null when
 * the device is not a TFormKelvonForm; loading, storing and both button handlers then do nothing.
 */
#include "series/kelvon/KelvonGeneralPage.h"

#include "series/kelvon/frmKelvon.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/kelvon/frmQK_ChangePassword.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/controls/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char *const KelvonRelayModeCaptions[] = {"Latch", "Momentary", "Alarm"};

}  // namespace

TKelvonGeneralPage::TKelvonGeneralPage(TFormDeviceUI *AView)
    : TGeneralSettingsPage(AView), FForm(qobject_cast<TFormKelvonForm *>(Device()))
{
}

void TKelvonGeneralPage::AddRelayModeGroup(int Relay, int Row, int Column, const QString &Hint)
{
    const QByteArray Name = "GroupRO" + QByteArray::number(Relay) + "Output";
    QGroupBox *Group = AddGroup(Name.constData(), QStringLiteral("RO%1 Output Mode").arg(Relay), Row, Column);
    QGridLayout *Grid = PageLayout::GridOf(Group);
    // The radio buttons share Group as parent, so Qt keeps one choice per relay. Their names, such
    // as RadioButtonRO2Output1 for Momentary on relay 2, are what LoadSettings and StoreSettings
    // search for.
    for (int Mode = 0; Mode < 3; ++Mode) {
        auto *Radio = new QRadioButton(QLatin1String(KelvonRelayModeCaptions[Mode]), Group);
        Radio->setObjectName(QStringLiteral("RadioButtonRO%1Output%2").arg(Relay).arg(Mode));
        Grid->addWidget(Radio, 0, Mode);
    }
    const QByteArray Edit = "EditRO" + QByteArray::number(Relay) + "PulseWidth";
    SettingsLayout::AddEdit(Group, 1, QStringLiteral("On Time"), Edit.constData(), Hint, QStringLiteral("ms"));
}

void TKelvonGeneralPage::AddUpdateButton(int Row, int Column)
{
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonUpdate"));
    Groups()->addWidget(Update, Row, Column, Qt::AlignRight);
}

// Belongs at the end of the line's constructor, not in this class's own: LoadSettings calls
// Bindings(), which is pure virtual here, and both buttons must already exist for findChild to
// give connect a sender.
void TKelvonGeneralPage::FinishGeneralPage()
{
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel165"});
    LoadSettings();
    ShowPasswordRow();
    connect(findChild<QPushButton *>(QStringLiteral("ButtonUpdate")), &QPushButton::clicked, this,
            &TKelvonGeneralPage::ButtonUpdateClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonChangePassword")), &QPushButton::clicked,
            this, &TKelvonGeneralPage::ButtonChangePasswordClick);
}

void TKelvonGeneralPage::LoadSettings()
{
    if (!FForm)
        return;
    LoadFieldBindings(this, Bindings(), TSettingsImageFields(FForm->Settings));
    for (int Relay = 1; Relay <= 2; ++Relay) {
        auto Radio = [this, Relay](int Mode) {
            return findChild<QRadioButton *>(QStringLiteral("RadioButtonRO%1Output%2").arg(Relay).arg(Mode));
        };
        // Latch 0, Momentary 1, Alarm 2 and above, none for a negative mode.
        CheckRadioAt(FForm->Settings.Int(QStringLiteral("RO%1Output").arg(Relay)),
                     {Radio(0), Radio(1), Radio(2)});
    }
}

void TKelvonGeneralPage::StoreSettings()
{
    if (!FForm)
        return;
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, Bindings(), Fields);
    for (int Relay = 1; Relay <= 2; ++Relay) {
        auto Radio = [this, Relay](int Mode) {
            return findChild<const QRadioButton *>(QStringLiteral("RadioButtonRO%1Output%2").arg(Relay).arg(Mode));
        };
        const QString Key = QStringLiteral("RO%1Output").arg(Relay);
        // StoredChoice gets the mode already in the image as well as the checked index, because
        // LoadSettings shows each mode above 2 as Alarm and the index alone can't tell those modes
        // apart.
        FForm->Settings.SetInt(Key, TMeterTextHelpers::StoredChoice(
                                        FForm->Settings.Int(Key), 3,
                                        CheckedRadioAt({Radio(0), Radio(1), Radio(2)})));
    }
}

void TKelvonGeneralPage::ButtonUpdateClick()
{
    // The writer goes in as a callback, which leaves it to UpdateDevice if and when WriteSettings
    // runs.
    if (FForm)
        UpdateDevice([this] { return WriteSettings(); });
}

void TKelvonGeneralPage::ButtonChangePasswordClick()
{
    if (FForm)
        ShowOwnedDialog(new TFormQK_Changepassword(this, FForm));
}
