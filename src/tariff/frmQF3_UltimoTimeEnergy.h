#pragma once

#include "tariff/TariffQuantityMajorPage.h"

// Readings > Energy > Prior Month TOU of the meters whose firmware keeps 24 energy quantities per
// tariff (Tesmo from "3.01"): the prior month's energy, accumulated and incremental. The page
// only shows what the view's decoder writes and saves it; it sends nothing to the meter.
class TFrameQF3_UltimoTimeEnergy : public TTariffQuantityMajorPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_UltimoTimeEnergy(TFormDeviceUI *AView);
};
