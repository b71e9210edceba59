#pragma once

#include "tou/TOUSettingsPage.h"

// Settings > Power Meter > TOU of a Varnik meter: the time-of-use page at the Varnik blocks,
// written by the Varnik writer; a restore reads the daylight-saving block back too.
class TFrameQBT_TOUSettings : public TTOUSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQBT_TOUSettings(TFormDeviceUI *AView);
};
