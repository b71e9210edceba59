#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Cumulative TOU: the cumulative energies per tariff over the three phases.
// Its values preset their pairs when clicked.
class TFrameQH_SumTimeEnergy : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_SumTimeEnergy(TFormDeviceUI *AView);
};
