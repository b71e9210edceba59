#pragma once

#include "series/varnik/VarnikSettingsPage.h"

// Settings > Power Meter > Waveform: what makes the meter capture a waveform: edges of the 14
// digital inputs of the first module set, voltage sag and swell, and over-current, relative to
// the rated voltage and current. A cleared trigger keeps its thresholds, which are still written.
class TFrameQBV_WaveSettings : public TVarnikSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBV_WaveSettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;
    void ButtonUpdateClick();

private:
    void BuildTriggers(QGridLayout *Content);
    void BuildThresholds(QGridLayout *Content);
};
