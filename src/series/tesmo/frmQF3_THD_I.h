#pragma once

#include "series/tesmo/TesmoSpectrumPage.h"

// Current Spectrum from "3.01": the three phases and the fourth current, each with the orders
// 2..31, and on every model but the Tesmo A the orders 32..63 by the cycle button.
class TFrameQF3_THD_I : public TTesmoSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_THD_I(TFormDeviceUI *AView);
};
