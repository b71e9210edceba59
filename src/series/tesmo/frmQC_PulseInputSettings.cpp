#include "series/tesmo/frmQC_PulseInputSettings.h"

#include "series/tesmo/TesmoSettingsFields.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/device/frmDeviceUI.h"

namespace {

TFormTesmoForm *TesmoOf(TFormDeviceUI *View)
{
    return qobject_cast<TFormTesmoForm *>(View->Owner());
}

QStringList PulseInputStems()
{
    QStringList Stems;
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input)
        Stems << QStringLiteral("DI%1").arg(Input);
    return Stems;
}

}  // namespace

TFrameQC_PulseInputSettings::TFrameQC_PulseInputSettings(TFormDeviceUI *AView)
    : TInputChannelsPage(AView, TesmoOf(AView) ? &TesmoOf(AView)->Settings : nullptr,
                         {TInputNameSection::PulseInput, PulseInputStems(), "DI Name", true, false,
                          40, false}),
      FForm(TesmoOf(AView))
{
    setObjectName(QStringLiteral("FrameQC_PulseInputSettings"));
    FinishInputPage();
}

// The channel texts follow the image by the device's own rule (a state input names nothing),
// as after a settings file import.
void TFrameQC_PulseInputSettings::RefreshChannels()
{
    if (FForm)
        FForm->RebuildPulseInputChannels();
}
