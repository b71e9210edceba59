#pragma once

#include "shell/device/PageFrame.h"
#include "shell/controls/PageLayout.h"
#include "shell/charts/PhasorDiagram.h"

#include <optional>

class QPainter;
class TPaintBox;

// The base of the Phase Angles pages: the angles of the voltages and currents against V AN
// ("PanelPhaseAngleLN") or V AB ("PanelPhaseAngleLL"), of which the view shows the panel of the
// wiring, and the phasor diagram in "PaintBoxPA", drawn from what the series' device keeps.
class TPhaseAnglePage : public TPageFrame
{
    Q_OBJECT
public:
    explicit TPhaseAnglePage(TFormDeviceUI *AView);

    void PaintBoxPAPaint(QPainter &Canvas);

protected:
    // The phasors to draw; nothing, not even the circle, until the meter has sent its angles.
    virtual std::optional<QVector<TDiagramPhasor>> DiagramPhasors() const = 0;

    // The readings of the line-to-line panel: V AB, V BC, V CA, I A, I B, I C.
    QVector<PageLayout::TReading> LineToLineReadings;

private:
    TPaintBox *FPaintBoxPA;
};
