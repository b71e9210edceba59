#pragma once

#include "shell/device/PageFrame.h"

class TEnergyLabel;
class TFormVarnikForm;

// Energy > Real-Time: the energy totals, the per-phase energies (from firmware "3.02") and the
// readings of the named pulse inputs; every energy value presets the meter's register when
// clicked, "Reset Energy" clears them all.
class TFrameQB_Energy : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_Energy(TFormDeviceUI *AView);

    // The click on a total (Tag: its register) and on a per-phase value (Tag: its offset
    // from 0x4620).
    void LabelEp_posClick(const TEnergyLabel *Label);
    void LabelEpa_impClick(const TEnergyLabel *Label);

private:
    void AddTotals();
    void AddPhaseEnergies();
    void AddPulseInputPanel();

    TFormVarnikForm *FForm;
};
