#pragma once

#include "series/tesmo/TesmoTariffPage.h"

// Energy > Current Month TOU below firmware "3.01": the month's energy per tariff and its
// maximum demand per tariff with the moment it occurred. A click on an energy value presets the
// meter's pair; each Clear button clears one tariff's demand.
class TFrameQC_SumTimeEnergy : public TTesmoTariffPage
{
    Q_OBJECT
public:
    explicit TFrameQC_SumTimeEnergy(TFormDeviceUI *AView);
};
