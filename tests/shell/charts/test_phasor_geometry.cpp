// The geometry of a phasor: tip, arrow head, label placement, and the angle and length helpers;
// then the drawing on a picture.
#include "shell/charts/PhasorDiagram.h"
#include "shell/charts/PhasorGeometry.h"
#include "shell/charts/PhasorPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

TEST(PhasorGeometry, NormalizeAngleBringsAnglesIntoOneTurn)
{
    const std::pair<double, double> Cases[] = {
        {-30, 330}, {720, 0},      {0, 0},     {360, 0},     {359.5, 359.5}, {-360, 0},
        {-720.5, 359.5}, {1080 + 45, 45}, {-1e-20, 0}, {90, 90}};
    for (const auto &[In, Out] : Cases)
        EXPECT_NEAR(NormalizeAngle(In), Out, 1e-9) << In;
    for (double Odd : {INFINITY, -INFINITY, NAN})
        EXPECT_EQ(NormalizeAngle(Odd), 0) << Odd;
    EXPECT_EQ(VectorLength(3, 4), 5);
    EXPECT_EQ(VectorLength(-5000, 0), 5000);
    EXPECT_EQ(VectorLength(0, 0), 0);
}

TEST(PhasorGeometry, TipsTurnCounterClockwiseOnScreen)
{
    struct Case
    {
        double Length;
        double Angle;
        QPoint Tip;
    };
    const QPoint O(100, 100);
    const Case Cases[] = {
        {50, 0, {150, 100}},   {50, 90, {100, 50}},  {50, 180, {50, 100}}, {50, 270, {100, 150}},
        {50, -90, {100, 150}}, {50, 450, {100, 50}}, {10, 45, {107, 93}},  {10, 135, {93, 93}},
        {10, 225, {93, 107}},  {10, 315, {107, 107}}, {0, 30, {100, 100}}, {20, 30, {117, 90}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::to_string(C.Length) + " at " + std::to_string(C.Angle));
        EXPECT_EQ(PhasorPoint(O, C.Length, C.Angle), C.Tip);
        EXPECT_EQ(PhasorShape(O, false, C.Length, C.Angle).Tip, C.Tip);
    }
}

TEST(PhasorGeometry, ArrowHeadsPointAlongThePhasor)
{
    EXPECT_EQ(PhasorArrowSize(100), 8);
    EXPECT_EQ(PhasorArrowSize(10.5), 8);
    EXPECT_EQ(PhasorArrowSize(10), 4);
    EXPECT_EQ(PhasorArrowSize(0), 4);

    // At the tip of a phasor at 0 degrees the barbs turn back to 195 and 165 degrees.
    const TPhasorShape East = PhasorShape({100, 100}, false, 50, 0);
    EXPECT_EQ(East.HeadAt, QPoint(150, 100));
    EXPECT_EQ(East.Head, (std::array<QPoint, 3>{QPoint(150, 100), QPoint(142, 102), QPoint(142, 98)}));
    // At the origin they open towards the phasor: 15 and 345 degrees, size by the length.
    const TPhasorShape AtOrigin = PhasorShape({100, 100}, true, 50, 0);
    EXPECT_EQ(AtOrigin.HeadAt, QPoint(100, 100));
    EXPECT_EQ(AtOrigin.Head, (std::array<QPoint, 3>{QPoint(100, 100), QPoint(108, 98), QPoint(108, 102)}));
    const TPhasorShape Short = PhasorShape({100, 100}, false, 10, 90);
    EXPECT_EQ(Short.Head, (std::array<QPoint, 3>{QPoint(100, 90), QPoint(101, 94), QPoint(99, 94)}));
    // The head alone, with any size and spread.
    EXPECT_EQ(PhasorArrowHead({0, 0}, true, 10, 90, 0),
              (std::array<QPoint, 3>{QPoint(0, 0), QPoint(0, -10), QPoint(0, 10)}));
}

TEST(PhasorGeometry, LabelsSitBesideTheHeadByQuadrant)
{
    struct Case
    {
        double Angle;
        QPoint TopLeft;
    };
    const QPoint At(100, 100);
    const QSize Extent(20, 10);
    const Case Cases[] = {
        {0, {103, 95}},    {44.9, {103, 95}},  {45, {90, 87}},   {90, {90, 87}},   {135, {90, 87}},
        {135.1, {77, 95}}, {180, {77, 95}},    {224.9, {77, 95}}, {225, {90, 103}}, {270, {90, 103}},
        {315, {90, 103}},  {315.1, {103, 95}}, {-45, {90, 103}}, {405, {90, 87}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(PhasorLabelTopLeft(At, C.Angle, Extent), C.TopLeft) << C.Angle;
    // Beside the head: the tip, or the origin.
    EXPECT_EQ(PhasorShape({100, 100}, false, 50, 0, Extent).LabelTopLeft, QPoint(153, 95));
    EXPECT_EQ(PhasorShape({100, 100}, true, 50, 0, Extent).LabelTopLeft, QPoint(103, 95));
}

TEST(PhasorPainter, DrawsLineHeadAndLabelInThePenColourAndRestoresThePainter)
{
    QImage Picture(200, 200, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter Canvas(&Picture);
    Canvas.setPen(QPen(Qt::red, 1));
    Canvas.setBrush(Qt::blue);
    DrawPhasor(Canvas, 100, 100, QStringLiteral("V A"), false, 60, 90);
    EXPECT_EQ(Canvas.pen().color(), QColor(Qt::red));
    EXPECT_EQ(Canvas.brush().color(), QColor(Qt::blue));
    Canvas.end();

    EXPECT_EQ(Picture.pixelColor(100, 70), QColor(Qt::red));    // the line
    EXPECT_EQ(Picture.pixelColor(100, 43), QColor(Qt::red));    // inside the filled head
    EXPECT_EQ(Picture.pixelColor(130, 70), QColor(Qt::white));
    // The label stands above the tip, in red ink (its edges may be smoothed).
    int RedInk = 0;
    int OtherInk = 0;
    for (int Y = 0; Y < 37; ++Y) {
        for (int X = 60; X < 140; ++X) {
            const QColor C = Picture.pixelColor(X, Y);
            if (C == QColor(Qt::white))
                continue;
            (C.red() > 200 && C.green() == C.blue() ? RedInk : OtherInk)++;
        }
    }
    EXPECT_GT(RedInk, 0);
    EXPECT_EQ(OtherInk, 0);
}

TEST(PhasorDiagram, ThePhaseAngleDiagramShowsAnglesOnOneCircle)
{
    const TPhasorDiagram D = PhaseAngleDiagram(224, {VoltagePhasor(QStringLiteral("V A"), 0),
                                                     CurrentPhasor(2, QStringLiteral("I C"), -120)});
    EXPECT_EQ(D.Centre, QPoint(112, 112));
    ASSERT_EQ(D.Circles.size(), 1);
    EXPECT_EQ(D.Circles.first(), QRectF(QPointF(20, 20), QPointF(204, 204)));   // radius 91.67
    ASSERT_EQ(D.Phasors.size(), 2);
    for (const TDiagramPhasor &P : D.Phasors)
        EXPECT_NEAR(P.Length, 110 / 1.2, 1e-9);
    EXPECT_EQ(D.Phasors.at(0).Colour, QColor(Qt::black));
    EXPECT_EQ(D.Phasors.at(0).PenWidth, 2);
    EXPECT_EQ(D.Phasors.at(1).Colour, QColor(255, 0, 0));
    EXPECT_EQ(D.Phasors.at(1).PenWidth, 1);
    EXPECT_EQ(CurrentPhasor(0, {}, 0).Colour, QColor(255, 255, 0));
    EXPECT_EQ(CurrentPhasor(1, {}, 0).Colour, QColor(0, 255, 0));
}

TEST(PhasorDiagram, SequenceLengthsAreMeasuredAgainstTheRatedValues)
{
    // 100.0 V against a rated 100 V reaches the rated circle, 5.000 A against 5 A as well;
    // 120 % reaches the edge; a rated value of 0 leaves the raw magnitude in pixels.
    const double Reach = 160;   // a box 322 high
    EXPECT_NEAR(SequenceLength(1000, 100, 10, Reach), Reach / 1.2, 1e-9);
    EXPECT_NEAR(SequenceLength(6000, 5, 1000, Reach), Reach, 1e-9);
    EXPECT_EQ(SequenceLength(1000, 0, 10, Reach), 1000);
    EXPECT_EQ(SequenceLength(0, 100, 10, Reach), 0);

    TSequenceInput In;
    In.VolX = 1000;
    In.CurX = 5000;
    In.OffsetB = 120;
    In.OffsetC = 240;
    In.RatedVoltage = 100;
    In.RatedCurrent = 5;
    const TPhasorDiagram D = SequenceDiagram(In, 322);
    EXPECT_EQ(D.Centre, QPoint(161, 161));
    const double Rated = 160 / 1.2;
    ASSERT_EQ(D.Circles.size(), 4);
    const double Shares[] = {1.0, 0.8, 0.6, 0.4};
    for (int K = 0; K < 4; ++K)
        EXPECT_EQ(D.Circles.at(K), DiagramCircle(161, Rated * Shares[K])) << K;
    EXPECT_EQ(D.Circles.first(), QRectF(QPointF(28, 28), QPointF(294, 294)));
    ASSERT_EQ(D.Phasors.size(), 6);
    const char *const Texts[] = {"V A", "V B", "V C", "I A", "I B", "I C"};
    // In phase: phi is a whole turn, so each current lies on its voltage.
    const double Angles[] = {0, -120, -240, -360, -480, -600};
    for (int K = 0; K < 6; ++K) {
        SCOPED_TRACE(Texts[K]);
        EXPECT_EQ(D.Phasors.at(K).Text, QLatin1String(Texts[K]));
        EXPECT_NEAR(D.Phasors.at(K).Length, Rated, 1e-9);
        EXPECT_NEAR(D.Phasors.at(K).Angle, Angles[K], 1e-9);
        EXPECT_EQ(D.Phasors.at(K).PenWidth, K < 3 ? 2 : 1);
    }
}

TEST(PhasorPainter, ADiagramDrawsItsDottedCirclesAndPhasors)
{
    QImage Picture(224, 224, QImage::Format_RGB32);
    Picture.fill(Qt::white);
    QPainter Canvas(&Picture);
    const TPhasorDiagram D = PhaseAngleDiagram(224, {VoltagePhasor(QString(), 0), CurrentPhasor(1, QString(), -90)});
    DrawPhasorDiagram(Canvas, D);
    EXPECT_EQ(Canvas.pen().style(), Qt::SolidLine);
    EXPECT_EQ(Canvas.brush().style(), Qt::NoBrush);
    Canvas.end();
    int Wide = 0;   // V A, 2 pixels wide
    for (int Y = 106; Y < 118; ++Y)
        Wide += Picture.pixelColor(190, Y) == QColor(Qt::black);
    EXPECT_EQ(Wide, 2);
    EXPECT_EQ(Picture.pixelColor(112, 190), QColor(0, 255, 0));     // I B, turned clockwise
    EXPECT_EQ(Picture.pixelColor(140, 140), QColor(Qt::white));     // no fill
    // The circle is dotted: along its left edge some pixels are inked and some are not.
    int Inked = 0;
    for (int Y = 100; Y < 124; ++Y) {
        bool Ink = false;
        for (int X = 18; X <= 22; ++X)
            Ink = Ink || Picture.pixelColor(X, Y) == QColor(Qt::black);
        Inked += Ink;
    }
    EXPECT_GT(Inked, 0);
    EXPECT_LT(Inked, 24);
}
