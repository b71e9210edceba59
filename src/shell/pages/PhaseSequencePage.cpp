/*
 * Builds the unbalance readings and one tab per sequence, then fills them from what the subclass
 * returns through SequenceState. Two paths read that state: each box's paint handler, which asks
 * again at every paint, and ShowKeptValues, which writes the texts once when called. Both do
 * nothing while the state is empty. The tab descriptions come from the caller and are referred to,
 * not copied.
 */
#include "shell/pages/PhaseSequencePage.h"

#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/charts/PaintBox.h"
#include "shell/charts/PhasorPainter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

using namespace PageLayout;

namespace {

const int BoxSize = 322;
const char *const Captions[] = {"Positive Sequence", "Negative Sequence", "Zero Sequence"};

}  // namespace

// Tabs must outlive the page, because FTabs and the paint handlers keep pointing into the caller's
// array.
TPhaseSequencePage::TPhaseSequencePage(TFormDeviceUI *AView, std::span<const TSequenceTab> Tabs,
                                       TSequencePhi Phi)
    : TPageFrame(AView), FTabs(Tabs), FPhi(Phi)
{
    AddReadings(AddPanel(this, "Panel5"),
                {{"Unbalance V", "LabelU_unbl_seq"}, {"Unbalance I", "LabelI_unbl_seq"}}, 1);
    QFrame *Panel6 = AddPanel(this, "Panel6");
    auto *TabControl = new QTabWidget(Panel6);
    TabControl->setObjectName(QStringLiteral("PageControl1"));
    GridOf(Panel6)->addWidget(TabControl, FirstRow(Panel6), 0);
    // Captions are matched to tabs by position, so the caller's order must be positive, negative,
    // zero. Fewer tabs give fewer sheets, and a fourth would be left out for want of a caption.
    for (std::size_t Index = 0; Index < Tabs.size() && Index < std::size(Captions); ++Index)
        AddSequenceTab(TabControl, Tabs[Index], QLatin1String(Captions[Index]));
    AddPanelButtom(this);
    FinishCreate({"Panel5", "Panel6"});
}

// SequenceState is pure virtual here, so this can't be called from the base constructor; the
// subclass calls it once its own part is ready.
void TPhaseSequencePage::ShowKeptValues()
{
    if (const std::optional<TSequenceState> State = SequenceState()) {
        TPageDisplay Texts;
        PutSequenceTexts(FTabs, State->Components, Texts, FPhi);
        ApplyPageDisplay(this, Texts);
    }
}

// The box with its caption below it, and beside it the values of V A and I A.
void TPhaseSequencePage::AddSequenceTab(QTabWidget *Tabs, const TSequenceTab &Tab,
                                        const QString &Caption)
{
    auto *Sheet = new QWidget(Tabs);
    auto *Grid = new QGridLayout(Sheet);
    Grid->setHorizontalSpacing(12);
    auto *Box = new TPaintBox(Sheet, Tab.Box, BoxSize, BoxSize);
    // Tab is captured by reference and names an element of the caller's array, not a local of this
    // method, so it is still valid when the box is painted later.
    Box->OnPaint = [this, Box, &Tab](QPainter &Canvas) { DrawSequenceDiagram(Canvas, Box, Tab); };
    // The box spans rows 0 to 5 and its caption takes row 6. The five readings fill rows 0 to 4
    // beside it, and the stretch on row 5 takes the spare height so that they stay together at the
    // top.
    Grid->addWidget(Box, 0, 0, 6, 1);
    Grid->addWidget(new QLabel(Caption + QStringLiteral(" Diagram"), Sheet), 6, 0, Qt::AlignHCenter);
    const QByteArray Suffix(Tab.Suffix);
    const std::pair<const char *, QByteArray> Readings[] = {
        {"Phasor V A:", "LabelPS_Ua" + Suffix},
        {"Phasor I A:", "LabelPS_Ia" + Suffix},
        {"Volts A =", "LabelPS_UaM" + Suffix},
        {"I A        =", "LabelPS_IaM" + Suffix},
        {"\u03C6uaia  =", "LabelPS_UIa" + Suffix},
    };
    int Row = 0;
    for (const auto &[Text, Name] : Readings)
        AddReading(Sheet, Row++, 1, QString::fromUtf8(Text), Name.constData());
    Grid->setRowStretch(5, 1);
    Grid->setColumnStretch(3, 1);
    Tabs->addTab(Sheet, Caption);
}

// Nothing, not even the circles, until the meter has sent the values.
void TPhaseSequencePage::DrawSequenceDiagram(QPainter &Canvas, const TPaintBox *Box,
                                             const TSequenceTab &Tab)
{
    if (const std::optional<TSequenceState> State = SequenceState()) {
        const TSequenceInput Input =
            SequenceInputOf(Tab, State->Components, State->RatedVoltage, State->RatedCurrent);
        DrawPhasorDiagram(Canvas, SequenceDiagram(Input, Box->height()));
    }
}
