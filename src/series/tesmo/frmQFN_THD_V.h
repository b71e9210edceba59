#pragma once

#include "series/tesmo/TesmoSpectrumPage.h"

// Voltage Spectrum from "2.01" below "3.01": the THD summary and per phase the orders
// 2..31.
class TFrameQFN_THD_V : public TTesmoSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQFN_THD_V(TFormDeviceUI *AView);
};
