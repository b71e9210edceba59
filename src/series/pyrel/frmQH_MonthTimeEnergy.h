#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Current Month TOU: the current month's energies per tariff over the three phases.
// Its values preset their pairs when clicked.
class TFrameQH_MonthTimeEnergy : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergy(TFormDeviceUI *AView);
};
