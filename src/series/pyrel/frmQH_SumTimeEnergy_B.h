#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Cumulative TOU > B: the cumulative energies per tariff of phase B, no Es and no Total.
// Its values preset their pairs when clicked.
class TFrameQH_SumTimeEnergy_B : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergy_B(TFormDeviceUI *AView);
};
