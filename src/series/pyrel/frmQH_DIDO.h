#pragma once

#include "shell/device/PageFrame.h"

// Readings > Digital I/O: the states of the four digital inputs and of the two relays, each
// relay with its "Control" button, which switches it to the state its label does not show. The
// view writes the states.
class TFrameQH_DIDO : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_DIDO(TFormDeviceUI *AView);

    void SpeedDO1Click();
    void SpeedDO2Click();

private:
    void SwitchRelay(int Relay);
};
