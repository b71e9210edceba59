/*
 * Formats a meter's twelve signed sequence components as label texts on a page. PutSequenceTexts
 * goes tab by tab: SequenceInputOf picks the tab's four parts, SequenceValues turns them into
 * texts, and the tab's suffix completes the label names. PutSequenceComplexTexts needs no tabs and
 * walks a fixed table of labels instead. Nothing is kept between calls.
 */
#include "shell/controls/SequenceTabs.h"

#include "comm/protocol/glbMain.h"
#include "shell/controls/PageDisplay.h"

namespace {

// "real + imaginaryj", each part scaled by Scale and written "%6.<Decimals>f".
QString ComplexText(int Real, int Imaginary, double Scale, int Decimals)
{
    const auto Part = [&](int Value) {
        // Scale is a double, so the division keeps its fraction: 2305 at scale 10 with one decimal
        // gives "230.5", padded on the left to " 230.5". A negative imaginary part keeps its own
        // sign after the " + ".
        return QStringLiteral("%1").arg(FormatFixed(Value / Scale, Decimals), 6);
    };
    return Part(Real) + QStringLiteral(" + ") + Part(Imaginary) + QLatin1Char('j');
}

struct TComplexLabel
{
    const char *Label;
    int Real;   // the imaginary part follows
    double Scale;
    int Decimals;
};

// Real advances by two because each value takes two places; the last row reads 10 and 11, the end
// of the array.
const TComplexLabel ComplexLabels[] = {
    {"LabelPS_Ua_pos", 0, 10, 1},   {"LabelPS_Ua_neg", 2, 10, 1},   {"LabelPS_Ua_zero", 4, 10, 1},
    {"LabelPS_Ia_pos", 6, 1000, 3}, {"LabelPS_Ia_neg", 8, 1000, 3}, {"LabelPS_Ia_zero", 10, 1000, 3},
};

}  // namespace

TSequenceInput SequenceInputOf(const TSequenceTab &Tab, const TSequenceComponents &Components,
                               double RatedVoltage, double RatedCurrent)
{
    // A negative index becomes huge in the cast, so at() throws for it as for one above 11.
    const auto Part = [&Components](int Index) { return double(Components.at(std::size_t(Index))); };
    TSequenceInput Input;
    Input.VolX = Part(Tab.VolX);
    Input.VolY = Part(Tab.VolY);
    Input.CurX = Part(Tab.CurX);
    Input.CurY = Part(Tab.CurY);
    Input.OffsetB = Tab.OffsetB;
    Input.OffsetC = Tab.OffsetC;
    Input.RatedVoltage = RatedVoltage;
    Input.RatedCurrent = RatedCurrent;
    return Input;
}

void PutSequenceTexts(std::span<const TSequenceTab> Tabs, const TSequenceComponents &Components,
                      TPageDisplay &Page, TSequencePhi Phi)
{
    for (const TSequenceTab &Tab : Tabs) {
        // The ratings are passed as 0, so these Values serve the labels only; a diagram needs an
        // input built with the real ratings.
        const TSequenceValues Values = SequenceValues(SequenceInputOf(Tab, Components, 0, 0));
        const QString Suffix = QLatin1String(Tab.Suffix);
        Page.SetText(QStringLiteral("LabelPS_UaM") + Suffix, Values.VoltageText);
        Page.SetText(QStringLiteral("LabelPS_IaM") + Suffix, Values.CurrentText);
        Page.SetText(QStringLiteral("LabelPS_UIa") + Suffix,
                     Phi == TSequencePhi::Lag ? Values.PhiText
                                              : SequenceAngleText(SequenceCurrentAngle(Values)));
    }
}

void PutSequenceComplexTexts(const TSequenceComponents &Components, TPageDisplay &Page)
{
    for (const TComplexLabel &L : ComplexLabels)
        Page.SetText(QLatin1String(L.Label),
                     ComplexText(Components.at(std::size_t(L.Real)),
                                 Components.at(std::size_t(L.Real) + 1), L.Scale, L.Decimals));
}
