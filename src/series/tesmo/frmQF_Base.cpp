/*
 * Builds the real-time page from the panels shared by the Tesmo pages. The input panel is made on
 * every model and hidden afterwards where it does not apply.
 */
#include "series/tesmo/frmQF_Base.h"

#include "series/tesmo/TesmoPageLayout.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

TFrameQF_Base::TFrameQF_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQF_Base"));
    AddTesmoVoltagesAndCurrents(AddPanel(this, "Panel147"));
    AddTesmoPowers(AddPanel(this, "Panel148"));
    AddTesmoOthers(AddPanel(this, "Panel149"), false);
    AddTesmoDemands(AddPanel(this, "Panel173"), "LabelDmd_", false);
    QFrame *Panel20 = AddPanel(this, "Panel20");
    AddTesmoInputStates(Panel20);
    AddPanelButtom(this);
    FinishCreate({"Panel147", "Panel148", "Panel149", "Panel173", "Panel20"});

    // Only lmB with fgBefore201 keeps the panel; another model, a later firmware or a missing form
    // hides it.
    const auto *Form = qobject_cast<const TFormTesmoForm *>(Device());
    if (!Form || Form->FirmwareGen() != fgBefore201 || Form->SubType != lmB)
        Panel20->hide();
}
