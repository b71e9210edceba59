#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Current Month TOU > B: the current month's energies per tariff of phase B, no Es and
// no Total.
// Its values preset their pairs when clicked.
class TFrameQH_MonthTimeEnergy_B : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergy_B(TFormDeviceUI *AView);
};
