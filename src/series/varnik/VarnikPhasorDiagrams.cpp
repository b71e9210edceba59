#include "series/varnik/VarnikPhasorDiagrams.h"

#include "shell/PageDisplay.h"

namespace {

// A phasor of the phase-angle diagram: its text, the register of its angle (-1: the reference
// at 0) and whether it is a voltage, else the current of phase Phase.
struct TAnglePhasor
{
    const char *Text;
    int Register;
    int Phase;   // -1: a voltage
};

const TAnglePhasor LineToNeutralPhasors[] = {{"V A", -1, -1}, {"V B", 0, -1}, {"V C", 1, -1},
                                      {"I A", 2, 0},   {"I B", 3, 1},  {"I C", 4, 2}};
const TAnglePhasor LineToLinePhasors[] = {{"V AB", -1, -1}, {"V BC", 0, -1}, {"V CA", 1, -1},
                                   {"I A", 2, 0},    {"I B", 3, 1},   {"I C", 4, 2}};
// Older meters measure a line-to-line wiring against V AB in registers of their own.
const TAnglePhasor LineToLineBelow301Phasors[] = {
    {"V AB", -1, -1}, {"V BC", 5, -1}, {"I A", 6, 0}, {"I B", 7, 1}, {"I C", 8, 2}};

const TVarnikSequenceTab SequenceTabs[] = {
    {"_pos", "PaintBoxPos", 1, 0, 7, 6, 120, 240},
    {"_neg", "PaintBoxNeg", 3, 2, 9, 8, 240, 120},
    {"_zero", "PaintBoxZero", 5, 4, 11, 10, 0, 0},
};

}  // namespace

QVector<TDiagramPhasor> VarnikPhaseAnglePhasors(const std::array<qint16, 9> &Angles,
                                                bool LineToLine, bool Below301)
{
    std::span<const TAnglePhasor> Table = LineToNeutralPhasors;
    if (LineToLine)
        Table = Below301 ? std::span<const TAnglePhasor>(LineToLineBelow301Phasors) : LineToLinePhasors;
    QVector<TDiagramPhasor> Phasors;
    for (const TAnglePhasor &Row : Table) {
        const double Angle = Row.Register < 0 ? 0.0 : -Angles.at(Row.Register) / 10.0;
        const QString Text = QLatin1String(Row.Text);
        Phasors.append(Row.Phase < 0 ? VoltagePhasor(Text, Angle) : CurrentPhasor(Row.Phase, Text, Angle));
    }
    return Phasors;
}

std::span<const TVarnikSequenceTab> VarnikSequenceTabs()
{
    return SequenceTabs;
}

TSequenceInput VarnikSequenceInput(const TVarnikSequenceTab &Tab,
                                   const std::array<quint16, 12> &Words, double RatedVoltage,
                                   double RatedCurrent)
{
    const auto Signed = [&Words](int Index) { return double(qint16(Words.at(Index))); };
    TSequenceInput Input;
    Input.VolX = Signed(Tab.VolX);
    Input.VolY = Signed(Tab.VolY);
    Input.CurX = Signed(Tab.CurX);
    Input.CurY = Signed(Tab.CurY);
    Input.OffsetB = Tab.OffsetB;
    Input.OffsetC = Tab.OffsetC;
    Input.RatedVoltage = RatedVoltage;
    Input.RatedCurrent = RatedCurrent;
    return Input;
}

void PutSequenceTexts(const std::array<quint16, 12> &Words, TPageDisplay &Page)
{
    for (const TVarnikSequenceTab &Tab : SequenceTabs) {
        const TSequenceValues Values = SequenceValues(VarnikSequenceInput(Tab, Words, 0, 0));
        const QString Suffix = QLatin1String(Tab.Suffix);
        Page.SetText(QStringLiteral("LabelPS_UaM") + Suffix, Values.VoltageText);
        Page.SetText(QStringLiteral("LabelPS_IaM") + Suffix, Values.CurrentText);
        Page.SetText(QStringLiteral("LabelPS_UIa") + Suffix, Values.PhiText);
    }
}
