#pragma once

#include <QVector>
#include <QWidget>

class QToolButton;
class TBarChart;

// One phase of a harmonic spectrum page: its bar charts (TBarChart) on one place, of which the
// page shows one, and beside them the buttons that step the vertical scale of all of them at
// once and, where the page has a second order range, the button that switches between the two.
// Buttons are named "SpBtnUp_" + Phase, "SpBtnDown_" + Phase and "SpBtnCyc_" + Phase.
class TSpectrumPhase : public QWidget
{
    Q_OBJECT
public:
    TSpectrumPhase(QWidget *Parent, const QString &Phase, bool WithCycle);

    TBarChart *AddChart(const char *Name, const char *SeriesName, const QString &Title, int First,
                        int Last);
    const QVector<TBarChart *> &Charts() const { return FCharts; }
    // The chart whose series bears the name; nullptr when none does.
    TBarChart *ChartOfSeries(const QString &SeriesName) const;

    // Every chart of the phase one step up or down, each from its own maximum.
    void StepScale(bool Up);
    // The order ranges of the phase: the high chart for the low one when that is on show, the
    // low for the high one when that is; nothing when neither is.
    static void CycleOrderRange(QWidget *Low, QWidget *High);

    QToolButton *ButtonUp;
    QToolButton *ButtonDown;
    QToolButton *ButtonCycle;   // nullptr without a second order range

private:
    QVector<TBarChart *> FCharts;
};
