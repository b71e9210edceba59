#pragma once

#include "shell/PageFrame.h"

class QPainter;
class QTabWidget;
class TFormVarnikForm;
class TPaintBox;
struct TVarnikSequenceTab;

// Sequence Component: the unbalance of voltages and currents, and one tab per sequence
// (positive, negative, zero) with its phasor diagram, the complex values of V A and I A, their
// magnitudes and the angle between them. The diagrams draw from the values the device keeps,
// once the meter has sent them, scaled by the rated secondary voltage and current.
class TFrameQB_PhaseSequence : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_PhaseSequence(TFormDeviceUI *AView);

    // The paint handler of the box of one tab.
    void DrawSequenceDiagram(QPainter &Canvas, const TPaintBox *Box, const TVarnikSequenceTab &Tab);

private:
    void AddSequenceTab(QTabWidget *Tabs, const TVarnikSequenceTab &Tab, const QString &Caption);

    TFormVarnikForm *FForm;
};
