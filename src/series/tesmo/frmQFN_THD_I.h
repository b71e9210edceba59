#pragma once

#include "series/tesmo/TesmoSpectrumPage.h"

// Current Spectrum from "2.01" below "3.01": the THD summary and per phase the orders
// 2..31.
class TFrameQFN_THD_I : public TTesmoSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQFN_THD_I(TFormDeviceUI *AView);
};
