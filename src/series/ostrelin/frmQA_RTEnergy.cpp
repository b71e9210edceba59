/*
 * Builds the energy page from a table of eight counters, each a clickable label, and adds a reset
 * button. A label carries its counter's tag, so one click handler can serve all eight and pass the
 * tag on to the preset command.
 */
#include "series/ostrelin/frmQA_RTEnergy.h"

#include "series/ostrelin/OstrelinPageCommands.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>

using namespace PageLayout;

namespace {

// Tags rise by two because a counter takes a register pair: tag 8 stands for 0x0156 + 8 = 0x015E.
struct TOstrelinEnergyRow
{
    const char *Caption;
    const char *Name;
    int Tag;
};

const TOstrelinEnergyRow OstrelinEnergyRows[] = {
    {"Ep_imp", "LabelEp_imp", 0},     {"Ep_exp", "LabelEp_exp", 2},
    {"Eq_imp", "LabelEq_imp", 4},     {"Eq_exp", "LabelEq_exp", 6},
    {"Ep_total", "LabelEp_total", 8}, {"Ep_net", "LabelEp_net", 10},
    {"Eq_total", "LabelEq_total", 12}, {"Eq_net", "LabelEq_net", 14},
};

}  // namespace

TFrameQA_RTEnergy::TFrameQA_RTEnergy(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQA_RTEnergy"));
    QFrame *Panel = AddPanel(this, "PanelEnergy");
    int Index = 0;
    for (const TOstrelinEnergyRow &Row : OstrelinEnergyRows) {
        auto *Label = new TEnergyLabel(Panel, QLatin1String(Row.Name), Row.Tag);
        // Fills four rows downwards, then moves to the next column: Index 5, Ep_net, lands in the
        // second row of column 1.
        AddReading(Panel, FirstRow(Panel) + Index % 4, Index / 4, QLatin1String(Row.Caption), Label);
        connect(Label, &TEnergyLabel::Clicked, this, &TFrameQA_RTEnergy::LabelEp_posClick);
        ++Index;
    }
    AddButton(Panel, FirstRow(Panel) + 4, 0, "ButtonClearEnergy", QStringLiteral("Reset Energy"));
    AddPanelButtom(this);
    FinishCreate({"PanelEnergy"});
    ConnectOstrelinCommands(this, qobject_cast<TFormOstrelinForm *>(Device()));
}

void TFrameQA_RTEnergy::LabelEp_posClick(TEnergyLabel *Label)
{
    if (Label)
        PresetOstrelinEnergy(qobject_cast<TFormOstrelinForm *>(Device()), Label, Label->Tag);
}
