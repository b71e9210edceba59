/*
 * Builds a page of current readings and powers, then hides the currents that do not apply to the
 * meter's firmware generation.
 */
#include "series/tesmo/frmQD_Base.h"

#include "series/tesmo/TesmoPageLayout.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

TFrameQD_Base::TFrameQD_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQD_Base"));
    const QVector<TReading> Currents =
        AddReadings(AddPanel(this, "Panel147"),
                    {{"I A", "LabelIa"}, {"I B", "LabelIb"}, {"I C", "LabelIc"},
                     {"I Average", "LabelIavg"}, {"I Total", "LabelItotal"}, {"I N", "LabelIn"},
                     {"I 4", "LabelI4"}},
                    3);
    AddTesmoPowers(AddPanel(this, "Panel148"));
    AddPanelButtom(this);

    const auto *Form = qobject_cast<const TFormTesmoForm *>(Device());
    // Without a Tesmo form all seven currents stay visible. Otherwise the loop starts at index 3,
    // "I Average", so the phase currents at 0 to 2 remain.
    if (Form && Form->FirmwareGen() != fgFrom301) {
        for (int I = 3; I < Currents.size(); ++I)
            Currents.at(I).SetVisible(false);
    }
    FinishCreate({"Panel147", "Panel148"});
}
