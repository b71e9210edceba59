#pragma once

#include "tou/TOUHolidaySettingsPage.h"

// Settings > TOU Holiday of a Tesmo meter: the ten-year holiday page at the blocks of the meter's
// register map, written by the Tesmo writer, with the Tesmo holiday-code dialog.
class TFrameQC_TOUHolidaySettings : public TTOUHolidaySettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQC_TOUHolidaySettings(TFormDeviceUI *AView);
};
