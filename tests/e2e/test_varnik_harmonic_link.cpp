// The harmonic and phasor pages of a Varnik A window on a network connection to the meter
// simulator: the spectrum the meter holds arrives on the charts, orders 32..63 after the cycle
// button, and the sequence components on their tabs.
#include "VarnikLinkFixture.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/charts/BarChart.h"
#include "shell/device/PageClasses.h"
#include "shell/device/frmDeviceUI.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Order k of phase p (0..2) holds 1000 p + 10 k + 1 hundredths of a percent.
int Harmonic(int Phase, int Order)
{
    return 1000 * Phase + 10 * Order + 1;
}

// The spectrum blocks: 0x4062 with orders 2..31 and four more registers per phase, 0x4500 with
// orders 32..63 of the three phases.
QString SpectrumImage()
{
    QStringList Low;
    for (int P = 0; P < 3; ++P) {
        for (int Order = 2; Order <= 31; ++Order)
            Low << QString::number(Harmonic(P, Order));
        Low << QStringLiteral("0*4");
    }
    QStringList High;
    for (int P = 0; P < 3; ++P)
        for (int Order = 32; Order <= 63; ++Order)
            High << QString::number(Harmonic(P, Order));
    return QStringLiteral("hr 0x4062 = ") + Low.join(QLatin1Char(' ')) + QStringLiteral("\nhr 0x4500 = ")
        + High.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

// The sequence components (V+ 230.5 - 1.5j, V- -2.0 + 0.3j, V0 0.1 + 0.0j; I+ 1.234 + 0.567j,
// I- -0.010 + 0.000j, I0 0.000 - 0.005j) and the unbalance.
const char *const SequenceImage = "hr 0x4294 = 2305 -15 -20 3 1 0 1234 567 -10 0 0 -5\n"
                                  "hr 0x403C = 0*4\n";

class VarnikHarmonicsOnLink : public VarnikLinkTest
{
protected:
    VarnikHarmonicsOnLink() : VarnikLinkTest(VarnikA301Image + SpectrumImage() + QLatin1String(SequenceImage)) {}

    TFormVarnikForm *Identified()
    {
        TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Feeder"));
        EXPECT_NE(Form, nullptr);
        if (!Form || !Link.StartPolling())
            return nullptr;
        const bool Ready = WaitFor([&] {
            return Form->FirmwareText == QLatin1String("3.01") && Form->View
                && PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base");
        });
        EXPECT_TRUE(Ready) << Form->FirmwareText.toStdString();
        return Ready ? Form : nullptr;
    }

    static void Select(TFormVarnikForm *Form, const char *Path)
    {
        QTreeWidget *Tree = Form->View->TreeViewData;
        Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
    }

    template <class T>
    static T *Control(TFormVarnikForm *Form, const char *Name)
    {
        QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
        return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
    }

    static QVector<double> Bars(TFormVarnikForm *Form, const char *Chart)
    {
        const auto *C = Control<TBarChart>(Form, Chart);
        return C ? C->Values() : QVector<double>();
    }
};

}  // namespace

TEST_F(VarnikHarmonicsOnLink, TheVoltageSpectrumShowsBothOrderRanges)
{
    TFormVarnikForm *Form = Identified();
    ASSERT_NE(Form, nullptr);
    Select(Form, "Harmonics > Voltage Spectrum");
    const char *const Low[] = {"ChartTHD_RVa", "ChartTHD_RVb", "ChartTHD_RVc"};
    const char *const High[] = {"ChartTHD_RVa2", "ChartTHD_RVb2", "ChartTHD_RVc2"};
    const char *const Marks31[] = {"3.1", "13.1", "23.1"};
    ASSERT_TRUE(WaitFor([&] {
        return Bars(Form, Low[2]).size() == 32 && Bars(Form, High[2]).size() == 64;
    }));
    for (int P = 0; P < 3; ++P) {
        SCOPED_TRACE(Low[P]);
        const QVector<double> Orders = Bars(Form, Low[P]);
        EXPECT_EQ(Orders.at(0), 0);
        EXPECT_EQ(Orders.at(1), 0);
        for (int Order = 2; Order <= 31; ++Order)
            EXPECT_DOUBLE_EQ(Orders.at(Order), Harmonic(P, Order) / 100.0) << Order;
        EXPECT_FALSE(Control<TBarChart>(Form, Low[P])->isHidden());
        EXPECT_TRUE(Control<TBarChart>(Form, High[P])->isHidden());
        EXPECT_EQ(Control<TBarChart>(Form, Low[P])->MarkText(31), QLatin1String(Marks31[P]));
    }

    // The cycle button shows the phase's orders 32..63.
    Control<QToolButton>(Form, "SpBtnCyc_Vb")->click();
    auto *B2 = Control<TBarChart>(Form, "ChartTHD_RVb2");
    EXPECT_FALSE(B2->isHidden());
    EXPECT_TRUE(Control<TBarChart>(Form, "ChartTHD_RVb")->isHidden());
    const QVector<double> Orders = B2->Values();
    for (int Order = 0; Order < 32; ++Order)
        EXPECT_EQ(Orders.at(Order), 0) << Order;
    for (int Order = 32; Order <= 63; ++Order)
        EXPECT_DOUBLE_EQ(Orders.at(Order), Harmonic(1, Order) / 100.0) << Order;
    EXPECT_EQ(B2->MarkText(63), "16.3");
    // Both blocks go on being polled in turn.
    const int Mark = int(Sim.requests().size());
    EXPECT_TRUE(WaitFor([&] {
        const QStringList Sent = Requests(Mark);
        return Sent.contains("05 03 40 62 00 66") && Sent.contains("05 03 45 00 00 60");
    }));
}

TEST_F(VarnikHarmonicsOnLink, TheSequenceComponentPageShowsTheComplexValues)
{
    TFormVarnikForm *Form = Identified();
    ASSERT_NE(Form, nullptr);
    Select(Form, "Sequence Component");
    const auto Text = [&](const char *Name) {
        const auto *L = Control<QLabel>(Form, Name);
        return L ? L->text() : QString();
    };
    ASSERT_TRUE(WaitFor([&] { return !Text("LabelPS_Ia_zero").isEmpty(); }));
    EXPECT_EQ(Text("LabelPS_Ua_pos"), " 230.5 +   -1.5j");
    EXPECT_EQ(Text("LabelPS_Ua_neg"), "  -2.0 +    0.3j");
    EXPECT_EQ(Text("LabelPS_Ua_zero"), "   0.1 +    0.0j");
    EXPECT_EQ(Text("LabelPS_Ia_pos"), " 1.234 +  0.567j");
    EXPECT_EQ(Text("LabelPS_Ia_neg"), "-0.010 +  0.000j");
    EXPECT_EQ(Text("LabelPS_Ia_zero"), " 0.000 + -0.005j");
    EXPECT_EQ(Text("LabelPS_UaM_pos"), "230.5 V");
    EXPECT_TRUE(Form->SequenceWordsPresent);
}
