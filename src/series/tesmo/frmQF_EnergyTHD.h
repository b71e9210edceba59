#pragma once

#include "shell/device/PageFrame.h"

class TEnergyLabel;
class TFormTesmoForm;

// Energy and Harmonics of Tesmo A and B below "2.01": the four energy totals and "Es", each
// preset when clicked, "Reset Energy", and the total harmonic distortion of the three voltages
// and currents. The display decoder writes the values.
class TFrameQF_EnergyTHD : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQF_EnergyTHD(TFormDeviceUI *AView);

    // The click on an energy value; its Tag is its register.
    void LabelEp_posClick(const TEnergyLabel *Label);

private:
    void AddEnergies();
    void AddTHD();

    TFormTesmoForm *FForm;
};
