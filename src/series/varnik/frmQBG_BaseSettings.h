#pragma once

#include "series/varnik/VarnikGeneralPage.h"

// Settings > Power Meter > General of a "Varnik A", "Varnik B" or "Varnik C" below firmware
// "3.01": the parities of both ports, and wiring lists shorter than the meter's codes.
class TFrameQBG_BaseSettings : public TVarnikGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQBG_BaseSettings(TFormDeviceUI *AView);

    // "3LN" shows 0, "2LL" 1 and 2, "3LL" 3; stored as 0, 2 and 3 (no choice: 0).
    static int VoltageItemOfWiring(int Wiring);
    static int VoltageWiringOfItem(int Item);
    // "3CT" shows 0, "2CT" 1 and 2; stored as 0 and 2 (no choice: 0).
    static int CurrentItemOfWiring(int Wiring);
    static int CurrentWiringOfItem(int Item);

protected:
    int VoltageItemOf(int Wiring) const override { return VoltageItemOfWiring(Wiring); }
    int VoltageWiringOf(int Item) const override { return VoltageWiringOfItem(Item); }
    int CurrentItemOf(int Wiring) const override { return CurrentItemOfWiring(Wiring); }
    int CurrentWiringOf(int Item) const override { return CurrentWiringOfItem(Item); }
};
