#pragma once

#include "series/pyrel/PyrelTOUPage.h"

// Energy > Prior Month TOU: the prior month's energies per tariff over the three phases.
// Its values take no clicks.
class TFrameQH_UltimoTimeEnergy : public TPyrelTOUPage
{
    Q_OBJECT
public:
    explicit TFrameQH_UltimoTimeEnergy(TFormDeviceUI *AView);
};
