#pragma once

#include "shell/frmDeviceUI.h"

// The device view of a Kelvon window. For now it has empty page trees and shows no page; the
// window still identifies, polls, logs and imports and exports its settings.
class TFormKelvon : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TFormKelvon(TFormDeviceLogic *AOwner);
};
