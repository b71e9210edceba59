/*
 * Runs the time-of-use page: it builds the panels, moves values between the controls and the
 * settings image, and sends them to the device. Most fields pass through the binding table, while
 * the billing mode is handled beside it in each load and store because two radio buttons share one
 * value. An update goes through the base page with the series' writer. A restore instead builds
 * its requests from a copy of the image and queues them on the device logic.
 */
#include "tou/TOUSettingsPage.h"

#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/fit/PageScrollBox.h"
#include "tou/TOUSettingsControls.h"
#include "tou/TOUWriterRows.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using H = TMeterTextHelpers;

const char16_t *const BalanceTypeKey = u"BalanceType";

}  // namespace

TTOUSettingsPage::TTOUSettingsPage(TFormDeviceUI *AView, TTOUSettingsSeries Series)
    : TSettingsPage(AView), FSeries(std::move(Series))
{
    // The controls have to exist before the lookups below, which use the results of findChild
    // without a test; the object names must match those given in TOUSettingsControls, spelling
    // included.
    BuildPage();
    auto *Box = findChild<QCheckBox *>(QStringLiteral("CheckResetInitialization"));
    // Unlike clicked, toggled also fires when code changes the box, so a load that ticks it
    // enables the button as well.
    connect(Box, &QCheckBox::toggled, this, &TTOUSettingsPage::CheckResetInitializationClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonResetInitiallization")), &QPushButton::clicked,
            this, &TTOUSettingsPage::ButtonResetInitiallizationClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonSetTOUSetting")), &QPushButton::clicked,
            this, &TTOUSettingsPage::ButtonSetTOUSettingClick);
    FinishCreate({"Panel1", "Panel2"});
    // Comes after the connections so that this first load already reaches the box's handler.
    LoadSettings();
}

// The page scrolls: Panel1 with the general groups, Panel2 with the schedules, then the button.
void TTOUSettingsPage::BuildPage()
{
    TPageScrollBox *Scroll = TPageScrollBox::Fill(this, QStringLiteral("ScrollBoxTOU"));

    auto *Content = new QWidget(Scroll);
    for (const char *Name : {"Panel1", "Panel2"}) {
        QFrame *Panel = PageLayout::AddPanel(Content, Name);
        Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (Panel->objectName() == QLatin1String("Panel1"))
            TOUSettingsControls::BuildPanel1(PageLayout::GridOf(Panel));
        else
            TOUSettingsControls::BuildSchedules(PageLayout::GridOf(Panel));
    }
    auto *Buttons = new QWidget(Content);
    auto *Row = new QHBoxLayout(Buttons);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Buttons);
    Update->setObjectName(QStringLiteral("ButtonSetTOUSetting"));
    Row->addWidget(Update);
    Row->addStretch(1);
    // Added after both panels, which places the button row below them. The cast relies on the
    // content's layout being a vertical box.
    qobject_cast<QVBoxLayout *>(Content->layout())->addWidget(Buttons);
    PageLayout::AddPanelButtom(Content);
    Scroll->setWidget(Content);
}

void TTOUSettingsPage::LoadSettings()
{
    // Without an image the controls keep the state they were built with.
    if (!FSeries.Image)
        return;
    LoadFieldBindings(this, TOUSettingsControls::Bindings(), TSettingsImageFields(*FSeries.Image));
    H::SetRadioPair(FSeries.Image->Int(BalanceTypeKey),
                    findChild<QRadioButton *>(QStringLiteral("RadioButtonEndofMonth")),
                    findChild<QRadioButton *>(QStringLiteral("RadioButtonSettingDay")));
}

// Takes the image as a parameter because StoreSettings passes the record and RestoreRequests its
// copy. The value held so far goes in with the buttons, since a record can also hold -1, no
// billing mode, which neither button stands for.
int TTOUSettingsPage::StoredBalanceType(const TSettingsImage &Image) const
{
    return H::StoredRadioPair(Image.Int(BalanceTypeKey),
                              findChild<const QRadioButton *>(QStringLiteral("RadioButtonEndofMonth")),
                              findChild<const QRadioButton *>(QStringLiteral("RadioButtonSettingDay")));
}

void TTOUSettingsPage::StoreSettings()
{
    if (!FSeries.Image)
        return;
    // Works on the image itself, so the bindings write straight into the record.
    TSettingsImageFields Fields(*FSeries.Image);
    StoreFieldBindings(this, TOUSettingsControls::Bindings(), Fields);
    FSeries.Image->SetInt(BalanceTypeKey, StoredBalanceType(*FSeries.Image));
}

void TTOUSettingsPage::ButtonSetTOUSettingClick()
{
    // Calling an empty std::function throws, so a series without a writer makes the click do
    // nothing.
    if (FSeries.WriteTOUSettings)
        UpdateDevice(FSeries.WriteTOUSettings);
}

void TTOUSettingsPage::CheckResetInitializationClick()
{
    // Sets the button's own flag only; its panel can still keep it unusable.
    findChild<QPushButton *>(QStringLiteral("ButtonResetInitiallization"))
        ->setEnabled(findChild<QCheckBox *>(QStringLiteral("CheckResetInitialization"))->isChecked());
}

// The texts the page shows go through a copy of the record, so the writer's own encoding builds
// the block while the record keeps its values until the read-backs arrive.
QStringList TTOUSettingsPage::RestoreRequests() const
{
    if (!FSeries.Image || !FSeries.RestoreMap)
        return {};
    // A full copy, so the two stores below, bindings and billing mode, change nothing outside this
    // function. They have to mirror StoreSettings: a field stored there but not here would go out
    // with its old value.
    TSettingsImage Shown = *FSeries.Image;
    TSettingsImageFields Fields(Shown);
    StoreFieldBindings(this, TOUSettingsControls::Bindings(), Fields);
    Shown.SetInt(BalanceTypeKey, StoredBalanceType(Shown));
    return TOUWriterRows::TOURestoreRequests(Shown, FSeries.RestoreMap(), FSeries.RestoreReadsDaylightSaving);
}

// Usable only with the box ticked and the connection polling (the button and its panel are both
// enabled): a restore confirmed while stopped would wait in the queue for the next start.
void TTOUSettingsPage::ButtonResetInitiallizationClick()
{
    TFormDeviceLogic *Logic = Device();
    if (!Logic || !findChild<QPushButton *>(QStringLiteral("ButtonResetInitiallization"))->isEnabled())
        return;
    // The password comes before the question, and nothing is built until both have passed.
    if (!Logic->CheckPassword())
        return;
    if (!Prompt::confirm(QStringLiteral("Are you sure you want to restore TOU Settings to Defaults?")))
        return;
    QStringList Requests;
    // The requests are built in full before any is queued. A text that cannot be converted ends in
    // the error message with the queue and the record as they were.
    try {
        Requests = RestoreRequests();
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
        return;
    }
    Logic->QueueCommand(Requests);
}
