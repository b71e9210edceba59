/*
 * Lays out one phase of a spectrum page as a column of buttons beside a single grid cell that
 * holds its charts. The constructor installs the grid, AddChart then stacks charts in that cell
 * and records them, and the scale buttons and the search by series name work on that record.
 * AddChart hides nothing, so the choice of the chart on show is left to the caller.
 */
#include "shell/controls/SpectrumPhase.h"

#include "shell/charts/BarChart.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int ChartColumn = 1;

QToolButton *NewButton(QWidget *Parent, const QString &Name, Qt::ArrowType Arrow)
{
    auto *Button = new QToolButton(Parent);
    Button->setObjectName(Name);
    Button->setFixedSize(23, 22);
    Button->setArrowType(Arrow);
    return Button;
}

}  // namespace

TSpectrumPhase::TSpectrumPhase(QWidget *Parent, const QString &Phase, bool WithCycle)
    : QWidget(Parent), ButtonCycle(nullptr)
{
    setObjectName(QStringLiteral("PanelSpectrum_") + Phase);
    auto *Grid = new QGridLayout(this);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setColumnStretch(ChartColumn, 1);
    auto *Buttons = new QVBoxLayout;
    ButtonUp = NewButton(this, QStringLiteral("SpBtnUp_") + Phase, Qt::UpArrow);
    ButtonDown = NewButton(this, QStringLiteral("SpBtnDown_") + Phase, Qt::DownArrow);
    Buttons->addWidget(ButtonUp);
    Buttons->addWidget(ButtonDown);
    // The stretch holds the scale buttons at the top and pushes a cycle button, added after it, to
    // the bottom.
    Buttons->addStretch(1);
    if (WithCycle) {
        ButtonCycle = NewButton(this, QStringLiteral("SpBtnCyc_") + Phase, Qt::NoArrow);
        // The button was made with NoArrow, so it draws this text where the others draw an arrow.
        ButtonCycle->setText(QStringLiteral("\u25C6"));
        ButtonCycle->setAutoRaise(true);
        Buttons->addWidget(ButtonCycle);
    }
    Grid->addLayout(Buttons, 0, 0);
    // Only the scale buttons are connected here; CycleOrderRange needs two widgets that this
    // constructor does not know.
    connect(ButtonUp, &QToolButton::clicked, this, [this] { StepScale(true); });
    connect(ButtonDown, &QToolButton::clicked, this, [this] { StepScale(false); });
}

TBarChart *TSpectrumPhase::AddChart(const char *Name, const char *SeriesName, const QString &Title,
                                    int First, int Last)
{
    auto *Chart = new TBarChart(this, Name, SeriesName, Title, First, Last);
    // The cast relies on the constructor having installed a QGridLayout; replacing that layout
    // with another kind would break it.
    static_cast<QGridLayout *>(layout())->addWidget(Chart, 0, ChartColumn);   // one place for all
    FCharts.append(Chart);
    return Chart;
}

TBarChart *TSpectrumPhase::ChartOfSeries(const QString &SeriesName) const
{
    for (TBarChart *Chart : FCharts) {
        if (Chart->SeriesName() == SeriesName)
            return Chart;
    }
    return nullptr;
}

void TSpectrumPhase::StepScale(bool Up)
{
    for (TBarChart *Chart : FCharts) {
        if (Up)
            Chart->ScaleUp();
        else
            Chart->ScaleDown();
    }
}

void TSpectrumPhase::CycleOrderRange(QWidget *Low, QWidget *High)
{
    // isHidden() tells whether the widget itself is hidden, so the switch also works while a
    // parent is not visible. If both are on show, Low is hidden and High stays.
    if (!Low->isHidden()) {
        Low->hide();
        High->show();
    } else if (!High->isHidden()) {
        High->hide();
        Low->show();
    }
}
