#pragma once

#include "tariff/TariffPage.h"

// The page of two quantity-major energy tables (TTariffQuantityMajorTable) one above the other,
// "GroupBoxAccTOU" and "GroupBoxIncTOU", in the scrolled "Panel4", with "Save" in "Panel1"
// below them. The page that builds on it names the two tables and says what a click on a value
// label of each does: without a handler the table only shows its values. Every value label's
// Tag is its cell index, the same in both tables.
class TTariffQuantityMajorPage : public TTariffPage
{
    Q_OBJECT
public:
    using TCellClick = std::function<void(TEnergyLabel *)>;

    struct TTables
    {
        QString AccumulatedCaption;
        QString IncrementalCaption;
        TCellClick AccumulatedClick;   // empty: no click target
        TCellClick IncrementalClick;
    };

    TTariffQuantityMajorPage(TFormDeviceUI *AView, const TTables &Tables);
};
