#pragma once

#include "tou/TOUSettingsPage.h"

// Settings > TOU of a Tesmo meter: the time-of-use page at the blocks of the meter's register
// map (the map from "3.01" or the one below it), written by the Tesmo writer.
class TFrameQC_TOUSettings : public TTOUSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQC_TOUSettings(TFormDeviceUI *AView);
};
