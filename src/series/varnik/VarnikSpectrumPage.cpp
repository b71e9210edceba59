#include "series/varnik/VarnikSpectrumPage.h"

#include "series/varnik/frmVarnikForm.h"
#include "shell/BarChart.h"
#include "shell/PageLayout.h"
#include "shell/SpectrumPhase.h"

#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

using namespace PageLayout;

namespace {

enum { Plain, R, R2 };

// The plain model below "3.01" has neither the newer charts nor the orders 32..63.
bool PlainCharts(const TFormDeviceLogic *Device)
{
    const auto *Form = qobject_cast<const TFormVarnikForm *>(Device);
    return Form && Form->SubType == imBase && Form->FirmwareBelow("3.01");
}

}  // namespace

TVarnikSpectrumPage::TVarnikSpectrumPage(TFormDeviceUI *AView, const TNames &Names)
    : TPageFrame(AView)
{
    QFrame *Panel = AddPanel(this, Names.Panel);
    const bool Plains = PlainCharts(Device());
    for (int P = 0; P < 3; ++P) {
        FPhases[P] = AddPhase(Panel, Names.RGap, Names.Phases[P], Plains);
        GridOf(Panel)->addWidget(FPhases[P], FirstRow(Panel) + P, 0);
    }
    AddPanelButtom(this);
    FinishCreate({Names.Panel});
    ScaleChartFonts(font().pointSize());
}

TSpectrumPhase *TVarnikSpectrumPage::AddPhase(QWidget *Panel, const char *RGap,
                                              const TPhaseNames &Names, bool Plains)
{
    auto *Phase = new TSpectrumPhase(Panel, QLatin1String(Names.Phase), true);
    const QString Stem = QStringLiteral("Harmonic Spectrum ") + QLatin1String(Names.Quantity);
    const QString Gap = QLatin1String(RGap);
    TBarChart *Charts[3] = {
        Phase->AddChart(Names.Charts[Plain], Names.Series[Plain], Stem + QStringLiteral(" (2nd~31st)"), 2, 31),
        Phase->AddChart(Names.Charts[R], Names.Series[R], Stem + Gap + QStringLiteral("(2nd~31st)"), 2, 31),
        Phase->AddChart(Names.Charts[R2], Names.Series[R2], Stem + Gap + QStringLiteral("(32nd~63st)"), 32, 63),
    };
    Charts[R2]->hide();
    Charts[Plains ? R : Plain]->hide();
    Phase->ButtonCycle->setVisible(!Plains);
    connect(Phase->ButtonCycle, &QToolButton::clicked, this,
            [Low = Charts[R], High = Charts[R2]] { TSpectrumPhase::CycleOrderRange(Low, High); });
    return Phase;
}

void TVarnikSpectrumPage::ShowBarValues(const QString &Series, const QVector<double> &Values)
{
    for (TSpectrumPhase *Phase : FPhases) {
        if (TBarChart *Chart = Phase->ChartOfSeries(Series))
            Chart->SetValues(Values);
    }
}

void TVarnikSpectrumPage::ScaleChartFonts(int Size)
{
    for (TSpectrumPhase *Phase : FPhases) {
        for (TBarChart *Chart : Phase->Charts())
            Chart->SetFontSize(Size);
    }
}
