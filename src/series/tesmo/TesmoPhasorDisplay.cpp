// The blocks of the Sequence Component and Phase Angles pages from "3.01". Their paint boxes
// draw from the values the device logic keeps: the display hands the components and the
// phase-angle flag to the view, which stores them before the page is written.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "series/tesmo/frmTesmoForm.h"
#include "series/tesmo/frmQF3_PhaseSequence.h"

namespace {

const char *const AnglesToVa[] = {"LabelPA_Va_Va", "LabelPA_Va_Vb", "LabelPA_Va_Vc",
                                  "LabelPA_Va_Ia", "LabelPA_Va_Ib", "LabelPA_Va_Ic"};
const char *const AnglesToVab[] = {"LabelPA_Vab_Vab", "LabelPA_Vab_Vbc", "LabelPA_Vab_Vca",
                                   "LabelPA_Vab_Ia", "LabelPA_Vab_Ib", "LabelPA_Vab_Ic"};

}  // namespace

void DecodeSequenceUnbalance(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelU_unbl_seq"), Block.Device.FormatUnbalance(Block.Words.at(0)));
    Display.Page.SetText(QStringLiteral("LabelI_unbl_seq"), Block.Device.FormatUnbalance(Block.Words.at(1)));
}

void DecodeSequenceComponents(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    TSequenceComponents Components{};
    for (std::size_t I = 0; I < Components.size(); ++I)
        Components[I] = qint16(Block.Words.at(int(I)));
    Display.SequenceComponents = Components;
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"})
        Display.Page.Repaint(QLatin1String(Box));
    PutSequenceComplexTexts(Components, Display.Page);
    PutSequenceTexts(TesmoSequenceTabs(), Components, Display.Page);
}

// The device logic stored the signed angles before the view saw the block; the reference shows
// 0 on both panels, and both are written whichever the wiring shows.
void DecodePhaseAngles(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    Display.PhaseAnglesValid = true;
    Display.Page.Repaint(QStringLiteral("PaintBoxPA"));
    const std::array<int, 5> &Angles = Block.Device.PhaseAngleWords;
    for (int I = 0; I < 6; ++I) {
        const QString Text = Block.Device.FormatAngle(I == 0 ? 0 : Angles.at(std::size_t(I - 1)));
        Display.Page.SetText(QLatin1String(AnglesToVa[I]), Text);
        Display.Page.SetText(QLatin1String(AnglesToVab[I]), Text);
    }
}
