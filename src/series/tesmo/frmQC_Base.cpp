/*
 * Builds the real-time metering page in the full layout of the map from "3.01" and then hides what
 * older meters lack. The AddTesmo helpers create the readings panel by panel and hand back the
 * lists whose members may have to disappear. The commands are connected last, when the panels and
 * the reset button exist.
 */
#include "series/tesmo/frmQC_Base.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/TesmoPageLayout.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QPushButton>

using namespace PageLayout;

TFrameQC_Base::TFrameQC_Base(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQC_Base"));
    QFrame *Panel147 = AddPanel(this, "Panel147");
    AddTesmoVoltagesAndCurrents(Panel147);
    const QVector<TReading> Averages = AddTesmoAverages(Panel147);
    AddTesmoPowers(AddPanel(this, "Panel148"));
    QFrame *Panel149 = AddPanel(this, "Panel149");
    const QVector<TReading> Others = AddTesmoOthers(Panel149, true);
    QPushButton *Reset = AddButton(Panel149, FirstRow(Panel149) + 3, 7, "ButtonResetDemand",
                                   QStringLiteral("Reset Demand"));
    const QVector<TReading> Demands = AddTesmoDemands(AddPanel(this, "Panel173"), "LabelDmd_", true);
    QFrame *Panel174 = AddPanel(this, "Panel174", QStringLiteral("Prediction:"));
    AddTesmoDemands(Panel174, "LabelPredDmd_", true);
    AddPanelButtom(this);

    auto *Form = qobject_cast<TFormTesmoForm *>(Device());
    // Hiding relies on the order of the returned lists: the fourth current must stay the last
    // reading of both, or last() hides another one. Without a Tesmo form the full layout stays.
    if (Form && Form->FirmwareGen() != fgFrom301) {
        for (const TReading &Reading : Averages)
            Reading.SetVisible(false);
        Others.last().SetVisible(false);    // I 4
        Demands.last().SetVisible(false);   // Dmd I 4
        Panel174->hide();
        Reset->hide();
    }
    FinishCreate({"Panel147", "Panel148", "Panel149", "Panel173", "Panel174"});
    ConnectTesmoCommands(this, Form);
}
