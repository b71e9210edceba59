#pragma once

#include "series/ostrelin/OstrelinSpectrumPage.h"

// Current Spectrum: the orders 2..31 of the three currents.
class TFrameQA_THD_I : public TOstrelinSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQA_THD_I(TFormDeviceUI *AView);
};
