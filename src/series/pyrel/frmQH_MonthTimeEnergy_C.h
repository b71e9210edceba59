#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Current Month TOU > C: the current month's energies per tariff of phase C, no Es and
// no Total.
// Its values preset their pairs when clicked.
class TFrameQH_MonthTimeEnergy_C : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergy_C(TFormDeviceUI *AView);
};
