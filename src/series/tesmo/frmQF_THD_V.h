#pragma once

#include "series/tesmo/TesmoSpectrumPage.h"

// Voltage Spectrum below "2.01": per phase the orders 2..15, or 2..25 on a Tesmo B.
class TFrameQF_THD_V : public TTesmoSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQF_THD_V(TFormDeviceUI *AView);
};
