#pragma once

#include "series/kelvon/KelvonRTMeteringPage.h"

class TEnergyLabel;

// Real-Time Metering of a Kelvon B: voltage, current and power, the four energies and (from
// "2.01") four charges that preset on a click, their resets, the relays, the two inputs (a
// counting input with its reset), the two analog outputs, and (from "2.01", with a data log)
// the maxima and minima with their time stamps.
class TFrameQKB_RTMetering : public TKelvonRTMeteringPage
{
    Q_OBJECT
public:
    explicit TFrameQKB_RTMetering(TFormDeviceUI *AView);

    // A click on an energy or charge label: its register by the label's Tag.
    void EnergyLabelClick(TEnergyLabel *Label);
    void ChargeLabelClick(TEnergyLabel *Label);

private:
    void AddEnergyPanels();
    void AddIOPanel();
    void AddMaxMinPanel();
    void LayOut();
};
