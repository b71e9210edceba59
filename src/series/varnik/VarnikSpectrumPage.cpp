/*
 * Builds one spectrum page: a single panel with three phases, closed off by the base class once
 * its name is known. Model and firmware are checked once, during construction, and the answer goes
 * to all three phases alike.
 */
#include "series/varnik/VarnikSpectrumPage.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

namespace {

// The plain model below "3.01" has neither the newer charts nor the orders 32..63.
bool PlainCharts(const TFormDeviceLogic *Device)
{
    // The cast gives null for a null device or one of another family, and the answer is then
    // false.
    const auto *Form = qobject_cast<const TFormVarnikForm *>(Device);
    return Form && Form->SubType == imBase && Form->FirmwareBelow("3.01");
}

}  // namespace

TVarnikSpectrumPage::TVarnikSpectrumPage(TFormDeviceUI *AView, const TNames &Names)
    : TSpectrumPage(AView)
{
    QFrame *Panel = AddPanel(this, Names.Panel);
    const bool Plains = PlainCharts(Device());
    for (const TPhaseNames &Phase : Names.Phases)
        AddRangedPhase(Panel, Names.RGap, Phase, Plains);
    AddPanelButtom(this);
    FinishCreate({Names.Panel});
}
