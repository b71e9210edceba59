/*
 * Sets up the shared input-channel page for the analog inputs over the Varnik form's settings and
 * has that form refresh its channel descriptors on request; without such a form the page gets null
 * settings and RefreshChannels does nothing.
 */
#include "series/varnik/frmQB_AnalogInputSettings.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/device/frmDeviceUI.h"

namespace {

TFormVarnikForm *VarnikOf(TFormDeviceUI *View)
{
    return qobject_cast<TFormVarnikForm *>(View->Owner());
}

}  // namespace

TFrameQB_AnalogInputSettings::TFrameQB_AnalogInputSettings(TFormDeviceUI *AView)
    : TInputChannelsPage(AView, VarnikOf(AView) ? &VarnikOf(AView)->Settings : nullptr,
                         {TInputNameSection::AnalogInput, VarnikAnalogInputNames(), "AI Name", false,
                          true, 0, true}),
      FForm(VarnikOf(AView))
{
    setObjectName(QStringLiteral("FrameQB_AnalogInputSettings"));
    FinishInputPage();
}

void TFrameQB_AnalogInputSettings::RefreshChannels()
{
    if (FForm)
        FForm->RefreshChannelDescriptors();
}
