#pragma once

#include "series/tesmo/TesmoTariffPage.h"

// Energy > Prior Month TOU below firmware "3.01": the prior month's energy per tariff; a click
// on a value presets the meter's pair.
class TFrameQC_UltimoTimeEnergy : public TTesmoTariffPage
{
    Q_OBJECT
public:
    explicit TFrameQC_UltimoTimeEnergy(TFormDeviceUI *AView);
};
