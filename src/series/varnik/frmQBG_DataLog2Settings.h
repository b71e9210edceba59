#pragma once

#include "series/varnik/VarnikDataLogSettingsPage.h"

// Settings > Power Meter > Data Log 2 of a "Varnik A", "Varnik B" or "Varnik C".
class TFrameQBG_DataLog2Settings : public TVarnikDataLogSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBG_DataLog2Settings(TFormDeviceUI *AView);
};
