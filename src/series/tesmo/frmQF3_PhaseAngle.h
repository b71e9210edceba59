#pragma once

#include "shell/pages/PhaseAnglePage.h"

class TFormTesmoForm;

// Phase Angles from "3.01": the angles of the voltages and currents against V AN (line-to-neutral
// wiring) or V AB (line-to-line), one panel shown by the wiring, and the phasor diagram drawn
// from the angles the device logic keeps, once an answer of them has reached this page.
class TFrameQF3_PhaseAngle : public TPhaseAnglePage
{
    Q_OBJECT
public:
    explicit TFrameQF3_PhaseAngle(TFormDeviceUI *AView);

protected:
    std::optional<QVector<TDiagramPhasor>> DiagramPhasors() const override;

private:
    TFormTesmoForm *FForm;
};
