/*
 * Moves the network module settings between the form's settings image and the page's controls, and
 * sends them to the device on request. The constructor builds the content, connects the update
 * button and loads the image last, because LoadSettings looks up the buttons by name. Loading,
 * storing and updating do nothing without a form.
 */
#include "series/varnik/frmQB_NetModuleSettings.h"

#include "series/varnik/frmVarnikForm.h"

#include <QPushButton>

namespace {

const TIPSettingsPage::TMACKeys MACKeys = {"NetModuleMACText", "NetModuleMACLabelVisible",
                                           "NetModuleMACTextVisible"};

}  // namespace

TFrameQB_NetModuleSettings::TFrameQB_NetModuleSettings(TFormDeviceUI *AView)
    : TVarnikIPSettingsPage(
          AView,
          QStringLiteral("Are you sure you want to restart Pluvex-Net module and restore all Net "
                         "Module Settings to factory defaults?"),
          {QStringLiteral("01,10,10,1A,00,01,02,00,02"), QStringLiteral("01,03,01,02,00,0D")})
{
    setObjectName(QStringLiteral("FrameQB_NetModuleSettings"));
    QPushButton *Update = BuildNetModuleContent();
    connect(Update, &QPushButton::clicked, this, &TFrameQB_NetModuleSettings::ButtonSetNetModuleSettingsClick);
    FinishPage({"Panel168"});
    LoadSettings();
}

void TFrameQB_NetModuleSettings::LoadSettings()
{
    if (!Form())
        return;
    const TVarnikSettings &Image = Form()->Settings;
    LoadNetModuleFields(MACKeys);
    // One flag drives both buttons, which is why StoreSettings can read it back from the update
    // button alone.
    const bool Writes = Image.Bool(u"NetModuleWriteEnabled");
    for (const char *Name : {"ButtonSetNetModuleSettings", "ButtonResetInitiallization"})
        findChild<QWidget *>(QLatin1String(Name))->setEnabled(Writes);
}

void TFrameQB_NetModuleSettings::StoreSettings()
{
    if (!Form())
        return;
    TVarnikSettings &Image = Form()->Settings;
    StoreNetModuleFields(MACKeys);
    // The state is taken relative to the page, so a page that is disabled as a whole doesn't store
    // the flag as false.
    Image.SetBool(u"NetModuleWriteEnabled",
                  findChild<QWidget *>(QStringLiteral("ButtonSetNetModuleSettings"))->isEnabledTo(this));
}

void TFrameQB_NetModuleSettings::ButtonSetNetModuleSettingsClick()
{
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { return F->WriteNetModuleSettings(); });
}
