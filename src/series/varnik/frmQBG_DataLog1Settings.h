#pragma once

#include "series/varnik/VarnikDataLogSettingsPage.h"

// Settings > Power Meter > Data Log 1 of a "Varnik A", "Varnik B" or "Varnik C".
class TFrameQBG_DataLog1Settings : public TVarnikDataLogSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBG_DataLog1Settings(TFormDeviceUI *AView);
};
