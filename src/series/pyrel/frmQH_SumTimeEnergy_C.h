#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Cumulative TOU > C: the cumulative energies per tariff of phase C, no Es and no Total.
// Its values preset their pairs when clicked.
class TFrameQH_SumTimeEnergy_C : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergy_C(TFormDeviceUI *AView);
};
