// The Tesmo Phase Angles and Sequence Component pages: the sequence geometry of each tab, caption
// placement, the phase-angle phasors by wiring, and the pages drawn offscreen from what the
// meter sent.
#include "TesmoViewFixture.h"

#include "series/tesmo/TesmoPage.h"
#include "series/tesmo/frmQF3_PhaseSequence.h"
#include "shell/charts/PaintBox.h"
#include "shell/charts/PhasorGeometry.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>

namespace {

enum { Positive, Negative, Zero };

const QString Degree = QStringLiteral(" \u00B0");

TSequenceComponents Components(std::initializer_list<std::pair<int, int>> Values)
{
    TSequenceComponents C{};
    for (const auto &[Index, Value] : Values)
        C[std::size_t(Index)] = Value;
    return C;
}

TSequenceInput Input(int Tab, const TSequenceComponents &C, double Volts = 100, double Amps = 5)
{
    return SequenceInputOf(TesmoSequenceTabs()[std::size_t(Tab)], C, Volts, Amps);
}

}  // namespace

// Each tab takes the real part first: the angle is that of real + j imaginary.
TEST(TesmoSequenceGeometry, TheTabsOfTheComponents)
{
    struct Case
    {
        const char *Name;
        int Tab;
        TSequenceComponents C;
        double Phi;
        const char *Volts, *Amps, *PhiText;
        double CurrentAngle;   // where I A is drawn
    };
    const Case Cases[] = {
        {"0.05 - 0.05j A against 220 V", Positive, Components({{0, 2200}, {6, 50}, {7, -50}}), 45,
         "220.0 V", "0.071 A", "45.0", -45},
        {"all zero", Zero, Components({}), 0, "0.0 V", "0.000 A", "0.0", 0},
        {"in phase", Negative, Components({{2, 100}, {3, 100}, {8, 7}, {9, 7}}), 360, "14.1 V", "0.010 A",
         "360.0", -360},
        {"leading a quarter turn", Positive, Components({{0, 1000}, {7, 2000}}), 270, "100.0 V", "2.000 A",
         "270.0", -270},
        {"a zero current", Zero, Components({{4, -2300}}), 0, "230.0 V", "0.000 A", "0.0", 0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const TSequenceValues V = SequenceValues(Input(C.Tab, C.C));
        EXPECT_NEAR(V.Phi, C.Phi, 1e-9);
        EXPECT_EQ(V.VoltageText, QLatin1String(C.Volts));
        EXPECT_EQ(V.CurrentText, QLatin1String(C.Amps));
        EXPECT_EQ(V.PhiText, QLatin1String(C.PhiText) + Degree);
        const TPhasorDiagram D = SequenceDiagram(Input(C.Tab, C.C), 322);
        ASSERT_EQ(D.Phasors.size(), 6);
        EXPECT_EQ(D.Phasors.at(3).Text, "I A");
        EXPECT_NEAR(D.Phasors.at(3).Angle, C.CurrentAngle, 1e-9);
        EXPECT_TRUE(std::isfinite(D.Phasors.at(0).Length));
        EXPECT_TRUE(std::isfinite(D.Phasors.at(3).Length));
    }

    // All zero: every phasor of length 0 with the small arrow head at the centre.
    const TPhasorDiagram Nothing = SequenceDiagram(Input(Zero, Components({})), 322);
    for (const TDiagramPhasor &P : Nothing.Phasors) {
        EXPECT_EQ(P.Length, 0) << P.Text.toStdString();
        const TPhasorShape Shape = PhasorShape(Nothing.Centre, false, P.Length, P.Angle);
        EXPECT_EQ(Shape.Tip, Nothing.Centre);
        EXPECT_LE((Shape.Head[1] - Nothing.Centre).manhattanLength(), 6);   // size 4
    }

    // 120 % of the rated PT2 and CT2 reach the edge: the rated values lie on the outer circle.
    const TPhasorDiagram Rated = SequenceDiagram(Input(Positive, Components({{0, 1000}, {6, 5000}})), 322);
    EXPECT_NEAR(Rated.Phasors.at(0).Length, 160 / 1.2, 1e-9);
    EXPECT_NEAR(Rated.Phasors.at(3).Length, 160 / 1.2, 1e-9);
    EXPECT_EQ(Rated.Circles.size(), 4);
    // V B 120 and V C 240 degrees clockwise from V A on the positive tab, the reverse on the
    // negative one, all three together on the zero tab.
    EXPECT_NEAR(Rated.Phasors.at(1).Angle, -120, 1e-9);
    EXPECT_NEAR(SequenceDiagram(Input(Negative, Components({})), 322).Phasors.at(1).Angle, -240, 1e-9);
    EXPECT_NEAR(SequenceDiagram(Input(Zero, Components({})), 322).Phasors.at(2).Angle, 0, 1e-9);
}

// A caption sits above the tip from 45 to 135 degrees, left beyond 135 up to 225, below from
// 225 to 315 and right otherwise.
TEST(TesmoSequenceGeometry, CaptionsArePlacedBySector)
{
    const QPoint Tip(100, 100);
    const QSize Extent(20, 10);
    struct Case
    {
        double Angle;
        QPoint TopLeft;
    };
    const Case Cases[] = {
        {45, {90, 87}},  {135, {90, 87}}, {135.1, {77, 95}}, {225, {90, 103}},
        {330, {103, 95}}, {-30, {103, 95}}, {0, {103, 95}},  {315, {90, 103}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(PhasorLabelTopLeft(Tip, C.Angle, Extent), C.TopLeft) << C.Angle;
}

TEST(TesmoPhaseAngleDiagram, PhasorsByWiring)
{
    const std::array<int, 5> Angles = {1200, 2400, 300, 1500, -900};
    for (const bool LineToLine : {false, true}) {
        const QVector<TDiagramPhasor> P = PhaseAnglePhasors(Angles, LineToLine);
        ASSERT_EQ(P.size(), 6);
        const QStringList Texts = LineToLine ? QStringList{"V AB", "V BC", "V CA", "I A", "I B", "I C"}
                                             : QStringList{"V A", "V B", "V C", "I A", "I B", "I C"};
        const double Expected[] = {0, -120, -240, -30, -150, 90};
        for (int K = 0; K < 6; ++K) {
            EXPECT_EQ(P.at(K).Text, Texts.at(K));
            EXPECT_DOUBLE_EQ(P.at(K).Angle, Expected[K]);
            EXPECT_EQ(P.at(K).PenWidth, K < 3 ? 2 : 1);
        }
        EXPECT_EQ(P.at(3).Colour, QColor(255, 255, 0));
        EXPECT_EQ(P.at(4).Colour, QColor(0, 255, 0));
        EXPECT_EQ(P.at(5).Colour, QColor(255, 0, 0));
    }
    // I A at 30.0 degrees is drawn at 330: down and right, its caption right of the tip.
    EXPECT_EQ(NormalizeAngle(PhaseAnglePhasors(Angles, false).at(3).Angle), 330);
}

namespace {

class TesmoPhasorPages : public TesmoViewTest
{
protected:
    QImage Picture(const char *Box) const { return Control<TPaintBox>(Box)->grab().toImage(); }

    static bool InkNear(const QImage &Image, QPoint At, const QColor &Colour)
    {
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
                if (Image.pixelColor(At + QPoint(Dx, Dy)) == Colour)
                    return true;
        return false;
    }

    static bool Blank(const QImage &Image)
    {
        const QRgb Corner = Image.pixel(0, 0);
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                if (Image.pixel(X, Y) != Corner)
                    return false;
        return true;
    }

    QString Text(const char *Label) const
    {
        const auto *L = Control<QLabel>(Label);
        return L ? L->text() : QStringLiteral("<none>");
    }
};

QVector<quint16> Signed(std::initializer_list<int> Values)
{
    QVector<quint16> Words;
    for (const int Value : Values)
        Words << quint16(qint16(Value));
    return Words;
}

}  // namespace

TEST_F(TesmoPhasorPages, ThePhaseAngleDiagramIsDrawnOnceTheAnglesCame)
{
    for (const bool LineToLine : {false, true}) {
        SCOPED_TRACE(LineToLine ? "LL" : "LN");
        OpenProgram(lmC, QStringLiteral("3.01"));
        Form->LLWiring = LineToLine;
        ASSERT_TRUE(Show(lpPhaseAngles));
        ASSERT_TRUE(PageIsOfClass(Page(), "TFrameQF3_PhaseAngle"));
        EXPECT_EQ(Control("PaintBoxPA")->size(), QSize(224, 224));
        EXPECT_EQ(Control("PanelPhaseAngleLL")->isHidden(), !LineToLine);
        EXPECT_EQ(Control("PanelPhaseAngleLN")->isHidden(), LineToLine);
        EXPECT_TRUE(Blank(Picture("PaintBoxPA")));   // not even the circle

        Form->HandleReadRegisters(0x238C, Signed({1200, -1200, 300, 1500, -900}));
        EXPECT_TRUE(Form->PhaseAnglesValid);
        EXPECT_EQ(Text("LabelPA_Va_Vc"), QStringLiteral("-120.0") + Degree);
        EXPECT_EQ(Text("LabelPA_Vab_Vca"), QStringLiteral("-120.0") + Degree);
        const QImage Image = Picture("PaintBoxPA");
        const TPhasorDiagram D = PhaseAngleDiagram(224, PhaseAnglePhasors(Form->PhaseAngleWords, LineToLine));
        for (const TDiagramPhasor &P : D.Phasors) {
            SCOPED_TRACE(P.Text.toStdString());
            EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, P.Length - 3, P.Angle), P.Colour));
            EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, P.Length / 2, P.Angle), P.Colour));
        }
        EXPECT_EQ(D.Phasors.at(1).Text, LineToLine ? "V BC" : "V B");
        // Nothing where no phasor points (straight up).
        EXPECT_FALSE(InkNear(Image, PhasorPoint(D.Centre, 40, 100), Qt::black));
        TearDown();
    }
}

TEST_F(TesmoPhasorPages, TheSequenceTabsShowTheirValuesAndDiagrams)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    Form->PT2Value = 100;
    Form->CT2Value = 5;
    ASSERT_TRUE(Show(lpSequenceComponent));
    const auto *Tabs = Control<QTabWidget>("PageControl1");
    ASSERT_NE(Tabs, nullptr);
    ASSERT_EQ(Tabs->count(), 3);
    EXPECT_EQ(Tabs->tabText(0), "Positive Sequence");
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"}) {
        EXPECT_EQ(Control(Box)->size(), QSize(322, 322)) << Box;
        EXPECT_TRUE(Blank(Picture(Box))) << Box;
    }
    EXPECT_EQ(Text("LabelPS_UaM_pos"), "");

    // V A 100 V along the real axis, I A 5 A at -90 degrees: phi 90.
    QVector<quint16> Block(12, 0);
    Block[0] = 1000;
    Block[7] = quint16(-5000);
    Form->HandleReadRegisters(0x2380, Block);
    Form->HandleReadRegisters(0x2020, {12, 34});
    EXPECT_TRUE(Form->SequenceValid);
    EXPECT_EQ(Text("LabelPS_Ua_pos"), " 100.0 +    0.0j");
    EXPECT_EQ(Text("LabelPS_Ia_pos"), " 0.000 + -5.000j");
    EXPECT_EQ(Text("LabelPS_UaM_pos"), "100.0 V");
    EXPECT_EQ(Text("LabelPS_IaM_pos"), "5.000 A");
    EXPECT_EQ(Text("LabelPS_UIa_pos"), QStringLiteral("90.0") + Degree);
    EXPECT_EQ(Text("LabelPS_UaM_zero"), "0.0 V");
    EXPECT_EQ(Text("LabelU_unbl_seq"), "1.2 %");
    EXPECT_EQ(Text("LabelI_unbl_seq"), "3.4 %");

    const QImage Image = Picture("PaintBoxPos");
    const QPoint Centre(161, 161);
    const double Rated = 160 / 1.2;
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, 0), Qt::black));                 // V A
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -90), QColor(255, 255, 0)));     // I A
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -240), Qt::black));              // V C
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -330), QColor(255, 0, 0)));      // I C

    // The values outlive the page: a page made again shows them at once.
    ASSERT_TRUE(Show(lpPhaseAngles));
    EXPECT_TRUE(Blank(Picture("PaintBoxPA")));   // no angles came
    ASSERT_TRUE(Show(lpSequenceComponent));
    EXPECT_EQ(Text("LabelPS_IaM_pos"), "5.000 A");
    EXPECT_FALSE(Blank(Picture("PaintBoxNeg")));
}
