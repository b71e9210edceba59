#pragma once

#include "series/varnik/VarnikGeneralPage.h"

// Settings > Power Meter > General of a "Varnik" (or a model outside A..C) below firmware
// "3.01": one communication port, the four wirings of the meter's list.
class TFrameQB_BaseSettings : public TVarnikGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQB_BaseSettings(TFormDeviceUI *AView);
};
