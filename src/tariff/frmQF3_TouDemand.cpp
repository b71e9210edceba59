/*
 * Builds the maximum demand page around one static table, which DemandTable also hands out, so
 * that whoever fills the labels uses the names the page gave them. A Clear button passes its
 * tariff to ButtonClearClick, which turns it into a register and leaves the sending to the
 * confirmed command.
 */
#include "tariff/frmQF3_TouDemand.h"

#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"
#include "tariff/TariffDemandTable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The five tariffs share one stem; naming by column adds the part that tells their labels apart.
constexpr TTariffDemandRow Row(const char *Caption, const char *Stem, const char *CaptionLabel)
{
    return {Caption, {Stem, Stem, Stem, Stem, Stem}, "", CaptionLabel};
}

const TTariffDemandRow Rows[] = {
    Row("Watt (imp)", "labelWatt_imp", "Label_Watt_imp"),
    Row("Watt (exp)", "labelWatt_exp", "Label_Watt_exp"),
    Row("VAR (imp)", "labelVAR_imp", "Label_VAR_imp"),
    Row("VAR (exp)", "labelVAR_exp", "Label_VAR_exp"),
    Row("VA (imp)", "labelVA_imp", "Label_VA_imp"),
    Row("VA (exp)", "labelVA_exp", "Label_VA_exp"),
    Row("I A", "labelIa", "Label_Ia"),
    Row("I B", "labelIb", "Label_Ib"),
    Row("I C", "labelIc", "Label_Ic"),
    Row("I 4", "labelI4", "Label_I4"),
};

const TTariffDemandTable Table{Rows, TTariffDemandNaming::ByColumn};

}  // namespace

// The table of ten three-line rows is taller than most windows: it scrolls inside the page.
TFrameQF3_TouDemand::TFrameQF3_TouDemand(TFormDeviceUI *AView) : TTariffPage(AView)
{
    setObjectName(QStringLiteral("FrameQF3_TouDemand"));
    QWidget *Content = AddScrollBox();
    QFrame *Panel4 = AddPanel(Content, "Panel4", new QVBoxLayout, true);
    AddDemandGroup(Panel4, "GroupBoxDmdTOU", QStringLiteral("Maximum Demand of TOU"), Table,
                   [this](TTariff Tariff) { ButtonClearClick(Tariff); });
    QFrame *Panel1 = AddPanel(Content, "Panel1", new QHBoxLayout, false);
    Panel1->setFixedHeight(56);
    AddSaveButton(Panel1);
    // The stretch after the button takes the spare width and keeps Save at the left. The cast
    // relies on the QHBoxLayout given to Panel1 above.
    qobject_cast<QHBoxLayout *>(Panel1->layout())->addStretch(1);
    PageLayout::AddPanelButtom(Content);
    FinishCreate({"Panel4", "Panel1"});
}

const TTariffDemandTable &TFrameQF3_TouDemand::DemandTable()
{
    return Table;
}

quint16 TFrameQF3_TouDemand::ClearRegister(TTariff Tariff)
{
    // The five registers are consecutive in the order of TTariff: tariff 0 gives 0x101F, tariff 4
    // gives 0x1023.
    return quint16(0x101F + Tariff);
}

void TFrameQF3_TouDemand::ButtonClearClick(TTariff Tariff)
{
    RunConfirmedCommand(Device(), TariffClearQuestion(Tariff), TariffClearRequests(ClearRegister(Tariff)));
}
