#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Cumulative TOU > A: the cumulative energies per tariff of phase A, no Es and no Total.
// Its values preset their pairs when clicked.
class TFrameQH_SumTimeEnergy_A : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergy_A(TFormDeviceUI *AView);
};
