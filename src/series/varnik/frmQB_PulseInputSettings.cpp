/*
 * Configures the shared input channel page for the pulse inputs and puts a module choice and a
 * reset button at the front of its button row. The channel settings belong to the Varnik form that
 * owns the view, and the page only points to them.
 */
#include "series/varnik/frmQB_PulseInputSettings.h"

#include "series/varnik/VarnikPageCommands.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/frmDeviceUI.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// Works from the view because the base class arguments are evaluated before FForm is initialised.
// An owner of another type gives null, and the page then gets no settings.
TFormVarnikForm *VarnikOf(TFormDeviceUI *View)
{
    return qobject_cast<TFormVarnikForm *>(View->Owner());
}

}  // namespace

TFrameQB_PulseInputSettings::TFrameQB_PulseInputSettings(TFormDeviceUI *AView)
    : TInputChannelsPage(AView, VarnikOf(AView) ? &VarnikOf(AView)->Settings : nullptr,
                         {TInputNameSection::PulseInput, VarnikPulseInputNames(), "DI Name", true,
                          false, 40, true}),
      FForm(VarnikOf(AView))
{
    setObjectName(QStringLiteral("FrameQB_PulseInputSettings"));
    auto *Modules = new QComboBox(this);
    Modules->setObjectName(QStringLiteral("ComboDIModule"));
    Modules->addItems({QStringLiteral("Pluvex-IO11"), QStringLiteral("Pluvex-IO21"),
                       QStringLiteral("Pluvex-IO31"), QStringLiteral("Pluvex-IO12"),
                       QStringLiteral("Pluvex-IO22"), QStringLiteral("Pluvex-IO32")});
    Modules->setCurrentIndex(0);
    auto *Reset = new QPushButton(QStringLiteral("Reset DI Counters"), this);
    Reset->setObjectName(QStringLiteral("ButtonResetDICounters"));
    ButtonRow()->insertWidget(0, Modules);
    ButtonRow()->insertWidget(1, Reset);
    // Neither new control is connected here, so the page is passed on only once both exist.
    if (FForm)
        ConnectVarnikCommands(this, FForm);
    FinishInputPage();
}

// The texts come from the image by the device's own rules, as after a settings file import.
void TFrameQB_PulseInputSettings::RefreshChannels()
{
    if (FForm)
        FForm->RefreshChannelDescriptors();
}
