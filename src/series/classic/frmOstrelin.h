#pragma once

#include "shell/frmDeviceUI.h"

// The device view of the classic meters. For now it shows no pages: both trees stay empty, so
// the window polls nothing of its own and serves identification, logging, the settings file
// and Import and Update.
class TFormOstrelin : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TFormOstrelin(TFormDeviceLogic *AOwner);
};
