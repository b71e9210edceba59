#pragma once

#include "shell/device/frmDeviceUI.h"

// The device view of one meter family over that family's device logic, which alone makes it:
// Device() is the owner as the family's logic.
template <class TLogic>
class TFamilyView : public TFormDeviceUI
{
public:
    explicit TFamilyView(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner) {}

    TLogic *Device() const { return static_cast<TLogic *>(Owner()); }
};
