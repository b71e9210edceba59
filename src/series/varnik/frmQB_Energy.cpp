/*
 * Builds the energy page from two constant tables and a pulse-input list, and turns a click on an
 * energy value into a preset of its register. AddEnergyLabels makes one label per table entry and
 * ties its click to the handler given for that table; the handler works out the register from the
 * label's tag and hands it to PresetVarnikEnergy with the form. The panels must exist before
 * FinishCreate and before the firmware check, which looks one of them up by name.
 */
#include "series/varnik/frmQB_Energy.h"

#include "series/varnik/VarnikPageCommands.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QGridLayout>
#include <QStyledItemDelegate>
#include <QTreeWidget>

using namespace PageLayout;

namespace {

const int PhaseEnergyBlock = 0x4620;
const int ReadingColumn = 2;

struct TEnergyValue
{
    const char *Caption;
    const char *Name;
    // A full register address in Totals but an offset from PhaseEnergyBlock in PhaseEnergies, so
    // an entry can't move between the tables with its tag unchanged.
    int Tag;
};

// The order is that of the display, not of the registers: Es, at 0x4058, stands fifth so that it
// ends the first column of five.
const TEnergyValue Totals[] = {
    {"Ep_imp", "LabelEp_pos", 0x4048},   {"Ep_exp", "LabelEp_neg", 0x404A},
    {"Eq_imp", "LabelEq_L", 0x404C},     {"Eq_exp", "LabelEq_C", 0x404E},
    {"Es", "LabelEs", 0x4058},           {"Ep_total", "LabelEp_total", 0x4050},
    {"Ep_net", "LabelEp_net", 0x4052},   {"Eq_total", "LabelEq_total", 0x4054},
    {"Eq_net", "LabelEq_net", 0x4056},
};

// In columns of six this order puts the Ep values in the first column, the Eq values in the second
// and the three Es values in the third.
const TEnergyValue PhaseEnergies[] = {
    {"Ep_imp_a", "LabelEpa_imp", 0},  {"Ep_exp_a", "LabelEpa_exp", 2},
    {"Ep_imp_b", "LabelEpb_imp", 4},  {"Ep_exp_b", "LabelEpb_exp", 6},
    {"Ep_imp_c", "LabelEpc_imp", 8},  {"Ep_exp_c", "LabelEpc_exp", 10},
    {"Eq_imp_a", "LabelEqa_L", 12},   {"Eq_exp_a", "LabelEqa_C", 14},
    {"Eq_imp_b", "LabelEqb_L", 16},   {"Eq_exp_b", "LabelEqb_C", 18},
    {"Eq_imp_c", "LabelEqc_L", 20},   {"Eq_exp_c", "LabelEqc_C", 22},
    {"Es_a", "LabelEsa_en", 24},      {"Es_b", "LabelEsb_en", 26},
    {"Es_c", "LabelEsc_en", 28},
};

// The "Reading" column of the pulse-input list is drawn in blue.
class TListViewPulseInputCustomDrawSubItem : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *Option, const QModelIndex &Index) const override
    {
        // The base call fills the palette from the item, so it has to come before the colours; the
        // highlighted text is set too, which keeps the column blue in a selected row.
        QStyledItemDelegate::initStyleOption(Option, Index);
        Option->palette.setColor(QPalette::Text, QColor(Qt::blue));
        Option->palette.setColor(QPalette::HighlightedText, QColor(Qt::blue));
    }
};

// The energy labels of a table, in columns of RowsPerColumn; each click goes to Handler.
template <std::size_t N>
void AddEnergyLabels(QWidget *Panel, const TEnergyValue (&Values)[N], int RowsPerColumn,
                     TFrameQB_Energy *Page, void (TFrameQB_Energy::*Handler)(const TEnergyLabel *))
{
    const int First = FirstRow(Panel);
    for (std::size_t I = 0; I < N; ++I) {
        // The index fills downwards, then across: with five rows per column, entry 7 goes to row
        // offset 2 (7 % 5) of the second column (7 / 5 = 1).
        auto *Label = new TEnergyLabel(Panel, QLatin1String(Values[I].Name), Values[I].Tag);
        AddReading(Panel, First + int(I) % RowsPerColumn, int(I) / RowsPerColumn,
                   QLatin1String(Values[I].Caption), Label);
        QObject::connect(Label, &TEnergyLabel::Clicked, Page,
                         [Page, Handler](TEnergyLabel *Clicked) { (Page->*Handler)(Clicked); });
    }
}

}  // namespace

TFrameQB_Energy::TFrameQB_Energy(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_Energy"));
    AddTotals();
    AddPhaseEnergies();
    AddPulseInputPanel();
    AddPanelButtom(this);
    FinishCreate({"Panel25", "Panel2", "Panel1"});

    // The panel is hidden, not left out, so its labels exist on older firmware as well; a missing
    // form hides it too.
    findChild<QWidget *>(QStringLiteral("Panel2"))->setVisible(FForm && FForm->FirmwareAtLeast("3.02"));
    ConnectVarnikCommands(this, FForm);
}

void TFrameQB_Energy::AddTotals()
{
    QFrame *Panel25 = AddPanel(this, "Panel25", QStringLiteral("Power Meter"));
    AddEnergyLabels(Panel25, Totals, 5, this, &TFrameQB_Energy::LabelEp_posClick);
    AddButton(Panel25, FirstRow(Panel25) + 4, 3, "ButtonClearEnergy", QStringLiteral("Reset Energy"));
}

void TFrameQB_Energy::AddPhaseEnergies()
{
    AddEnergyLabels(AddPanel(this, "Panel2"), PhaseEnergies, 6, this,
                    &TFrameQB_Energy::LabelEpa_impClick);
}

void TFrameQB_Energy::AddPulseInputPanel()
{
    QFrame *Panel1 = AddPanel(this, "Panel1", QStringLiteral("Pulse Input"));
    QTreeWidget *List = NewReportList(
        Panel1, "ListViewPulseInput", {{"Name", 114}, {"Category", 114}, {"Reading", 100}, {"Unit", 100}});
    // The view does not take ownership of a column delegate, so the list is made its parent and
    // deletes it.
    List->setItemDelegateForColumn(ReadingColumn, new TListViewPulseInputCustomDrawSubItem(List));
    List->setMinimumHeight(200);
    GridOf(Panel1)->addWidget(List, FirstRow(Panel1), 0);
}

void TFrameQB_Energy::LabelEp_posClick(const TEnergyLabel *Label)
{
    PresetVarnikEnergy(FForm, Label, Label->Tag);
}

void TFrameQB_Energy::LabelEpa_impClick(const TEnergyLabel *Label)
{
    // For example, Eq_imp_a has offset 12 and so presets 0x4620 + 12 = 0x462C.
    PresetVarnikEnergy(FForm, Label, PhaseEnergyBlock + Label->Tag);
}
