#pragma once

#include "shell/pages/PhaseSequencePage.h"

class TFormPyrelForm;

// The tabs of the Sequence Component page (positive, negative and zero sequence): each pair of
// components is real part, then imaginary part.
std::span<const TSequenceTab> PyrelSequenceTabs();
// The angle of I A against V A these pages show: the current's angle less the voltage's, so a
// current in phase reads 0.0 and one without a voltage its own angle.
inline constexpr TSequencePhi PyrelSequencePhi = TSequencePhi::CurrentAngle;

// Readings > Sequence Component: the unbalance of voltages and currents, and one tab per
// sequence with its phasor diagram, the complex values of V A and I A, their magnitudes and the
// angle between them, drawn from the components the device logic keeps and scaled so that 120 %
// of the rated secondary voltage and current reach the edge of the box.
class TFrameQH_PhaseSequence : public TPhaseSequencePage
{
    Q_OBJECT
public:
    explicit TFrameQH_PhaseSequence(TFormDeviceUI *AView);

protected:
    std::optional<TSequenceState> SequenceState() const override;

private:
    TFormPyrelForm *FForm;
};
