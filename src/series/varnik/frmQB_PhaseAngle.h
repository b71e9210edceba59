#pragma once

#include "shell/pages/PhaseAnglePage.h"

class TFormVarnikForm;

// Phase Angles: the angles of the voltages and currents against V AN (line-to-neutral wiring)
// or V AB (line-to-line), one panel of the two shown by the wiring, and the phasor diagram drawn
// from the angles the device keeps, once the meter has sent them.
class TFrameQB_PhaseAngle : public TPhaseAnglePage
{
    Q_OBJECT
public:
    explicit TFrameQB_PhaseAngle(TFormDeviceUI *AView);

protected:
    std::optional<QVector<TDiagramPhasor>> DiagramPhasors() const override;

private:
    TFormVarnikForm *FForm;
};
