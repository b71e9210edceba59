#pragma once

#include <QString>

class QPainter;
struct TPhasorDiagram;

// Drawing of the phasor geometry (PhasorGeometry.h) on a painter, in its pen: the line from
// (X, Y) at Angle degrees, Length pixels long, the filled arrow head at the tip (at the origin
// with AtOrigin), and Text beside the head in the pen's colour on no background. The painter's
// state is as before afterwards.
void DrawPhasor(QPainter &Canvas, int X, int Y, const QString &Text, bool AtOrigin, double Length,
                double Angle);

// The filled arrow head alone, at (X, Y).
void DrawPhasorArrowHead(QPainter &Canvas, int X, int Y, bool AtOrigin, double Size, double Spread,
                         double Angle);

// A whole diagram (PhasorDiagram.h): its circles with a dotted black pen and no fill, then each
// phasor with its colour and pen width. The painter's state is as before afterwards.
void DrawPhasorDiagram(QPainter &Canvas, const TPhasorDiagram &Diagram);
