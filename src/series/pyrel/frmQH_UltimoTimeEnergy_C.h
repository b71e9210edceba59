#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Prior Month TOU > C: the prior month's energies per tariff of phase C, no Es and no
// Total.
// Its values take no clicks.
class TFrameQH_UltimoTimeEnergy_C : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_UltimoTimeEnergy_C(TFormDeviceUI *AView);
};
