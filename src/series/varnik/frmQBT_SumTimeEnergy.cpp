#include "series/varnik/frmQBT_SumTimeEnergy.h"

#include "series/varnik/VarnikTariffTables.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/PageLayout.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QFrame *NewPanel(QWidget *Parent, const char *Name, QBoxLayout *Layout)
{
    auto *Panel = new QFrame(Parent);
    Panel->setObjectName(QLatin1String(Name));
    Panel->setLayout(Layout);
    return Panel;
}

}  // namespace

// The tables scroll inside the page: the demand table alone is taller than most windows.
TFrameQBT_SumTimeEnergy::TFrameQBT_SumTimeEnergy(TFormDeviceUI *AView)
    : TVarnikTariffPage(qobject_cast<TFormVarnikForm *>(AView->Owner()), AView)
{
    setObjectName(QStringLiteral("FrameQBT_SumTimeEnergy"));
    auto *Scroll = new QScrollArea(this);
    Scroll->setObjectName(QStringLiteral("ScrollBox1"));
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setWidgetResizable(true);
    (new QVBoxLayout(this))->addWidget(Scroll);
    layout()->setContentsMargins(0, 0, 0, 0);

    auto *Content = new QWidget(Scroll);
    auto *Stack = new QVBoxLayout(Content);
    QFrame *Panel4 = NewPanel(Content, "Panel4", new QVBoxLayout);
    Panel4->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    AddVarnikEnergyGroup(Panel4, "GroupBox1");
    QGroupBox *Incremental = AddVarnikEnergyGroup(Panel4, "GroupBox4");
    AddDemandGroup(Panel4, "GroupBox3", QStringLiteral("Maximum Demand"), VarnikTariffDemandTable(),
                   [this](TTariff Tariff) { ButtonClearClick(Tariff); });
    QFrame *Panel1 = NewPanel(Content, "Panel1", new QHBoxLayout);
    AddSaveButton(Panel1);
    qobject_cast<QHBoxLayout *>(Panel1->layout())->addStretch(1);
    Stack->addWidget(Panel4);
    Stack->addWidget(Panel1);
    PageLayout::AddPanelButtom(Content);
    Scroll->setWidget(Content);

    Incremental->setVisible(HasIncrementalTables());
    FinishCreate({"Panel4", "Panel1"});
}
