#pragma once

#include "series/tesmo/TesmoOldGeneralPage.h"

// Settings > General of a Tesmo D below firmware "2.01": its parity, and its own writer.
class TFrameQD_BaseSettings : public TTesmoOldGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQD_BaseSettings(TFormDeviceUI *AView);
};
