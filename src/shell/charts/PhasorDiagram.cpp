/*
 * Turns meter angles and sequence components into a TPhasorDiagram, plain geometry that a painter
 * can draw without further arithmetic. The phase-angle path builds its list of phasors first and
 * gives them their length afterwards, when the box height is known. The sequence path goes from
 * Cartesian parts to polar values and Phi, then scales the magnitudes so that the rated value
 * lands on the outer circle. Both put the centre at half the height in x and y, so the box is
 * taken to be square.
 */
#include "shell/charts/PhasorDiagram.h"

#include "comm/protocol/glbMain.h"
#include "shell/charts/PhasorGeometry.h"

#include <cmath>
#include <numbers>
#include <span>

namespace {

const QColor PhaseColours[] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(255, 0, 0)};
const double RatedShare = 1.2;   // the box reaches 120 % of the rated value

// A phasor of the phase-angle diagram: its text, the angle it takes (-1: the reference at 0)
// and whether it is a voltage (-1), else the current of phase Phase.
struct TAnglePhasor
{
    const char *Text;
    // An index into the five measured angles, not an angle itself.
    int Angle;
    int Phase;
};

const TAnglePhasor LineToNeutralPhasors[] = {{"V A", -1, -1}, {"V B", 0, -1}, {"V C", 1, -1},
                                             {"I A", 2, 0},   {"I B", 3, 1},  {"I C", 4, 2}};
const TAnglePhasor LineToLinePhasors[] = {{"V AB", -1, -1}, {"V BC", 0, -1}, {"V CA", 1, -1},
                                          {"I A", 2, 0},    {"I B", 3, 1},   {"I C", 4, 2}};

// Halves go away from zero: 100.5 becomes 101 and -100.5 becomes -101.
int Rounded(double Value)
{
    return int(std::lround(Value));
}

}  // namespace

TDiagramPhasor VoltagePhasor(const QString &Text, double Angle, double Length)
{
    return {Text, Angle, Length, Qt::black, 2};
}

TDiagramPhasor CurrentPhasor(int Phase, const QString &Text, double Angle, double Length)
{
    // A phase out of range is clamped, so it takes the colour of A or C instead of reading past
    // the table.
    return {Text, Angle, Length, PhaseColours[qBound(0, Phase, 2)], 1};
}

QRectF DiagramCircle(double Centre, double Radius)
{
    const QPointF TopLeft(Rounded(Centre - Radius), Rounded(Centre - Radius));
    const QPointF BottomRight(Rounded(Centre + Radius), Rounded(Centre + Radius));
    return QRectF(TopLeft, BottomRight);
}

QVector<TDiagramPhasor> PhaseAnglePhasors(const std::array<int, 5> &Tenths, bool LineToLine)
{
    QVector<TDiagramPhasor> Phasors;
    const std::span<const TAnglePhasor> Table =
        LineToLine ? std::span<const TAnglePhasor>(LineToLinePhasors) : LineToNeutralPhasors;
    for (const TAnglePhasor &Row : Table) {
        // Tenths become degrees and change sign, so a reading of 1200 is drawn at -120.
        const double Angle = Row.Angle < 0 ? 0.0 : -Tenths.at(std::size_t(Row.Angle)) / 10.0;
        const QString Text = QLatin1String(Row.Text);
        Phasors.append(Row.Phase < 0 ? VoltagePhasor(Text, Angle) : CurrentPhasor(Row.Phase, Text, Angle));
    }
    return Phasors;
}

TPhasorDiagram PhaseAngleDiagram(int Height, QVector<TDiagramPhasor> Phasors)
{
    const double Half = Height / 2.0;
    // A height of 200 gives Half 100 and Radius 98 / 1.2 = 81.67, so the circle's box runs from 18
    // to 182.
    const double Radius = (Half - 2) / RatedShare;
    TPhasorDiagram Diagram;
    Diagram.Centre = QPoint(Rounded(Half), Rounded(Half));
    Diagram.Circles = {DiagramCircle(Half, Radius)};
    for (TDiagramPhasor &Phasor : Phasors)
        Phasor.Length = Radius;
    Diagram.Phasors = std::move(Phasors);
    return Diagram;
}

// atan2 keeps the quadrant: a component whose first part turns negative moves on smoothly
// instead of jumping to the mirrored angle.
TSequencePolar SequencePolar(double X, double Y)
{
    const double Magnitude = VectorLength(X, Y);
    // A zero vector has no direction, so both fields keep their zero defaults; SequenceValues
    // tests for exactly this 0.
    if (Magnitude == 0)
        return {};
    return {Magnitude, std::atan2(Y, X) * 180 / std::numbers::pi};
}

TSequenceValues SequenceValues(const TSequenceInput &Input)
{
    TSequenceValues Values;
    Values.Voltage = SequencePolar(Input.VolX, Input.VolY);
    Values.Current = SequencePolar(Input.CurX, Input.CurY);
    if (Values.Voltage.Magnitude != 0 && Values.Current.Magnitude != 0) {
        // Rounded to tenths, ties to even.
        const double Difference =
            std::nearbyint((Values.Current.Angle - Values.Voltage.Angle) * 10) / 10;
        // A voltage at 10 and a current at -20 degrees differ by -30, which normalizes to 330 and
        // makes Phi 30; equal angles give 360, not 0.
        Values.Phi = 360 - NormalizeAngle(Difference);
    }
    Values.VoltageText = FormatFixed(Values.Voltage.Magnitude / 10, 1) + QStringLiteral(" V");
    Values.CurrentText = FormatFixed(Values.Current.Magnitude / 1000, 3) + QStringLiteral(" A");
    Values.PhiText = SequenceAngleText(Values.Phi);
    return Values;
}

// When both magnitudes are nonzero, this angle and Phi add up to 360: a pair with Phi 30 gives 330
// here.
double SequenceCurrentAngle(const TSequenceValues &Values)
{
    // Rounded to tenths, ties to even.
    return NormalizeAngle(std::nearbyint((Values.Current.Angle - Values.Voltage.Angle) * 10) / 10);
}

QString SequenceAngleText(double Degrees)
{
    return FormatFixed(Degrees, 1) + QLatin1Char(' ') + DegreeSignText();
}

double SequenceLength(double Magnitude, double Rated, double Scale, double Reach)
{
    if (Rated == 0)
        return Magnitude;
    // With Rated 120, Scale 10 and Reach 99, a magnitude of 1200 gives 1200 / 1440 * 99 = 82.5,
    // the radius of the outer circle.
    return Magnitude / (Rated * RatedShare * Scale) * Reach;
}

TPhasorDiagram SequenceDiagram(const TSequenceInput &Input, int Height)
{
    const TSequenceValues Values = SequenceValues(Input);
    const double Half = Height / 2.0;
    const double Reach = Half - 1;
    // Rated is a radius in pixels here, not the rated voltage or current of Input.
    const double Rated = Reach / RatedShare;
    TPhasorDiagram Diagram;
    Diagram.Centre = QPoint(Rounded(Half), Rounded(Half));
    for (const double Share : {1.0, 0.8, 0.6, 0.4})
        Diagram.Circles.append(DiagramCircle(Half, Rated * Share));

    const double VoltageLength = SequenceLength(Values.Voltage.Magnitude, Input.RatedVoltage, 10, Reach);
    const double CurrentLength = SequenceLength(Values.Current.Magnitude, Input.RatedCurrent, 1000, Reach);
    const double PhaseAngles[] = {Input.RefAngle, Input.OffsetB, Input.OffsetC};
    const char *const Voltages[] = {"V A", "V B", "V C"};
    const char *const Currents[] = {"I A", "I B", "I C"};
    for (int P = 0; P < 3; ++P) {
        // Phase A's reference is drawn as given, the others turned clockwise.
        const double Angle = P == 0 ? Input.RefAngle : -PhaseAngles[P];
        Diagram.Phasors.append(VoltagePhasor(QLatin1String(Voltages[P]), Angle, VoltageLength));
    }
    // The currents follow the voltages in the list, so a painter that goes through it in order
    // draws them on top.
    for (int P = 0; P < 3; ++P)
        Diagram.Phasors.append(CurrentPhasor(P, QLatin1String(Currents[P]),
                                             -(Values.Phi + PhaseAngles[P]), CurrentLength));
    return Diagram;
}
