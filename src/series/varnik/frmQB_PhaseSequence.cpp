#include "series/varnik/frmQB_PhaseSequence.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/PageDisplay.h"
#include "shell/PageLayout.h"
#include "shell/PaintBox.h"
#include "shell/PhasorPainter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

using namespace PageLayout;

namespace {

const int BoxSize = 322;
const char *const Captions[] = {"Positive Sequence", "Negative Sequence", "Zero Sequence"};

}  // namespace

TFrameQB_PhaseSequence::TFrameQB_PhaseSequence(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_PhaseSequence"));
    AddReadings(AddPanel(this, "Panel5"),
                {{"Unbalance V", "LabelU_unbl_seq"}, {"Unbalance I", "LabelI_unbl_seq"}}, 1);
    QFrame *Panel6 = AddPanel(this, "Panel6");
    auto *Tabs = new QTabWidget(Panel6);
    Tabs->setObjectName(QStringLiteral("PageControl1"));
    GridOf(Panel6)->addWidget(Tabs, FirstRow(Panel6), 0);
    int Index = 0;
    for (const TVarnikSequenceTab &Tab : VarnikSequenceTabs())
        AddSequenceTab(Tabs, Tab, QLatin1String(Captions[Index++]));
    AddPanelButtom(this);
    FinishCreate({"Panel5", "Panel6"});

    // A page made after the values came shows their magnitudes at once, as its diagrams do.
    if (FForm && FForm->SequenceWordsPresent) {
        TPageDisplay Texts;
        PutSequenceTexts(FForm->SequenceWords, Texts);
        ApplyPageDisplay(this, Texts);
    }
}

// The box with its caption below it, and beside it the values of V A and I A.
void TFrameQB_PhaseSequence::AddSequenceTab(QTabWidget *Tabs, const TVarnikSequenceTab &Tab,
                                            const QString &Caption)
{
    auto *Sheet = new QWidget(Tabs);
    auto *Grid = new QGridLayout(Sheet);
    Grid->setHorizontalSpacing(12);
    auto *Box = new TPaintBox(Sheet, Tab.Box, BoxSize, BoxSize);
    Box->OnPaint = [this, Box, &Tab](QPainter &Canvas) { DrawSequenceDiagram(Canvas, Box, Tab); };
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
void TFrameQB_PhaseSequence::DrawSequenceDiagram(QPainter &Canvas, const TPaintBox *Box,
                                                 const TVarnikSequenceTab &Tab)
{
    if (!FForm || !FForm->SequenceWordsPresent)
        return;
    const TSequenceInput Input =
        VarnikSequenceInput(Tab, FForm->SequenceWords, FForm->PT2Value, FForm->CT2Divisor);
    DrawPhasorDiagram(Canvas, SequenceDiagram(Input, Box->height()));
}
