#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Prior Month TOU > A: the prior month's energies per tariff of phase A, no Es and no
// Total.
// Its values take no clicks.
class TFrameQH_UltimoTimeEnergy_A : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_UltimoTimeEnergy_A(TFormDeviceUI *AView);
};
