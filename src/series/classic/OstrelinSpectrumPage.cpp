/*
 * Builds a spectrum page from a table of three phases: one panel holding one chart per phase,
 * taken from the first entries of its Charts and Series.
 */
#include "series/classic/OstrelinSpectrumPage.h"

#include "shell/BarChart.h"
#include "shell/PageLayout.h"
#include "shell/SpectrumPhase.h"

#include <QFrame>

TOstrelinSpectrumPage::TOstrelinSpectrumPage(TFormDeviceUI *AView, const char *Panel,
                                             const TRangedPhase (&Phases)[3])
    : TSpectrumPage(AView)
{
    QFrame *Charts = PageLayout::AddPanel(this, Panel);
    for (const TRangedPhase &Names : Phases) {
        TSpectrumPhase *Phase = AddPhase(Charts, Names.Phase, false);
        // The orders 2 and 31 also stand in the title text, so change both together.
        Phase->AddChart(Names.Charts[0], Names.Series[0],
                        QStringLiteral("Harmonic Spectrum %1 (2nd~31st)").arg(QLatin1String(Names.Quantity)),
                        2, 31);
    }
    PageLayout::AddPanelButtom(this);
    FinishCreate({Panel});
    ScaleChartFonts(font().pointSize());
}
