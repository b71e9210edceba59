// The harmonic and phasor pages of a Tesmo C from "3.01" on a network connection to the meter
// simulator: the spectrum the meter holds arrives on the Voltage Spectrum charts, the angles it
// holds are drawn on the Phase Angles box, with the panel of its wiring.
#include "TesmoLinkFixture.h"

#include "shell/charts/BarChart.h"
#include "shell/device/PageClasses.h"
#include "shell/charts/PaintBox.h"
#include "shell/charts/PhasorDiagram.h"
#include "shell/charts/PhasorGeometry.h"

#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Order k of phase p (0..2) holds 1000 p + 10 k + 1 hundredths of a percent.
int Harmonic(int Phase, int Order)
{
    return 1000 * Phase + 10 * Order + 1;
}

// One block of 62 registers per phase (orders 2..63), and the five phase angles: V B at
// -120.0, V C at 120.0, I A 30.0, I B 150.0 and I C -90.0 degrees against the first voltage.
QString HarmonicImage()
{
    QString Image = QStringLiteral("unit 5\n");
    const quint16 Starts[] = {0x23E1, 0x241F, 0x245D};
    for (int P = 0; P < 3; ++P) {
        QStringList Words;
        for (int Order = 2; Order <= 63; ++Order)
            Words << QString::number(Harmonic(P, Order));
        Image += QStringLiteral("hr 0x%1 = ").arg(Starts[P], 4, 16, QLatin1Char('0')) + Words.join(QLatin1Char(' '))
            + QLatin1Char('\n');
    }
    return Image + QStringLiteral("hr 0x238C = -1200 1200 300 1500 -900\n");
}

class TesmoHarmonicsOnLink : public TesmoLinkTest
{
protected:
    explicit TesmoHarmonicsOnLink(const QString &More = QString())
        : TesmoLinkTest(TesmoMeterImage(TesmoC301) + HarmonicImage() + More)
    {
    }

    TFormTesmoForm *Identified()
    {
        TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
        EXPECT_NE(Form, nullptr);
        if (!Form || !Link.StartPolling())
            return nullptr;
        const bool Ready = WaitFor([&] {
            return Form->FirmwareText == QLatin1String("3.01") && Form->View
                && PageIsOfClass(Form->View->CurrentPage, "TFrameQC_Base");
        });
        EXPECT_TRUE(Ready) << Form->FirmwareText.toStdString();
        return Ready ? Form : nullptr;
    }

    static void Select(TFormTesmoForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    template <class T = QWidget>
    static T *Control(TFormTesmoForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    static bool InkNear(const QImage &Image, QPoint At, const QColor &Colour)
    {
        for (int Dy = -1; Dy <= 1; ++Dy)
            for (int Dx = -1; Dx <= 1; ++Dx)
                if (Image.pixelColor(At + QPoint(Dx, Dy)) == Colour)
                    return true;
        return false;
    }

    // The Phase Angles page drawn once the angles came: every phasor has ink along its line.
    void ExpectPhasorsDrawn(bool LineToLine)
    {
        TFormTesmoForm *Form = Identified();
        ASSERT_NE(Form, nullptr);
        // The wiring comes with the General block, read after identification: on a loaded
        // machine the first page can show before it.
        ASSERT_TRUE(WaitFor([&] { return Form->LLWiring == LineToLine; }));
        Select(Form, "Phase Angles");
        ASSERT_TRUE(WaitFor([&] {
            const auto *Label = Control<QLabel>(Form, "LabelPA_Va_Ic");
            return Form->PhaseAnglesValid && Label && !Label->text().isEmpty();
        }));
        EXPECT_EQ(Control(Form, "PanelPhaseAngleLL")->isHidden(), !LineToLine);
        EXPECT_EQ(Control(Form, "PanelPhaseAngleLN")->isHidden(), LineToLine);
        EXPECT_EQ(Control<QLabel>(Form, "LabelPA_Vab_Vbc")->text(), QStringLiteral("-120.0 \u00B0"));
        const QImage Image = Control<TPaintBox>(Form, "PaintBoxPA")->grab().toImage();
        const TPhasorDiagram D = PhaseAngleDiagram(224, PhaseAnglePhasors({-1200, 1200, 300, 1500, -900}, LineToLine));
        ASSERT_EQ(D.Phasors.size(), 6);
        EXPECT_EQ(D.Phasors.at(2).Text, LineToLine ? "V CA" : "V C");
        for (const TDiagramPhasor &P : D.Phasors) {
            SCOPED_TRACE(P.Text.toStdString());
            for (const double Share : {0.25, 0.5, 0.75})
                EXPECT_TRUE(InkNear(Image, PhasorPoint(D.Centre, P.Length * Share, P.Angle), P.Colour)) << Share;
        }
    }
};

class TesmoLLHarmonicsOnLink : public TesmoHarmonicsOnLink
{
protected:
    TesmoLLHarmonicsOnLink() : TesmoHarmonicsOnLink(QStringLiteral("hr 0x1004 = 1\n")) {}
};

}  // namespace

TEST_F(TesmoHarmonicsOnLink, TheVoltageSpectrumShowsTheMetersOrders)
{
    TFormTesmoForm *Form = Identified();
    ASSERT_NE(Form, nullptr);
    Select(Form, "Harmonics > Voltage Spectrum");
    const char *const Low[] = {"ChartTHD_RVa", "ChartTHD_RVb", "ChartTHD_RVc"};
    const char *const High[] = {"ChartTHD_RVa2", "ChartTHD_RVb2", "ChartTHD_RVc2"};
    const auto Bars = [&](const char *Name) {
        const auto *Chart = Control<TBarChart>(Form, Name);
        return Chart ? Chart->Values() : QVector<double>();
    };
    ASSERT_TRUE(WaitFor([&] { return Bars(Low[2]).size() == 32 && Bars(High[2]).size() == 64; }));
    for (int P = 0; P < 3; ++P) {
        SCOPED_TRACE(Low[P]);
        const QVector<double> Orders = Bars(Low[P]);
        const QVector<double> Upper = Bars(High[P]);
        EXPECT_EQ(Orders.at(0), 0);
        EXPECT_EQ(Orders.at(1), 0);
        for (int Order = 2; Order <= 31; ++Order)
            EXPECT_DOUBLE_EQ(Orders.at(Order), Harmonic(P, Order) / 100.0) << Order;
        for (int Order = 32; Order <= 63; ++Order)
            EXPECT_DOUBLE_EQ(Upper.at(Order), Harmonic(P, Order) / 100.0) << Order;
        EXPECT_FALSE(Control(Form, Low[P])->isHidden());
        EXPECT_TRUE(Control(Form, High[P])->isHidden());
    }
    EXPECT_EQ(Control<TBarChart>(Form, "ChartTHD_RVb")->MarkText(31), "13.1");
    Control<QToolButton>(Form, "SpBtnCyc_Vc")->click();
    EXPECT_FALSE(Control(Form, "ChartTHD_RVc2")->isHidden());
    EXPECT_EQ(Control<TBarChart>(Form, "ChartTHD_RVc2")->MarkText(63), "26.3");
}

TEST_F(TesmoHarmonicsOnLink, ThePhaseAnglesBoxDrawsEachPhasor)
{
    ExpectPhasorsDrawn(false);
}

TEST_F(TesmoLLHarmonicsOnLink, TheLineToLineWiringShowsItsPanelAndNames)
{
    ExpectPhasorsDrawn(true);
}
