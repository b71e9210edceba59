#pragma once

#include "series/tesmo/TesmoOldGeneralPage.h"

// Settings > General of a Tesmo A or Tesmo B below firmware "2.01".
class TFrameQF_BaseSettings : public TTesmoOldGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQF_BaseSettings(TFormDeviceUI *AView);
};
