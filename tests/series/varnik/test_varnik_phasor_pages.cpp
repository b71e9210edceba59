// The Phase Angles and Sequence Component pages: the sequence math of each tab, the phasors of
// the phase-angle diagram by wiring and firmware, and the pages drawn offscreen from what the
// meter sent.
#include "VarnikViewFixture.h"

#include "series/varnik/VarnikPhasorDiagrams.h"
#include "series/varnik/frmVarnik.h"
#include "shell/charts/PaintBox.h"
#include "shell/charts/PhasorGeometry.h"

#include <QImage>
#include <QLabel>
#include <QTabWidget>

#include <cmath>

using namespace VarnikTest;

namespace {

enum { Positive, Negative, Zero };

std::array<quint16, 12> Words(std::initializer_list<std::pair<int, int>> Values)
{
    std::array<quint16, 12> W{};
    for (const auto &[Index, Value] : Values)
        W[Index] = quint16(Value);
    return W;
}

TSequenceInput Input(int Tab, const std::array<quint16, 12> &W, double Volts = 100, double Amps = 5)
{
    return VarnikSequenceInput(VarnikSequenceTabs()[Tab], W, Volts, Amps);
}

}  // namespace

TEST(VarnikSequenceMath, TheTabsOfTheComponents)
{
    struct Case
    {
        const char *Name;
        int Tab;
        std::array<quint16, 12> Words;
        double VoltageAngle, CurrentAngle, Phi;
        const char *Volts, *Amps, *PhiText;
    };
    const Case Cases[] = {
        // V = 0 + 1000 and I = -5000 + 0 in register order: the second word gives the angle.
        {"worked example", Positive, Words({{0, 0}, {1, 1000}, {6, -5000}, {7, 0}}), 0, -90, 90,
         "100.0 V", "5.000 A", "90.0 °"},
        {"a zero voltage", Positive, Words({{6, 1000}, {7, 1000}}), 0, 45, 0, "0.0 V", "1.414 A", "0.0 °"},
        {"all zero", Negative, Words({}), 0, 0, 0, "0.0 V", "0.000 A", "0.0 °"},
        // X = -1000, Y = 1000 lies at 135 degrees (an arc sine and "360 minus" would give 315).
        {"negative first part", Positive, Words({{0, 1000}, {1, -1000}, {6, 0}, {7, 500}}), 135, 0, 135,
         "141.4 V", "0.500 A", "135.0 °"},
        {"negative current", Negative, Words({{2, 0}, {3, 2300}, {8, -1}, {9, -2}}), 0, -153.4349488, 153.4,
         "230.0 V", "0.002 A", "153.4 °"},
        {"in phase", Zero, Words({{4, 100}, {5, 100}, {10, 7}, {11, 7}}), 45, 45, 360, "14.1 V",
         "0.010 A", "360.0 °"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const TSequenceValues V = SequenceValues(Input(C.Tab, C.Words));
        EXPECT_NEAR(V.Voltage.Angle, C.VoltageAngle, 1e-6);
        EXPECT_NEAR(V.Current.Angle, C.CurrentAngle, 1e-6);
        EXPECT_NEAR(V.Phi, C.Phi, 1e-9);
        EXPECT_EQ(V.VoltageText, QString::fromUtf8(C.Volts));
        EXPECT_EQ(V.CurrentText, QString::fromUtf8(C.Amps));
        EXPECT_EQ(V.PhiText, QString::fromUtf8(C.PhiText));
    }
    // Turning the voltage across the imaginary axis turns phi with it, without a jump.
    const double Before = SequenceValues(Input(Positive, Words({{0, 1000}, {1, 1}, {7, 1000}}))).Phi;
    const double After = SequenceValues(Input(Positive, Words({{0, 1000}, {1, -1}, {7, 1000}}))).Phi;
    EXPECT_LT(std::fabs(After - Before), 0.5);
}

TEST(VarnikSequenceMath, TheDiagramsOfTheTabs)
{
    // Worked example: the currents 90 degrees clockwise of their voltages, on the rated circle.
    const TPhasorDiagram Pos = SequenceDiagram(Input(Positive, Words({{1, 1000}, {6, -5000}})), 322);
    const double Rated = 160 / 1.2;
    const double Angles[] = {0, -120, -240, -90, -210, -330};
    ASSERT_EQ(Pos.Phasors.size(), 6);
    for (int K = 0; K < 6; ++K) {
        SCOPED_TRACE(Pos.Phasors.at(K).Text.toStdString());
        EXPECT_NEAR(Pos.Phasors.at(K).Angle, Angles[K], 1e-9);
        EXPECT_NEAR(Pos.Phasors.at(K).Length, Rated, 1e-9);
    }
    // The negative sequence puts V B where the positive one puts V C.
    const TPhasorDiagram Neg = SequenceDiagram(Input(Negative, Words({{3, 1000}, {9, 1000}})), 322);
    EXPECT_NEAR(Neg.Phasors.at(1).Angle, -240, 1e-9);
    EXPECT_NEAR(Neg.Phasors.at(2).Angle, -120, 1e-9);

    // Zero sequence: the three voltages coincide at 0, the three currents at -phi.
    const TPhasorDiagram Zero0 = SequenceDiagram(Input(Zero, Words({{5, 500}, {10, 300}, {11, 0}})), 322);
    for (int K = 0; K < 3; ++K) {
        EXPECT_NEAR(Zero0.Phasors.at(K).Angle, 0, 1e-9) << K;
        EXPECT_NEAR(Zero0.Phasors.at(3 + K).Angle, -270, 1e-9) << K;   // phi 270
    }

    // A zero voltage pair: voltage phasors of length 0, phi 0, the currents at the phase angles.
    const TPhasorDiagram NoVoltage = SequenceDiagram(Input(Positive, Words({{7, 5000}})), 322);
    for (int K = 0; K < 3; ++K)
        EXPECT_EQ(NoVoltage.Phasors.at(K).Length, 0) << K;
    EXPECT_NEAR(NoVoltage.Phasors.at(4).Angle, -120, 1e-9);

    // Rated values of 0: the raw magnitudes in pixels.
    const TPhasorDiagram Raw = SequenceDiagram(Input(Positive, Words({{1, 30}, {7, 4}}), 0, 0), 322);
    EXPECT_EQ(Raw.Phasors.at(0).Length, 30);
    EXPECT_EQ(Raw.Phasors.at(3).Length, 4);
}

TEST(VarnikPhaseAngleDiagram, PhasorsByWiringAndFirmware)
{
    const std::array<qint16, 9> A = {10, 20, 30, 40, 50, 60, 70, 80, -90};
    struct Case
    {
        bool LineToLine;
        bool Below301;
        QStringList Texts;
        QVector<double> Angles;
    };
    const Case Cases[] = {
        {false, true, {"V A", "V B", "V C", "I A", "I B", "I C"}, {0, -1, -2, -3, -4, -5}},
        {false, false, {"V A", "V B", "V C", "I A", "I B", "I C"}, {0, -1, -2, -3, -4, -5}},
        {true, false, {"V AB", "V BC", "V CA", "I A", "I B", "I C"}, {0, -1, -2, -3, -4, -5}},
        {true, true, {"V AB", "V BC", "I A", "I B", "I C"}, {0, -6, -7, -8, 9}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::to_string(C.LineToLine) + std::to_string(C.Below301));
        const QVector<TDiagramPhasor> P = VarnikPhaseAnglePhasors(A, C.LineToLine, C.Below301);
        ASSERT_EQ(P.size(), C.Texts.size());
        for (int K = 0; K < P.size(); ++K) {
            EXPECT_EQ(P.at(K).Text, C.Texts.at(K));
            EXPECT_DOUBLE_EQ(P.at(K).Angle, C.Angles.at(K));
            const bool Voltage = C.Texts.at(K).startsWith(QLatin1Char('V'));
            EXPECT_EQ(P.at(K).PenWidth, Voltage ? 2 : 1);
        }
        EXPECT_EQ(P.last().Colour, QColor(255, 0, 0));
    }
}

namespace {

const TViewClass VarnikView = &NewView<TFormVarnik>;

class VarnikPhasorPages : public VarnikViewTest
{
protected:
    QImage Picture(const char *Box) const { return Control<TPaintBox>(Box)->grab().toImage(); }

    // Whether a pixel within one of At has the colour.
    static bool InkNear(const QImage &Image, QPoint At, const QColor &Colour)
    {
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
                if (Image.pixelColor(At + QPoint(Dx, Dy)) == Colour)
                    return true;
        return false;
    }

    // Whether every pixel has the colour of the corner.
    static bool Blank(const QImage &Image)
    {
        const QRgb Corner = Image.pixel(0, 0);
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                if (Image.pixel(X, Y) != Corner)
                    return false;
        return true;
    }
};

QVector<quint16> AngleBlock(std::initializer_list<int> Tenths)
{
    QVector<quint16> Words;
    for (const int Value : Tenths)
        Words.append(quint16(qint16(Value)));
    return Words;
}

}  // namespace

TEST_F(VarnikPhasorPages, ThePhaseAngleDiagramIsDrawnOnceTheAnglesCame)
{
    struct Case
    {
        bool LineToLine;
        const char *Firmware;
        double Present;   // a voltage phasor only this case draws
        double Absent;    // and one it does not
    };
    // V BC at -a0 (down) and V CA at -a1 (up) from "3.01"; V BC at -a5 (left) below it.
    const Case Cases[] = {
        {true, "3.01", 90, 180},
        {true, "2.50", 180, 90},
        {false, "2.50", 90, 180},
    };
    const QVector<quint16> Angles = AngleBlock({900, -900, 450, 1350, -1350, 1800, 450, 1350, -1350});
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + (C.LineToLine ? " LL" : " LN"));
        Open(imA, QLatin1String(C.Firmware), false, true, VarnikView);
        Form->PhaseAnglesPresent = false;
        Form->LineToLineWiring = C.LineToLine;
        ASSERT_TRUE(Show(qbPhaseAngles));
        EXPECT_TRUE(Blank(Picture("PaintBoxPA")));   // not even the circle

        Form->HandleReadRegisters(0x42A0, Angles);
        const QImage Image = Picture("PaintBoxPA");
        ASSERT_EQ(Image.height(), 224);
        const bool Below301 = std::string(C.Firmware) == "2.50";
        const TPhasorDiagram D =
            PhaseAngleDiagram(224, VarnikPhaseAnglePhasors(Form->PhaseAngles, C.LineToLine, Below301));
        EXPECT_EQ(D.Centre, QPoint(112, 112));
        for (const TDiagramPhasor &P : D.Phasors) {
            SCOPED_TRACE(P.Text.toStdString());
            EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, P.Length - 3, P.Angle), P.Colour));
            EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, P.Length / 2, P.Angle), P.Colour));
        }
        EXPECT_EQ(D.Phasors.size(), C.LineToLine && Below301 ? 5 : 6);
        const double R = 110 / 1.2;
        EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, R / 2, C.Present), Qt::black));
        EXPECT_FALSE(InkNear(Image, PhasorPoint(D.Centre, R / 2, C.Absent), Qt::black));
        TearDown();
    }
}

TEST_F(VarnikPhasorPages, ThePhaseAnglePagesPanelsFollowWiringAndFirmware)
{
    for (const char *Firmware : {"2.50", "3.01"}) {
        for (const bool LineToLine : {false, true}) {
            SCOPED_TRACE(std::string(Firmware) + (LineToLine ? " LL" : " LN"));
            Open(imB, QLatin1String(Firmware), false, true, VarnikView);
            Form->LineToLineWiring = LineToLine;
            ASSERT_TRUE(Show(qbPhaseAngles));
            EXPECT_EQ(Control("PanelPhaseAngleLL")->isHidden(), !LineToLine);
            EXPECT_EQ(Control("PanelPhaseAngleLN")->isHidden(), LineToLine);
            const bool Below301 = QLatin1String(Firmware) == QLatin1String("2.50");
            EXPECT_EQ(Control("LabelPA_Vab_Vca")->isHidden(), Below301);
            EXPECT_EQ(Control("LabelPA_Vab_Vbc")->isHidden(), false);
            EXPECT_EQ(Control("PaintBoxPA")->size(), QSize(224, 224));
            TearDown();
        }
    }
}

TEST_F(VarnikPhasorPages, TheSequenceTabsShowTheirValuesAndDiagrams)
{
    Open(imA, QStringLiteral("3.01"), false, true, VarnikView);
    Form->SequenceWordsPresent = false;
    Form->PT2Value = 100;
    Form->CT2Divisor = 5;
    ASSERT_TRUE(Show(qbSequenceComponent));
    const auto *Tabs = Control<QTabWidget>("PageControl1");
    ASSERT_NE(Tabs, nullptr);
    ASSERT_EQ(Tabs->count(), 3);
    EXPECT_EQ(Tabs->tabText(2), "Zero Sequence");
    for (const char *Box : {"PaintBoxPos", "PaintBoxNeg", "PaintBoxZero"}) {
        EXPECT_EQ(Control(Box)->size(), QSize(322, 322)) << Box;
        EXPECT_TRUE(Blank(Picture(Box))) << Box;
    }

    QVector<quint16> Block(12, 0);
    Block[1] = 1000;
    Block[6] = quint16(-5000);
    Form->HandleReadRegisters(0x4294, Block);
    EXPECT_EQ(Control<QLabel>("LabelPS_Ua_pos")->text(), "   0.0 +  100.0j");
    EXPECT_EQ(Control<QLabel>("LabelPS_UaM_pos")->text(), "100.0 V");
    EXPECT_EQ(Control<QLabel>("LabelPS_IaM_pos")->text(), "5.000 A");
    EXPECT_EQ(Control<QLabel>("LabelPS_UIa_pos")->text(), QStringLiteral("90.0 °"));
    EXPECT_EQ(Control<QLabel>("LabelPS_UaM_zero")->text(), "0.0 V");

    // V A at the rated 100 V on the outer circle to the right, I A 90 degrees clockwise of it.
    const QImage Image = Picture("PaintBoxPos");
    const QPoint Centre(161, 161);
    const double Rated = 160 / 1.2;
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, 0), Qt::black));
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -90), QColor(255, 255, 0)));
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -120), Qt::black));   // V B
    EXPECT_TRUE(InkNear(Image, PhasorPoint(Centre, Rated - 3, -210), QColor(0, 255, 0)));   // I B

    // A page made again shows the magnitudes at once, from the values the device kept.
    ASSERT_TRUE(Show(qbPhaseAngles));
    ASSERT_TRUE(Show(qbSequenceComponent));
    EXPECT_EQ(Control<QLabel>("LabelPS_IaM_pos")->text(), "5.000 A");
    EXPECT_EQ(Control<QLabel>("LabelPS_Ua_pos")->text(), "");   // the decoder's text comes with the next block
    EXPECT_FALSE(Blank(Picture("PaintBoxNeg")));
}
