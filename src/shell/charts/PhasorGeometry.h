#pragma once

#include <QPoint>
#include <QSize>

#include <array>

// Geometry of one phasor of a phasor diagram: a line from an origin at an angle (degrees,
// counter-clockwise on screen, where y grows downwards), an arrow head at its tip or at its
// origin, and a label beside the head. Pure functions; PhasorPainter.h draws them.

// The angle brought into [0, 360) by whole turns; a value that is not finite gives 0.
double NormalizeAngle(double Angle);
// The square root of A*A + B*B.
double VectorLength(double A, double B);

// The point at Length pixels from Origin in the direction Angle, each offset rounded.
QPoint PhasorPoint(QPoint Origin, double Length, double Angle);

constexpr double PhasorArrowSpread = 15;   // degrees between the shaft and each barb
// The arrow size of a phasor: 8 pixels when it is longer than 10, else 4.
double PhasorArrowSize(double Length);

// The filled triangle of an arrow head at At: At itself and the two barb ends, Size pixels
// away at Spread degrees either side of the shaft. A head at the tip points away from the
// origin (the barbs turn back by 180 degrees); a head at the origin points towards it.
std::array<QPoint, 3> PhasorArrowHead(QPoint At, bool AtOrigin, double Size, double Spread,
                                      double Angle);

// The top-left corner of a label of size Extent beside the point At of a phasor at Angle:
// above for 45..135 degrees, left for 135..225, below for 225..315, right otherwise.
QPoint PhasorLabelTopLeft(QPoint At, double Angle, QSize Extent);

// Everything DrawPhasor draws for a phasor from (X, Y).
struct TPhasorShape
{
    QPoint Origin;
    QPoint Tip;
    QPoint HeadAt;                    // the tip, or the origin when the head sits there
    std::array<QPoint, 3> Head;
    QPoint LabelTopLeft;              // for a label of the extent given
};
TPhasorShape PhasorShape(QPoint Origin, bool AtOrigin, double Length, double Angle,
                         QSize LabelExtent = QSize());
