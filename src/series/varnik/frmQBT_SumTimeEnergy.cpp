/*
 * Stacks the two energy groups and the demand group in one scrolling panel, with the save button
 * in a second panel below.
 */
#include "series/varnik/frmQBT_SumTimeEnergy.h"

#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The tables scroll inside the page: the demand table alone is taller than most windows.
TFrameQBT_SumTimeEnergy::TFrameQBT_SumTimeEnergy(TFormDeviceUI *AView)
    : TVarnikTariffPage(qobject_cast<TFormVarnikForm *>(AView->Owner()), AView)
{
    setObjectName(QStringLiteral("FrameQBT_SumTimeEnergy"));
    QWidget *Content = AddScrollBox();
    QFrame *Panel4 = AddPanel(Content, "Panel4", new QVBoxLayout, true);
    AddVarnikEnergyGroup(Panel4, "GroupBox1");
    QGroupBox *Incremental = AddVarnikEnergyGroup(Panel4, "GroupBox4");
    // Each Clear passes its own tariff to the inherited ButtonClearClick.
    AddDemandGroup(Panel4, "GroupBox3", QStringLiteral("Maximum Demand"), VarnikTariffDemandTable(),
                   [this](TTariff Tariff) { ButtonClearClick(Tariff); });
    QFrame *Panel1 = AddPanel(Content, "Panel1", new QHBoxLayout, false);
    AddSaveButton(Panel1);
    // The stretch takes the remaining width, which keeps the save button at the left.
    qobject_cast<QHBoxLayout *>(Panel1->layout())->addStretch(1);
    PageLayout::AddPanelButtom(Content);

    // The incremental group is built for every meter and only hidden where there are no such
    // tables, so the layout code needs no second path.
    Incremental->setVisible(HasIncrementalTables());
    FinishCreate({"Panel4", "Panel1"});
}
