/*
 * Builds a page with one energy table and a Save button in the same panel.
 */
#include "series/tesmo/frmQC_UltimoTimeEnergy.h"

#include "series/tesmo/TesmoTariffTables.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

TFrameQC_UltimoTimeEnergy::TFrameQC_UltimoTimeEnergy(TFormDeviceUI *AView) : TTesmoTariffPage(AView)
{
    setObjectName(QStringLiteral("FrameQC_UltimoTimeEnergy"));
    new QVBoxLayout(this);
    QFrame *Panel2 = AddPanel(this, "Panel2", new QVBoxLayout, true);
    AddTesmoEnergyGroup(Panel2, TesmoPriorMonthEnergy());
    // The alignment applies to the button just added and keeps it from stretching over the panel's
    // width.
    Panel2->layout()->setAlignment(AddSaveButton(Panel2), Qt::AlignLeft);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel2"});
}
