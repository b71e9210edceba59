// The blocks of the sequence component and phase angle pages. Their phasor boxes draw from the
// device's drawing state, which the display stores before the boxes are repainted.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

// Angles a0..a4 against V AN; below "3.01" a5..a8 against V AB, from it a0..a4 again.
const char *const AnglesToVa[] = {"LabelPA_Va_Vb", "LabelPA_Va_Vc", "LabelPA_Va_Ia",
                                  "LabelPA_Va_Ib", "LabelPA_Va_Ic"};
const char *const AnglesToVabBelow301[] = {"LabelPA_Vab_Vbc", "LabelPA_Vab_Ia", "LabelPA_Vab_Ib",
                                           "LabelPA_Vab_Ic"};
const char *const AnglesToVabFrom301[] = {"LabelPA_Vab_Vbc", "LabelPA_Vab_Vca", "LabelPA_Vab_Ia",
                                          "LabelPA_Vab_Ib", "LabelPA_Vab_Ic"};

template <std::size_t N>
void PutAngles(const TVarnikBlock &Block, const char *const (&Labels)[N], int First,
               TPageDisplay &Page)
{
    for (std::size_t I = 0; I < N; ++I)
        Page.SetText(QLatin1String(Labels[I]),
                     Block.Device.FormatAngle(qint16(Block.Words.at(First + int(I)))));
}

}  // namespace

void DecodeSequence(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    std::array<quint16, 12> Words{};
    std::copy_n(Block.Words.cbegin(), Words.size(), Words.begin());
    Display.SequenceWords = Words;
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"})
        Display.Page.Repaint(QLatin1String(Box));
    const TSequenceComponents Components = VarnikSequenceComponents(Words);
    PutSequenceComplexTexts(Components, Display.Page);
    PutSequenceTexts(VarnikSequenceTabs(), Components, Display.Page);
}

void DecodeSequenceUnbalance(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    const QVector<quint16> &W = Block.Words;
    Display.Page.SetText(QStringLiteral("LabelU_unbl_seq"), Device.FormatUnbalanceFloat(W.at(0), W.at(1)));
    Display.Page.SetText(QStringLiteral("LabelI_unbl_seq"), Device.FormatUnbalanceFloat(W.at(2), W.at(3)));
}

// The references show 0; from "3.01" the meter gives the line-to-line angles against V AB in
// the registers of the line-to-neutral ones.
void DecodePhaseAngles(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.PhaseAnglesPresent = true;
    Display.Page.Repaint(QStringLiteral("PaintBoxPA"));
    const QString Zero = Block.Device.FormatAngle(0);
    Display.Page.SetText(QStringLiteral("LabelPA_Va_Va"), Zero);
    PutAngles(Block, AnglesToVa, 0, Display.Page);
    Display.Page.SetText(QStringLiteral("LabelPA_Vab_Vab"), Zero);
    if (Block.Device.FirmwareBelow("3.01"))
        PutAngles(Block, AnglesToVabBelow301, 5, Display.Page);
    else
        PutAngles(Block, AnglesToVabFrom301, 0, Display.Page);
}
