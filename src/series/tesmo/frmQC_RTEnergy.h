#pragma once

#include "shell/device/PageFrame.h"

#include <QHash>

class QLabel;
class TEnergyLabel;
class TFormTesmoForm;

// Energy > Real-Time of every Tesmo model: the energy totals, the per-phase energies and the
// four pulse-input rows, as far as the model and the register map have them. Every energy value
// presets its register pair when clicked, "Reset Energy" clears them all. The display decoder
// writes the values.
class TFrameQC_RTEnergy : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQC_RTEnergy(TFormDeviceUI *AView);

    // The click on a total and on a per-phase value; Tag: the register below "3.01", the offset
    // in its block from "3.01" (totals) or in either map (per phase).
    void LabelEp_impClick(const TEnergyLabel *Label);
    void LabelEpa_impClick(const TEnergyLabel *Label);

private:
    void AddTotals();
    void AddPhaseEnergies();
    void AddPulseInputs();
    void LayOut();
    void SetShown(const char *Names, bool Shown);

    TFormTesmoForm *FForm;
    QHash<QString, QLabel *> FCaptions;   // by the name of the value label
};
