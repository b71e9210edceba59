#include "series/varnik/frmQB_PhaseAngle.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/PageLayout.h"
#include "shell/PaintBox.h"
#include "shell/PhasorPainter.h"

#include <QFrame>
#include <QGridLayout>

using namespace PageLayout;

namespace {

const int BoxSize = 224;

}  // namespace

TFrameQB_PhaseAngle::TFrameQB_PhaseAngle(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQB_PhaseAngle"));
    AddReadings(AddPanel(this, "PanelPhaseAngleLN"),
                {{"Ph Angle V AN (V AN)", "LabelPA_Va_Va"}, {"Ph Angle V BN (V AN)", "LabelPA_Va_Vb"},
                 {"Ph Angle V CN (V AN)", "LabelPA_Va_Vc"}, {"Ph Angle I A (V AN)", "LabelPA_Va_Ia"},
                 {"Ph Angle I B (V AN)", "LabelPA_Va_Ib"}, {"Ph Angle I C (V AN)", "LabelPA_Va_Ic"}},
                3);
    const QVector<TReading> LineToLine = AddReadings(
        AddPanel(this, "PanelPhaseAngleLL"),
        {{"Ph Angle V AB (V AB)", "LabelPA_Vab_Vab"}, {"Ph Angle V BC (V AB)", "LabelPA_Vab_Vbc"},
         {"Ph Angle V CA (V AB)", "LabelPA_Vab_Vca"}, {"Ph Angle I A (V AB)", "LabelPA_Vab_Ia"},
         {"Ph Angle I B (V AB)", "LabelPA_Vab_Ib"}, {"Ph Angle I C (V AB)", "LabelPA_Vab_Ic"}},
        3);
    QFrame *Panel142 = AddPanel(this, "Panel142", QStringLiteral("Phasor Diagram"));
    FPaintBoxPA = new TPaintBox(Panel142, "PaintBoxPA", BoxSize, BoxSize);
    GridOf(Panel142)->addWidget(FPaintBoxPA, FirstRow(Panel142), 0, Qt::AlignLeft);
    FPaintBoxPA->OnPaint = [this](QPainter &Canvas) { PaintBoxPAPaint(Canvas); };
    AddPanelButtom(this);
    FinishCreate({"Panel142", "PanelPhaseAngleLL", "PanelPhaseAngleLN"});

    // Meters below "3.01" give no angle of V CA.
    LineToLine.at(2).SetVisible(FForm && FForm->FirmwareAtLeast("3.01"));
}

// Nothing, not even the circle, until the meter has sent its angles.
void TFrameQB_PhaseAngle::PaintBoxPAPaint(QPainter &Canvas)
{
    if (!FForm || !FForm->PhaseAnglesPresent)
        return;
    const QVector<TDiagramPhasor> Phasors = VarnikPhaseAnglePhasors(
        FForm->PhaseAngles, FForm->LineToLineWiring, FForm->FirmwareBelow("3.01"));
    DrawPhasorDiagram(Canvas, PhaseAngleDiagram(FPaintBoxPA->height(), Phasors));
}
