/*
 * Builds the real-time energy page: totals, per-phase energies and pulse inputs. The labels of
 * both register maps are created together, and LayOut then hides those of the other map and the
 * panels the model lacks. Each energy label carries a Tag from which the click handlers work out
 * the register passed to PresetTesmoEnergy. LayOut rewrites some of these tags below "3.01", so it
 * must run after the labels exist and before a click is handled.
 */
#include "series/tesmo/frmQC_RTEnergy.h"

#include "series/tesmo/TesmoEnergyPreset.h"
#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <utility>

using namespace PageLayout;

namespace {

// An energy value in its panel's grid; values of the two register maps that never show
// together share a cell.
struct TEnergyCell
{
    const char *Caption;
    // Object name of the label, by which LayOut and SetShown find it.
    const char *Name;
    // Register offset of the value within its block; among the totals below "3.01" it is the
    // register itself.
    int Tag;
    // Counted from the first free row of the panel, not from the top of its grid.
    int Row;
    int Column;
};

// Eight totals of one quantity in one column. Tags go up by 2 because a value takes a pair of
// registers: EIGHT("Eq", 1, 16) gives "Eq_q1" the name "LabelEq_q1", tag 16 + 8 = 24, row 4 and
// column 1.
#define EIGHT(Q, Column, Tag)                                                                  \
    {Q "_imp", "Label" Q "_imp", Tag, 0, Column},                                              \
        {Q "_exp", "Label" Q "_exp", Tag + 2, 1, Column},                                      \
        {Q "_total", "Label" Q "_total", Tag + 4, 2, Column},                                  \
        {Q "_net", "Label" Q "_net", Tag + 6, 3, Column},                                      \
        {Q "_q1", "Label" Q "_q1", Tag + 8, 4, Column},                                        \
        {Q "_q2", "Label" Q "_q2", Tag + 10, 5, Column},                                       \
        {Q "_q3", "Label" Q "_q3", Tag + 12, 6, Column},                                       \
        {Q "_q4", "Label" Q "_q4", Tag + 14, 7, Column}
// Import and export of the three phases. The phase ends the caption but stands before the
// direction in the name: "Ep_imp_a" belongs to "LabelEpa_imp".
#define SIX(Q, Column, Tag)                                                                    \
    {Q "_imp_a", "Label" Q "a_imp", Tag, 0, Column},                                           \
        {Q "_exp_a", "Label" Q "a_exp", Tag + 2, 1, Column},                                   \
        {Q "_imp_b", "Label" Q "b_imp", Tag + 4, 2, Column},                                   \
        {Q "_exp_b", "Label" Q "b_exp", Tag + 6, 3, Column},                                   \
        {Q "_imp_c", "Label" Q "c_imp", Tag + 8, 4, Column},                                   \
        {Q "_exp_c", "Label" Q "c_exp", Tag + 10, 5, Column}

// The start tags 0, 16 and 32 put the three quantities one behind the other, 8 pairs = 16
// registers each. The extra "Es" carries its full register, 350 = 0x015E.
const TEnergyCell Totals[] = {
    EIGHT("Ep", 0, 0), EIGHT("Eq", 1, 16), EIGHT("Es", 2, 32),
    {"Es", "LabelEs", 350, 2, 0},   // below "3.01", in the cell of Ep_total
};

// The last three cells are the single apparent energies per phase of the old map. They reuse tags
// 24, 26 and 28 and the cells of "Es_imp_a", "Es_exp_a" and "Es_imp_b", so one of the two sets has
// to be hidden.
const TEnergyCell PhaseEnergies[] = {
    SIX("Ep", 0, 0), SIX("Eq", 1, 12), SIX("Es", 2, 24),
    {"Es_a", "LabelEsa", 24, 0, 2}, {"Es_b", "LabelEsb", 26, 1, 2}, {"Es_c", "LabelEsc", 28, 2, 2},
};

#undef EIGHT
#undef SIX

const int TotalRows = 8;
const int PulseInputs = 4;

// Below "3.01" the totals are four pairs from 0x0156 and the apparent energy at 0x015E.
const std::pair<const char *, int> OldMapTotals[] = {
    {"LabelEp_imp", 0x0156}, {"LabelEp_exp", 0x0158}, {"LabelEq_imp", 0x015A}, {"LabelEq_exp", 0x015C}};

// Names must match those the macros build, because SetShown skips a name it does not find without
// any notice.
const char *const OldMapHidden =
    "LabelEp_total LabelEp_net LabelEp_q1 LabelEp_q2 LabelEp_q3 LabelEp_q4 "
    "LabelEq_total LabelEq_net LabelEq_q1 LabelEq_q2 LabelEq_q3 LabelEq_q4 "
    "LabelEs_imp LabelEs_exp LabelEs_total LabelEs_net LabelEs_q1 LabelEs_q2 LabelEs_q3 LabelEs_q4 "
    "LabelEsa_imp LabelEsa_exp LabelEsb_imp LabelEsb_exp LabelEsc_imp LabelEsc_exp";
const char *const NewMapHidden = "LabelEs LabelEsa LabelEsb LabelEsc";

// The array size N is deduced from the table, so a new cell needs no count. The handler is a
// parameter because totals and phase energies start from different registers.
template <std::size_t N>
void AddEnergyCells(QWidget *Panel, const TEnergyCell (&Cells)[N], QHash<QString, QLabel *> &Captions,
                    TFrameQC_RTEnergy *Page, void (TFrameQC_RTEnergy::*Handler)(const TEnergyLabel *))
{
    const int First = FirstRow(Panel);
    for (const TEnergyCell &Cell : Cells) {
        auto *Label = new TEnergyLabel(Panel, QLatin1String(Cell.Name), Cell.Tag);
        const TReading Reading =
            AddReading(Panel, First + Cell.Row, Cell.Column, QLatin1String(Cell.Caption), Label);
        // The caption is a separate label, kept under the name of its value so that SetShown can
        // hide both.
        Captions.insert(Label->objectName(), Reading.Caption);
        QObject::connect(Label, &TEnergyLabel::Clicked, Page, Handler);
    }
}

}  // namespace

TFrameQC_RTEnergy::TFrameQC_RTEnergy(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQC_RTEnergy"));
    AddTotals();
    AddPhaseEnergies();
    AddPulseInputs();
    AddPanelButtom(this);
    // LayOut uses the panels and the labels of OldMapTotals without a null check, so the three Add
    // methods have to come first.
    LayOut();
    FinishCreate({"Panel1", "Panel25", "Panel2"});
    ConnectTesmoCommands(this, FForm);
}

void TFrameQC_RTEnergy::AddTotals()
{
    QFrame *Panel25 = AddPanel(this, "Panel25");
    AddEnergyCells(Panel25, Totals, FCaptions, this, &TFrameQC_RTEnergy::LabelEp_impClick);
    AddButton(Panel25, FirstRow(Panel25) + TotalRows, 0, "ButtonClearEnergy",
              QStringLiteral("Reset Energy"));
}

void TFrameQC_RTEnergy::AddPhaseEnergies()
{
    AddEnergyCells(AddPanel(this, "Panel1"), PhaseEnergies, FCaptions, this,
                   &TFrameQC_RTEnergy::LabelEpa_impClick);
}

void TFrameQC_RTEnergy::AddPulseInputs()
{
    QFrame *Panel2 = AddPanel(this, "Panel2", QStringLiteral("Pulse Input"));
    const int First = FirstRow(Panel2);
    const char *const Columns[] = {"Name", "Category", "Reading", "Unit"};
    for (int Column = 0; Column < 4; ++Column)
        GridOf(Panel2)->addWidget(new QLabel(QLatin1String(Columns[Column]), Panel2), First, Column);
    // Inputs count from 1, so First + Input leaves row First to the column headings. The value
    // names end in the input number, from "LabelName1" to "LabelUnit4".
    for (int Input = 1; Input <= PulseInputs; ++Input) {
        const QByteArray N = QByteArray::number(Input);
        int Column = 0;
        for (const char *Stem : {"LabelName", "LabelCategory", "LabelReading", "LabelUnit"})
            AddValue(Panel2, First + Input, Column++, (QByteArray(Stem) + N).constData());
    }
}

// Shows or hides a group of values given as names separated by spaces, each with its caption if
// AddEnergyCells recorded one.
void TFrameQC_RTEnergy::SetShown(const char *Names, bool Shown)
{
    for (const QString &Name : QString::fromLatin1(Names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (auto *Value = findChild<QLabel *>(Name))
            Value->setVisible(Shown);
        if (QLabel *Caption = FCaptions.value(Name))
            Caption->setVisible(Shown);
    }
}

// By the register map, then by the model: Tesmo A has no pulse inputs below "3.01", Tesmo D
// neither per-phase energies nor pulse inputs.
void TFrameQC_RTEnergy::LayOut()
{
    // Without a Tesmo form the old map applies with an unknown model, which leaves just the old
    // totals on view.
    const bool NewMap = FForm && FForm->FirmwareGen() == fgFrom301;
    const int Model = FForm ? FForm->SubType : lmUnknown;
    auto *Panel1 = findChild<QWidget *>(QStringLiteral("Panel1"));
    auto *Panel2 = findChild<QWidget *>(QStringLiteral("Panel2"));
    if (NewMap) {
        SetShown(NewMapHidden, false);
        if (Model == lmD) {
            Panel1->hide();
            Panel2->hide();
        }
        return;
    }
    SetShown(OldMapHidden, false);
    // These labels start with offsets for the map from "3.01" and get full registers here.
    // "LabelEq_imp" changes from 16 to 0x015A; left alone, a click on it would preset register 16.
    for (const auto &[Name, Register] : OldMapTotals)
        findChild<TEnergyLabel *>(QLatin1String(Name))->Tag = Register;
    if (Model == lmA) {
        Panel2->hide();
    } else if (Model != lmB && Model != lmC) {
        Panel1->hide();
        Panel2->hide();
    }
}

// From "3.01" the tag is an offset from 0x2080: "LabelEq_total" has 16 + 4 = 20, giving 0x2094.
// Below, the tag is already the register, as set in LayOut or in the table.
void TFrameQC_RTEnergy::LabelEp_impClick(const TEnergyLabel *Label)
{
    if (Label && FForm)
        PresetTesmoEnergy(FForm, Label,
                          FForm->FirmwareGen() == fgFrom301 ? 0x2080 + Label->Tag : Label->Tag);
}

// Here the tag is an offset in both maps and only the base differs: "LabelEpb_exp" with tag 6
// gives 0x20B6 from "3.01" and 0x0166 below.
void TFrameQC_RTEnergy::LabelEpa_impClick(const TEnergyLabel *Label)
{
    if (Label && FForm)
        PresetTesmoEnergy(FForm, Label,
                          (FForm->FirmwareGen() == fgFrom301 ? 0x20B0 : 0x0160) + Label->Tag);
}
