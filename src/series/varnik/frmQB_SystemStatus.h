#pragma once

#include "shell/device/PageFrame.h"

class TClockGroup;
class TFormVarnikForm;

// System Status: the meter's clock and how to set it, run time and temperature, the presence of
// the I/O modules, the seal, the Profibus address; resetting the run time and the DI counters of
// a module, restarting the network module.
class TFrameQB_SystemStatus : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_SystemStatus(TFormDeviceUI *AView);

    void ButtonCaliClockClick();

private:
    void AddClockPanel();
    void AddModulesPanel(bool ShowSeal);

    TFormVarnikForm *FForm;
    TClockGroup *FClock = nullptr;
};
