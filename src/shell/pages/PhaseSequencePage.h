#pragma once

#include "shell/device/PageFrame.h"
#include "shell/controls/SequenceTabs.h"

#include <optional>
#include <span>

class QPainter;
class QTabWidget;
class TPaintBox;

// The base of the Sequence Component pages: the unbalance of voltages and currents, and one tab
// per sequence (positive, negative, zero) with its phasor diagram, the complex values of V A and
// I A, their magnitudes and the angle between them. The diagrams draw from the components the
// series' device keeps, scaled by the rated secondary voltage and current.
class TPhaseSequencePage : public TPageFrame
{
    Q_OBJECT
public:
    TPhaseSequencePage(TFormDeviceUI *AView, std::span<const TSequenceTab> Tabs,
                       TSequencePhi Phi = TSequencePhi::Lag);

    // The paint handler of the box of one tab.
    void DrawSequenceDiagram(QPainter &Canvas, const TPaintBox *Box, const TSequenceTab &Tab);

protected:
    struct TSequenceState
    {
        TSequenceComponents Components;
        double RatedVoltage;   // volts; 0: lengths unscaled
        double RatedCurrent;   // amperes; 0: lengths unscaled
    };
    // What the device keeps; nothing until the meter has sent the components.
    virtual std::optional<TSequenceState> SequenceState() const = 0;

    // The magnitudes and angles of the components the device kept, so that a page made after
    // they came shows them at once, as its diagrams do. The subclass calls it last.
    void ShowKeptValues();

private:
    void AddSequenceTab(QTabWidget *Tabs, const TSequenceTab &Tab, const QString &Caption);

    std::span<const TSequenceTab> FTabs;
    TSequencePhi FPhi;
};
