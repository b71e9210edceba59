/*
 * Copies a settings image and, unless the changes are kept, undoes them field by field on
 * destruction.
 */
#include "shell/device/SettingsImageGuard.h"

#include "shell/device/frmDeviceLogic.h"

TSettingsImageGuard::TSettingsImageGuard(TFormDeviceLogic *Device)
    : FOwner(Device), FImage(Device ? Device->SettingsImage() : nullptr)
{
    if (FImage)
        FBefore = *FImage;
}

void TSettingsImageGuard::Mark()
{
    if (FImage)
        FPut = *FImage;
}

TSettingsImageGuard::~TSettingsImageGuard()
{
    if (!FImage || !FBefore || !FOwner)
        return;
    // Without a Mark the image's present values count as put, so every changed field goes back.
    const TSettingsImage &Put = FPut ? *FPut : *FImage;
    for (int I = 0; I < FImage->FieldTable().Count(); ++I) {
        const TSettingsValue &Was = FBefore->Value(I);
        // With 5 before and 7 put, a field still at 7 returns to 5, while one that now holds 9
        // stays.
        if (Put.Value(I) != Was && FImage->Value(I) == Put.Value(I))
            FImage->SetValue(I, Was);
    }
}
