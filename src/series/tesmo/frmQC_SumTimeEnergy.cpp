/*
 * Stacks the energy table and the demand table in one panel inside a scroll box, with a second
 * panel below for the Save button. The demand table gets a callback that hands the tariff it is
 * called with to ButtonClearClick.
 */
#include "series/tesmo/frmQC_SumTimeEnergy.h"

#include "series/tesmo/TesmoTariffTables.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The demand table alone is taller than most windows: the tables scroll inside the page.
TFrameQC_SumTimeEnergy::TFrameQC_SumTimeEnergy(TFormDeviceUI *AView) : TTesmoTariffPage(AView)
{
    setObjectName(QStringLiteral("FrameQC_SumTimeEnergy"));
    QWidget *Content = AddScrollBox();
    QFrame *Panel4 = AddPanel(Content, "Panel4", new QVBoxLayout, true);
    AddTesmoEnergyGroup(Panel4, TesmoCurrentMonthEnergy());
    AddDemandGroup(Panel4, "GroupBox3", QStringLiteral("Demand"), TesmoTariffDemandTable(),
                   [this](TTariff Tariff) { ButtonClearClick(Tariff); });
    QFrame *Panel1 = AddPanel(Content, "Panel1", new QHBoxLayout, false);
    AddSaveButton(Panel1);
    // The stretch takes the spare width, so the Save button stays at the left.
    qobject_cast<QHBoxLayout *>(Panel1->layout())->addStretch(1);
    PageLayout::AddPanelButtom(Content);
    FinishCreate({"Panel4", "Panel1"});
}
