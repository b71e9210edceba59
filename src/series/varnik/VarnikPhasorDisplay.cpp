// The blocks of the sequence component and phase angle pages. Their phasor boxes draw from the
// device's drawing state, which the display stores before the boxes are repainted.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "comm/glbMain.h"
#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

// A complex value of two signed registers: "real + imaginaryj", each scaled by Scale and
// written "%6.<Decimals>f".
QString ComplexText(quint16 Real, quint16 Imaginary, double Scale, int Decimals)
{
    const auto Part = [&](quint16 Word) {
        return QStringLiteral("%1").arg(FormatFixed(qint16(Word) / Scale, Decimals), 6);
    };
    return Part(Real) + QStringLiteral(" + ") + Part(Imaginary) + QLatin1Char('j');
}

struct TComplexLabel
{
    const char *Label;
    int Register;
    double Scale;
    int Decimals;
};

const TComplexLabel SequenceLabels[] = {
    {"LabelPS_Ua_pos", 0, 10, 1},   {"LabelPS_Ua_neg", 2, 10, 1},   {"LabelPS_Ua_zero", 4, 10, 1},
    {"LabelPS_Ia_pos", 6, 1000, 3}, {"LabelPS_Ia_neg", 8, 1000, 3}, {"LabelPS_Ia_zero", 10, 1000, 3},
};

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
    for (const TComplexLabel &L : SequenceLabels)
        Display.Page.SetText(QLatin1String(L.Label),
                             ComplexText(Block.Words.at(L.Register), Block.Words.at(L.Register + 1),
                                         L.Scale, L.Decimals));
    PutSequenceTexts(Words, Display.Page);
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
