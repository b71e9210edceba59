/*
 * Stacks two energy groups and the save button in one sunken panel, without a scroll box or a
 * demand table.
 */
#include "series/varnik/frmQBT_UltimoTimeEnergy.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrameQBT_UltimoTimeEnergy::TFrameQBT_UltimoTimeEnergy(TFormDeviceUI *AView)
    : TVarnikTariffPage(qobject_cast<TFormVarnikForm *>(AView->Owner()), AView)
{
    setObjectName(QStringLiteral("FrameQBT_UltimoTimeEnergy"));
    auto *Stack = new QVBoxLayout(this);
    auto *Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *Groups = new QVBoxLayout(Panel2);
    AddVarnikEnergyGroup(Panel2, "GroupBox2");
    QGroupBox *Incremental = AddVarnikEnergyGroup(Panel2, "GroupBox5");
    // The alignment can only be set once the button is in the panel's layout, so AddSaveButton
    // runs first and returns it.
    Groups->setAlignment(AddSaveButton(Panel2), Qt::AlignLeft);
    Stack->addWidget(Panel2);
    PageLayout::AddPanelButtom(this);

    // Built in any case, then hidden on meters without incremental tables.
    Incremental->setVisible(HasIncrementalTables());
    FinishCreate({"Panel2"});
}
