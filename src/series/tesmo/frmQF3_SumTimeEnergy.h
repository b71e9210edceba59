#pragma once

#include "tariff/TariffQuantityMajorPage.h"

class TFormTesmoForm;

// Energy > Current Month TOU from firmware "3.01": the month's energy per tariff, accumulated
// and incremental, 24 quantities each. A click on an incremental value presets the meter's
// pair of that cell; the poll rotation shows the new value, nothing reads it back.
class TFrameQF3_SumTimeEnergy : public TTariffQuantityMajorPage
{
    Q_OBJECT
public:
    static constexpr quint16 IncrementalBase = 0x3800;

    explicit TFrameQF3_SumTimeEnergy(TFormDeviceUI *AView);

    // The click on an incremental value label: gate, input box, the write of its pair.
    void LabelEp_imp2_t1Click(TEnergyLabel *Label);

    // The write of Text into incremental cell Cell, in the resolution of the device's energy
    // reading type; a text that is no number or no signed 32-bit count raises EConvertError.
    static QString PresetRequest(const TFormTesmoForm &Device, int Cell, const QString &Text);

private:
    TFormTesmoForm *FForm;
};
