#pragma once

#include "shell/pages/PhaseSequencePage.h"

class TFormVarnikForm;

// Sequence Component: the unbalance of voltages and currents, and one tab per sequence
// (positive, negative, zero) with its phasor diagram, the complex values of V A and I A, their
// magnitudes and the angle between them. The diagrams draw from the words the device keeps,
// once the meter has sent them, scaled by the rated secondary voltage and current.
class TFrameQB_PhaseSequence : public TPhaseSequencePage
{
    Q_OBJECT
public:
    explicit TFrameQB_PhaseSequence(TFormDeviceUI *AView);

protected:
    std::optional<TSequenceState> SequenceState() const override;

private:
    TFormVarnikForm *FForm;
};
