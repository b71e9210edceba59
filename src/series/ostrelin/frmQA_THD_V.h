#pragma once

#include "series/ostrelin/OstrelinSpectrumPage.h"

// Voltage Spectrum: the orders 2..31 of the three voltages.
class TFrameQA_THD_V : public TOstrelinSpectrumPage
{
    Q_OBJECT
public:
    explicit TFrameQA_THD_V(TFormDeviceUI *AView);
};
