/*
 * Builds harmonic spectrum pages from phases, each holding one or more bar charts, and passes
 * values and font sizes on to those charts. AddPhase is the single place where a phase enters
 * FPhases, and ShowBarValues and ScaleChartFonts walk that list, so a phase made any other way
 * would get neither data nor font size. Subclasses either call BuildPlainPhases for a whole page
 * or place phases themselves.
 */
#include "shell/pages/SpectrumPage.h"

#include "shell/charts/BarChart.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SpectrumPhase.h"

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

using namespace PageLayout;

namespace {

// The charts of a ranged phase: the plain spectrum and the two halves of the ranged one.
enum { Plain, RangedLow, RangedHigh };

}  // namespace

TSpectrumPage::TSpectrumPage(TFormDeviceUI *AView) : TPageFrame(AView) {}

// The row is the panel's first free row plus the phases already on it, so the third phase of a
// panel lands two rows below the first. The count compares parent widgets, so phases on other
// panels don't shift it.
TSpectrumPhase *TSpectrumPage::AddPhase(QWidget *Panel, const char *Phase, bool WithCycle)
{
    int Row = FirstRow(Panel);
    for (const TSpectrumPhase *Earlier : FPhases)
        Row += Earlier->parentWidget() == Panel ? 1 : 0;
    auto *Result = new TSpectrumPhase(Panel, QLatin1String(Phase), WithCycle);
    GridOf(Panel)->addWidget(Result, Row, 0);
    FPhases.append(Result);
    return Result;
}

TSpectrumPhase *TSpectrumPage::AddRangedPhase(QWidget *Panel, const char *RGap,
                                              const TRangedPhase &Names, bool Plains)
{
    TSpectrumPhase *Phase = AddPhase(Panel, Names.Phase, true);
    const QString Stem = QStringLiteral("Harmonic Spectrum ") + QLatin1String(Names.Quantity);
    const QString Gap = QLatin1String(RGap);
    // The order of this array must follow the enum, since the charts are picked from it by those
    // indices below.
    TBarChart *Charts[3] = {
        Phase->AddChart(Names.Charts[Plain], Names.Series[Plain], Stem + QStringLiteral(" (2nd~31st)"), 2, 31),
        Phase->AddChart(Names.Charts[RangedLow], Names.Series[RangedLow],
                        Stem + Gap + QStringLiteral("(2nd~31st)"), 2, 31),
        Phase->AddChart(Names.Charts[RangedHigh], Names.Series[RangedHigh],
                        Stem + Gap + QStringLiteral("(32nd~63st)"), 32, 63),
    };
    Charts[RangedHigh]->hide();
    // One chart is left showing: the plain one with Plains, otherwise the low ranged one. The high
    // range starts hidden in both cases and is reached through the cycle button.
    Charts[Plains ? RangedLow : Plain]->hide();
    Phase->ButtonCycle->setVisible(!Plains);
    connect(Phase->ButtonCycle, &QToolButton::clicked, this,
            [Low = Charts[RangedLow], High = Charts[RangedHigh]] {
                TSpectrumPhase::CycleOrderRange(Low, High);
            });
    return Phase;
}

void TSpectrumPage::BuildPlainPhases(const char *Panel, const TRangedPhase (&Phases)[3])
{
    QFrame *Charts = AddPanel(this, Panel);
    for (const TRangedPhase &Names : Phases) {
        TSpectrumPhase *Phase = AddPhase(Charts, Names.Phase, false);
        Phase->AddChart(Names.Charts[Plain], Names.Series[Plain],
                        QStringLiteral("Harmonic Spectrum %1 (2nd~31st)").arg(QLatin1String(Names.Quantity)),
                        2, 31);
    }
    AddPanelButtom(this);
    FinishCreate({Panel});
}

void TSpectrumPage::FitToTextSize()
{
    // QFont gives -1 as the point size when a font was set in pixels, so the page's font has to be
    // set in points.
    ScaleChartFonts(font().pointSize());
}

void TSpectrumPage::ShowBarValues(const QString &Series, const QVector<double> &Values)
{
    // A phase without the named series returns null and is passed over, so a series that no chart
    // here carries is ignored.
    for (TSpectrumPhase *Phase : FPhases) {
        if (TBarChart *Chart = Phase->ChartOfSeries(Series))
            Chart->SetValues(Values);
    }
}

void TSpectrumPage::ScaleChartFonts(int Size)
{
    for (TSpectrumPhase *Phase : FPhases) {
        for (TBarChart *Chart : Phase->Charts())
            Chart->SetFontSize(Size);
    }
}
