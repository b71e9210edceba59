/*
 * Links the network module page to the settings image of the Tesmo form. The constructor builds
 * the controls, finishes the page and then loads the fields; load and store use the same MAC keys
 * and bindings, so both work on the same fields. The update button passes the form's write to
 * UpdateDevice.
 */
#include "series/tesmo/frmQFN_NetModuleSettings.h"

#include "series/tesmo/TesmoNetModuleFields.h"
#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmo.h"
#include "series/tesmo/frmTesmoForm.h"

#include <QPushButton>

namespace {

// TFormTesmo::PageCreated sets the two Show flags under these same names, so a renaming must be
// made in both places.
const TIPSettingsPage::TMACKeys MACKeys = {"MNet_MACAddr", "MNet_ShowMACLabel", "MNet_ShowMACValue"};

TSettingsImage *ImageOf(TFormTesmoForm *Form)
{
    return Form ? &Form->Settings : nullptr;
}

// The address and port edits; the automatic IP switch is the page's radio buttons.
std::span<const TFieldBinding> Bindings()
{
    // Built at the first call and kept static, because the returned span only points into it.
    static const QVector<TFieldBinding> List =
        SettingsKeyRows::Bindings(TesmoCodings(), TesmoNetModuleRows(), {TTesmoGroup::NetModule});
    return List;
}

QStringList RestoreRequests(TFormTesmoForm *Form)
{
    // Without a Tesmo form the requests of the fgBefore201 map are taken.
    return TesmoRestoreNetModuleRequests(Form ? Form->FirmwareGen() : fgBefore201);
}

}  // namespace

// FForm is initialised after the base class, so the base arguments call DeviceOf again instead of
// reading it.
TFrameQFN_NetModuleSettings::TFrameQFN_NetModuleSettings(TFormDeviceUI *AView)
    : TIPSettingsPage(AView, ImageOf(TFormTesmo::DeviceOf(AView)),
                      QStringLiteral("Are you sure you want to restart Pluvex-Net module and restore "
                                     "all Net Module Settings to factory defaults?"),
                      RestoreRequests(TFormTesmo::DeviceOf(AView))),
      FForm(TFormTesmo::DeviceOf(AView))
{
    setObjectName(QStringLiteral("FrameQFN_NetModuleSettings"));
    QPushButton *Update = BuildNetModuleContent();
    connect(Update, &QPushButton::clicked, this, &TFrameQFN_NetModuleSettings::ButtonSetNetModuleSettingsClick);
    FinishPage({"Panel168"});
    LoadSettings();
}

void TFrameQFN_NetModuleSettings::LoadSettings()
{
    LoadNetModuleFields(MACKeys, Bindings());
}

void TFrameQFN_NetModuleSettings::StoreSettings()
{
    StoreNetModuleFields(MACKeys, Bindings());
}

void TFrameQFN_NetModuleSettings::ButtonSetNetModuleSettingsClick()
{
    // Captures a copy of the form pointer, not the page; without a form the click does nothing.
    if (TFormTesmoForm *F = FForm)
        UpdateDevice([F] { return F->WriteNetModuleSettings(); });
}
