#include "series/varnik/frmQBT_SumTimeEnergy.h"

#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"

#include <QFrame>
#include <QGroupBox>

TFrameQBT_SumTimeEnergy::TFrameQBT_SumTimeEnergy(TFormDeviceUI *AView)
    : TVarnikTariffPage(qobject_cast<TFormVarnikForm *>(AView->Owner()), AView)
{
    setObjectName(QStringLiteral("FrameQBT_SumTimeEnergy"));
    QFrame *Panel4 = AddScrolledTables();
    AddVarnikEnergyGroup(Panel4, "GroupBox1");
    QGroupBox *Incremental = AddVarnikEnergyGroup(Panel4, "GroupBox4");
    AddDemandGroup(Panel4, "GroupBox3", QStringLiteral("Maximum Demand"), VarnikTariffDemandTable(),
                   [this](TTariff Tariff) { ButtonClearClick(Tariff); });

    Incremental->setVisible(HasIncrementalTables());
    FinishCreate({"Panel4", "Panel1"});
}
