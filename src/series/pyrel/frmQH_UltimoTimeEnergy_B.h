#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Prior Month TOU > B: the prior month's energies per tariff of phase B, no Es and no
// Total.
// Its values take no clicks.
class TFrameQH_UltimoTimeEnergy_B : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_UltimoTimeEnergy_B(TFormDeviceUI *AView);
};
