/*
 * Lays out angle readings against V AN and V AB beside a phasor box, and draws the diagram each
 * time the box is painted. The constructor only installs the paint handler; the phasors come from
 * the subclass through DiagramPhasors at paint time, so the page keeps no copy of them.
 */
#include "shell/pages/PhaseAnglePage.h"

#include "shell/charts/PaintBox.h"
#include "shell/charts/PhasorPainter.h"

#include <QFrame>
#include <QGridLayout>

using namespace PageLayout;

namespace {

const int BoxSize = 224;

}  // namespace

TPhaseAnglePage::TPhaseAnglePage(TFormDeviceUI *AView) : TPageFrame(AView)
{
    AddReadings(AddPanel(this, "PanelPhaseAngleLN"),
                {{"Ph Angle V AN (V AN)", "LabelPA_Va_Va"}, {"Ph Angle V BN (V AN)", "LabelPA_Va_Vb"},
                 {"Ph Angle V CN (V AN)", "LabelPA_Va_Vc"}, {"Ph Angle I A (V AN)", "LabelPA_Va_Ia"},
                 {"Ph Angle I B (V AN)", "LabelPA_Va_Ib"}, {"Ph Angle I C (V AN)", "LabelPA_Va_Ic"}},
                3);
    LineToLineReadings = AddReadings(
        AddPanel(this, "PanelPhaseAngleLL"),
        {{"Ph Angle V AB (V AB)", "LabelPA_Vab_Vab"}, {"Ph Angle V BC (V AB)", "LabelPA_Vab_Vbc"},
         {"Ph Angle V CA (V AB)", "LabelPA_Vab_Vca"}, {"Ph Angle I A (V AB)", "LabelPA_Vab_Ia"},
         {"Ph Angle I B (V AB)", "LabelPA_Vab_Ib"}, {"Ph Angle I C (V AB)", "LabelPA_Vab_Ic"}},
        3);
    QFrame *Panel142 = AddPanel(this, "Panel142", QStringLiteral("Phasor Diagram"));
    FPaintBoxPA = new TPaintBox(Panel142, "PaintBoxPA", BoxSize, BoxSize);
    GridOf(Panel142)->addWidget(FPaintBoxPA, FirstRow(Panel142), 0, Qt::AlignLeft);
    // The handler must not run during this constructor: DiagramPhasors is pure virtual here and
    // can be answered only once the subclass exists.
    FPaintBoxPA->OnPaint = [this](QPainter &Canvas) { PaintBoxPAPaint(Canvas); };
    AddPanelButtom(this);
    FinishCreate({"Panel142", "PanelPhaseAngleLL", "PanelPhaseAngleLN"});
}

void TPhaseAnglePage::PaintBoxPAPaint(QPainter &Canvas)
{
    // The diagram is sized by the box's height alone, which suits it because the box is created
    // square.
    if (const std::optional<QVector<TDiagramPhasor>> Phasors = DiagramPhasors())
        DrawPhasorDiagram(Canvas, PhaseAngleDiagram(FPaintBoxPA->height(), *Phasors));
}
