#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Current Month TOU > A: the current month's energies per tariff of phase A, no Es and
// no Total.
// Its values preset their pairs when clicked.
class TFrameQH_MonthTimeEnergy_A : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_MonthTimeEnergy_A(TFormDeviceUI *AView);
};
