#pragma once

#include "shell/device/PageFrame.h"

class TEnergyLabel;
class TFormPyrelForm;

// Energy > Real-Time of every Pyrel model: the nine energy counters. Each value presets its
// register pair (its Tag) when clicked; the display decoder writes the values.
class TFrameQH_RTEnergy : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_RTEnergy(TFormDeviceUI *AView);

    // The click every energy label shares.
    void LabelEp_posClick(const TEnergyLabel *Label);

private:
    TFormPyrelForm *FForm;
};

// The write that presets the pair at Register to the typed energy (kWh, kvarh or kVAh, tenths
// kept): a negative value or one the unsigned pair cannot hold raises EConvertError.
QString PyrelEnergyPresetRequest(const TFormPyrelForm &Device, int Register, const QString &Text);

// The nine energy rows of the Real-Time pages: caption, value label and register of the live
// counter.
struct TPyrelEnergyRow
{
    const char *Caption;
    const char *Name;
    int Register;
};
extern const TPyrelEnergyRow PyrelEnergyRows[9];
