#pragma once

#include <QString>

class TEnergyLabel;
class TFormTesmoForm;

// The preset of a Tesmo energy register pair. Below "3.01" the pairs are unsigned tenths of a
// kWh; from "3.01" signed, in thousandths when the meter reads secondary energy. A value the
// pair cannot hold is refused (EConvertError) rather than written as its low 32 bits.
QString TesmoEnergyPresetRequest(const TFormTesmoForm &Device, int Register, const QString &Text);

// The click on an energy label: gate, input box, the write of the pair at Register.
void PresetTesmoEnergy(TFormTesmoForm *Device, const TEnergyLabel *Label, int Register);
