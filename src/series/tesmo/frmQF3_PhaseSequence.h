#pragma once

#include "shell/pages/PhaseSequencePage.h"

class TFormTesmoForm;

// The tabs of the Sequence Component page from "3.01" (positive, negative and zero sequence):
// each pair of components is real part, then imaginary part.
std::span<const TSequenceTab> TesmoSequenceTabs();

// Sequence Component from "3.01": the unbalance of voltages and currents, and one tab per
// sequence with its phasor diagram, the complex values of V A and I A, their magnitudes and the
// angle between them, drawn from the components the device logic keeps and scaled so that 120 %
// of the rated secondary voltage and current reach the edge of the box.
class TFrameQF3_PhaseSequence : public TPhaseSequencePage
{
    Q_OBJECT
public:
    explicit TFrameQF3_PhaseSequence(TFormDeviceUI *AView);

protected:
    std::optional<TSequenceState> SequenceState() const override;

private:
    TFormTesmoForm *FForm;
};
