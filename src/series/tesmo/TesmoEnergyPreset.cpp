/*
 * Builds the register write that presets an energy counter from text typed at its label. The click
 * handler gives EnergyPreset::Run a callback, so firmware and reading type are consulted only once
 * there is text to convert.
 */
#include "series/tesmo/TesmoEnergyPreset.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/EnergyLabel.h"
#include "shell/device/EnergyPreset.h"

QString TesmoEnergyPresetRequest(const TFormTesmoForm &Device, int Register, const QString &Text)
{
    const bool NewMap = Device.FirmwareGen() == fgFrom301;
    const ValueRules::TRegisterRange Range = NewMap ? ValueRules::S32Range : ValueRules::U32Range;
    // The reading type counts only from "3.01"; older meters convert with EnergyTextToRaw whatever
    // it holds.
    const qint32 Raw = NewMap && Device.DeviceEnergyReadingType == 1
                           ? Device.SecondaryEnergyTextToRaw(Text, Range)
                           : Device.EnergyTextToRaw(Text, Range);
    return EnergyPreset::PairWrite(quint16(Register), Raw);
}

void PresetTesmoEnergy(TFormTesmoForm *Device, const TEnergyLabel *Label, int Register)
{
    if (!Device)
        return;
    EnergyPreset::Run(Device, Label, [Device, Register](const QString &Typed) {
        return QStringList{TesmoEnergyPresetRequest(*Device, Register, Typed)};
    });
}
