#pragma once

#include "shell/pages/InputChannelsPage.h"

class TFormVarnikForm;

// Settings > Pulse Input: a name, a category, a unit and a ratio for each of the 28 digital
// inputs of the I/O modules, in the order DI111-DI116, DI211-DI214, DI311-DI314, DI121-DI126,
// DI221-DI224, DI321-DI324. A channel is named in the logs only while its input counts pulses
// and its module is fitted. "Reset DI Counters" clears the counters of the module chosen.
class TFrameQB_PulseInputSettings : public TInputChannelsPage
{
    Q_OBJECT
public:
    explicit TFrameQB_PulseInputSettings(TFormDeviceUI *AView);

protected:
    void RefreshChannels() override;

private:
    TFormVarnikForm *FForm;
};
