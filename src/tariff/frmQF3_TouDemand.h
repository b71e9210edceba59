#pragma once

#include "tariff/TariffPage.h"

// Readings > Energy > Maximum Demand of the meters whose firmware keeps the demand per tariff
// (Tesmo from "3.01"): ten demand quantities by the five tariffs, each cell the value and the
// date and time the meter recorded it; under the table one Clear button per tariff, and Save,
// which writes the values (never the moments) as text, CSV or a workbook. The view's decoder
// writes the labels; the page sends nothing but the clears, and reads nothing back after them:
// the page's polling brings the cleared cells.
class TFrameQF3_TouDemand : public TTariffPage
{
    Q_OBJECT
public:
    explicit TFrameQF3_TouDemand(TFormDeviceUI *AView);

    // The table the page shows and the decoder fills: rows Watt (imp) .. I 4, named by column
    // ("labelWatt_imp_t1", its date "labelWatt_imp_t1d" and time "labelWatt_imp_t1t").
    static const TTariffDemandTable &DemandTable();
    // A tariff's demand is cleared by the code 10 in 0x101F + tariff.
    static quint16 ClearRegister(TTariff Tariff);

    // Clear Sharp .. Clear Total: the password gate, the question, then the clear write.
    void ButtonClearClick(TTariff Tariff);
};
