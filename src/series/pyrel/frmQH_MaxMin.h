#pragma once

#include "series/pyrel/PyrelMaxMinPage.h"

// Readings > Max and Min > Current: the present recording period, with "Reset Max and Min".
class TFrameQH_MaxMin : public TPyrelMaxMinPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MaxMin(TFormDeviceUI *AView);
};
