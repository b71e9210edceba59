#pragma once

#include "series/pyrel/PyrelMaxMinPage.h"

// Readings > Max and Min > Prior: the prior recording period; it has no reset.
class TFrameQH_LastMaxMin : public TPyrelMaxMinPage
{
    Q_OBJECT
public:
    explicit TFrameQH_LastMaxMin(TFormDeviceUI *AView);
};
