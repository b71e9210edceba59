#pragma once

#include "series/varnik/VarnikDataLogSettingsPage.h"

// Settings > Power Meter > Data Log 3 of a "Varnik A", "Varnik B" or "Varnik C".
class TFrameQBG_DataLog3Settings : public TVarnikDataLogSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBG_DataLog3Settings(TFormDeviceUI *AView);
};
