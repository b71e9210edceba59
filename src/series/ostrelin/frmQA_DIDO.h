#pragma once

#include "shell/device/PageFrame.h"

// Digital I/O: the states of the two relays, each with its "Control" button, and of the four
// digital inputs. The view writes the states.
class TFrameQA_DIDO : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_DIDO(TFormDeviceUI *AView);

    void SpeedDO1Click();
    void SpeedDO2Click();

private:
    void SwitchRelay(int Relay);
};
