#pragma once

#include "series/tesmo/TesmoSpectrumPage.h"

// Voltage Spectrum from "3.01": per phase the orders 2..31, and on every model but the Tesmo A
// the orders 32..63 by the cycle button.
class TFrameQF3_THD_V : public TTesmoSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_THD_V(TFormDeviceUI *AView);
};
