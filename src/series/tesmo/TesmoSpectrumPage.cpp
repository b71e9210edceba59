/*
 * The constructor builds the page once, for the register map its caller chose in Names.Kind. It
 * makes one chart panel and runs one builder per phase over the first PhaseCount entries of
 * Names.Phases, then hands the panel names to FinishCreate. The model only selects which of the
 * created charts are visible, and it is read once, at construction.
 */
#include "series/tesmo/TesmoSpectrumPage.h"

#include "series/tesmo/TesmoTypes.h"
#include "shell/charts/BarChart.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SpectrumPhase.h"
#include "shell/device/frmDeviceLogic.h"

#include <QFrame>

using namespace PageLayout;

namespace {

const char *const SummaryPanel = "Panel10";

QString Title(const TSpectrumPage::TRangedPhase &Names, const char *Orders)
{
    return QStringLiteral("Harmonic Spectrum ") + QLatin1String(Names.Quantity) + QLatin1Char(' ')
        + QLatin1String(Orders);
}

// The THD of the three voltages and the three currents above the charts.
void AddSummary(QWidget *Page)
{
    AddReadings(AddPanel(Page, SummaryPanel),
                {{"THD Volts AN/AB", "LabelTHD_Va"}, {"THD Volts BN/CA", "LabelTHD_Vb"},
                 {"THD Volts CN/BC", "LabelTHD_Vc"}, {"THD I A", "LabelTHD_Ia"},
                 {"THD I B", "LabelTHD_Ib"}, {"THD I C", "LabelTHD_Ic"}},
                3);
}

}  // namespace

TTesmoSpectrumPage::TTesmoSpectrumPage(TFormDeviceUI *AView, const TNames &Names)
    : TSpectrumPage(AView)
{
    // Without a device the page is laid out as for a Tesmo A: the 2..15 charts in Orders15And25,
    // the plain chart in Ranged. Orders31 does not depend on the model.
    const int Model = Device() ? Device()->SubType : lmA;
    if (Names.Kind == TKind::Orders31)
        AddSummary(this);
    QFrame *Panel = AddPanel(this, Names.Panel);
    for (int P = 0; P < Names.PhaseCount; ++P) {
        const TRangedPhase &Phase = Names.Phases[P];
        switch (Names.Kind) {
        case TKind::Orders15And25: AddOrderRanges(Panel, Phase, Model == lmB); break;
        case TKind::Orders31: AddOrders31(Panel, Phase); break;
        case TKind::Ranged: AddRangedPhase(Panel, Names.RGap, Phase, Model == lmA); break;
        }
    }
    AddPanelButtom(this);
    FinishCreate({SummaryPanel, Names.Panel});
}

// Both charts are created for every model and one is then hidden, so both series exist under their
// names whichever is visible. ModelB true hides the 2..15 chart and leaves 2..25; false does the
// reverse.
void TTesmoSpectrumPage::AddOrderRanges(QWidget *Panel, const TRangedPhase &Names, bool ModelB)
{
    TSpectrumPhase *Phase = AddPhase(Panel, Names.Phase, false);
    TBarChart *Short = Phase->AddChart(Names.Charts[0], Names.Series[0], Title(Names, "(2nd~15th)"), 2, 15);
    TBarChart *Long = Phase->AddChart(Names.Charts[1], Names.Series[1], Title(Names, "(2nd~25th)"), 2, 25);
    (ModelB ? Short : Long)->hide();
}

void TTesmoSpectrumPage::AddOrders31(QWidget *Panel, const TRangedPhase &Names)
{
    AddPhase(Panel, Names.Phase, false)
        ->AddChart(Names.Charts[0], Names.Series[0], Title(Names, "(2nd~31st)"), 2, 31);
}
