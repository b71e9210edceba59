#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QVector>

#include <array>

// The phasor diagrams of the phase-angle and sequence-component pages as pure geometry: dotted
// circles around a centre and labelled phasors from it. Angles are in degrees, counter-clockwise
// on screen; the meters' angles are drawn negated, so that a lagging angle turns clockwise.
// PhasorPainter.h draws a diagram.

struct TDiagramPhasor
{
    QString Text;
    double Angle = 0;
    double Length = 0;
    QColor Colour = Qt::black;
    int PenWidth = 1;
};

// The phasors of the diagrams: voltages black with a pen of 2, the currents of phases A, B and
// C (Phase 0, 1, 2) yellow, lime and red with a pen of 1.
TDiagramPhasor VoltagePhasor(const QString &Text, double Angle, double Length = 0);
TDiagramPhasor CurrentPhasor(int Phase, const QString &Text, double Angle, double Length = 0);

struct TPhasorDiagram
{
    QPoint Centre;
    QVector<QRectF> Circles;   // bounding boxes, corners rounded to whole pixels
    QVector<TDiagramPhasor> Phasors;
};

// The box of a circle of Radius around (Centre, Centre), its corners rounded to the nearest
// pixel.
QRectF DiagramCircle(double Centre, double Radius);

// The phasors of the phase-angle diagram from the angles of V B, V C, I A, I B and I C against
// V A (line-to-neutral: "V A", "V B", "V C") or of V BC, V CA and the currents against V AB
// (line-to-line: "V AB", "V BC", "V CA"), in signed tenths of a degree; the reference is drawn
// at 0 and every other phasor at minus its angle (the meters' angles turn clockwise).
QVector<TDiagramPhasor> PhaseAnglePhasors(const std::array<int, 5> &Tenths, bool LineToLine);

// The phase-angle diagram of a box Height pixels high: one circle of radius (h/2 - 2) / 1.2
// around the middle, every phasor as long as that radius (it shows angles only).
TPhasorDiagram PhaseAngleDiagram(int Height, QVector<TDiagramPhasor> Phasors);

// A sequence component as two parts: the magnitude, and the angle of (X, Y) in (-180, 180],
// 0 for a zero magnitude.
struct TSequencePolar
{
    double Magnitude = 0;
    double Angle = 0;
};
TSequencePolar SequencePolar(double X, double Y);

// One sequence diagram (positive, negative or zero): the voltage and current components
// (tenths of a volt, thousandths of an ampere), where the second part of each is the one
// whose ratio to the magnitude gives the angle, the angles of phases A, B and C, and the
// rated secondary voltage and current (0: lengths are the raw magnitudes in pixels).
struct TSequenceInput
{
    double VolX = 0, VolY = 0;
    double CurX = 0, CurY = 0;
    double RefAngle = 0, OffsetB = 0, OffsetC = 0;
    double RatedVoltage = 0;
    double RatedCurrent = 0;
};

struct TSequenceValues
{
    TSequencePolar Voltage;
    TSequencePolar Current;
    // The angle the currents are turned clockwise from their voltages: 360 minus the current's
    // angle less the voltage's (in tenths of a degree, into [0, 360)), so in (0, 360]; 0 when
    // either magnitude is 0.
    double Phi = 0;
    QString VoltageText;   // "%.1f V"
    QString CurrentText;   // "%.3f A"
    QString PhiText;       // "%.1f " and the degree sign
};
TSequenceValues SequenceValues(const TSequenceInput &Input);

// The other way to state that angle: the current's angle less the voltage's (in tenths of a
// degree, into [0, 360)), a component of zero magnitude counting as angle 0; so a current in phase
// with its voltage is 0 and one without a voltage has its own angle.
double SequenceCurrentAngle(const TSequenceValues &Values);
// An angle between the components as the pages show it: "%.1f " and the degree sign.
QString SequenceAngleText(double Degrees);

// The length of a magnitude in a box whose radius to the edge is Reach: the rated value
// (Rated, in units of Scale register steps) reaches Reach / 1.2; with Rated 0 the magnitude.
double SequenceLength(double Magnitude, double Rated, double Scale, double Reach);

// The diagram in a box Height pixels high: four dotted circles (the rated value at
// (h/2 - 1) / 1.2, and 0.8, 0.6, 0.4 of it), the voltages "V A", "V B", "V C" (pen width 2,
// black) at the negated phase angles, the currents "I A" (yellow), "I B" (lime), "I C" (red)
// turned clockwise by phi from them.
TPhasorDiagram SequenceDiagram(const TSequenceInput &Input, int Height);
