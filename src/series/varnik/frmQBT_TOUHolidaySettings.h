#pragma once

#include "tou/TOUHolidaySettingsPage.h"

// Settings > Power Meter > Ten Years Holiday of a Varnik meter: the ten-year holiday page at the
// Varnik blocks, written by the Varnik writer, with the Varnik holiday-code dialog.
class TFrameQBT_TOUHolidaySettings : public TTOUHolidaySettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBT_TOUHolidaySettings(TFormDeviceUI *AView);
};
