/*
 * Computes where one phasor's shaft, arrow head and label go, in whole pixels. PhasorShape runs
 * the steps in order: it normalizes the angle, finds the tip, picks the end that carries the head,
 * and places barbs and label there. The functions keep no state.
 */
#include "shell/charts/PhasorGeometry.h"

#include <cmath>
#include <numbers>

namespace {

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

int Rounded(double Value)
{
    return int(std::lround(Value));
}

}  // namespace

double NormalizeAngle(double Angle)
{
    if (!std::isfinite(Angle))
        return 0;
    // fmod keeps the sign of its argument, so -30 stays -30 and needs a turn added to become 330.
    double Result = std::fmod(Angle, 360.0);
    if (Result < 0)
        Result += 360.0;
    return Result >= 360.0 ? 0.0 : Result;   // a tiny negative angle rounds up to a whole turn
}

double VectorLength(double A, double B)
{
    return std::sqrt(A * A + B * B);
}

QPoint PhasorPoint(QPoint Origin, double Length, double Angle)
{
    const double A = Radians(Angle);
    // Subtracting the sine makes positive angles rise on screen: Length 10 at 90 degrees from (50,
    // 50) gives (50, 40).
    return {Origin.x() + Rounded(Length * std::cos(A)), Origin.y() - Rounded(Length * std::sin(A))};
}

double PhasorArrowSize(double Length)
{
    return Length > 10 ? 8 : 4;
}

std::array<QPoint, 3> PhasorArrowHead(QPoint At, bool AtOrigin, double Size, double Spread,
                                      double Angle)
{
    // Barbs at the tip point back along the shaft: at 0 degrees with a spread of 15 they lie at
    // 195 and 165.
    const double Back = AtOrigin ? Angle : Angle + 180;
    return {At, PhasorPoint(At, Size, NormalizeAngle(Back + Spread)),
            PhasorPoint(At, Size, NormalizeAngle(Back - Spread))};
}

QPoint PhasorLabelTopLeft(QPoint At, double Angle, QSize Extent)
{
    const double A = NormalizeAngle(Angle);
    const int Cx = Extent.width();
    const int Cy = Extent.height();
    if (A >= 45 && A <= 135)
        return {At.x() - Cx / 2, At.y() - Cy - 3};
    if (A > 135 && A < 225)
        return {At.x() - Cx - 3, At.y() - Cy / 2};
    if (A >= 225 && A <= 315)
        return {At.x() - Cx / 2, At.y() + 3};
    return {At.x() + 3, At.y() - Cy / 2};
}

TPhasorShape PhasorShape(QPoint Origin, bool AtOrigin, double Length, double Angle,
                         QSize LabelExtent)
{
    const double A = NormalizeAngle(Angle);
    TPhasorShape Shape;
    Shape.Origin = Origin;
    Shape.Tip = PhasorPoint(Origin, Length, A);
    Shape.HeadAt = AtOrigin ? Origin : Shape.Tip;
    Shape.Head = PhasorArrowHead(Shape.HeadAt, AtOrigin, PhasorArrowSize(Length),
                                 PhasorArrowSpread, A);
    Shape.LabelTopLeft = PhasorLabelTopLeft(Shape.HeadAt, A, LabelExtent);
    return Shape;
}
