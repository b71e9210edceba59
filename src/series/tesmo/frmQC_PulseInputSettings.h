#pragma once

#include "shell/pages/InputChannelsPage.h"

class TFormTesmoForm;

// Settings > Pulse Input of a Tesmo window: a name, a category, a unit and a ratio for each of
// the meter's four digital inputs DI1-DI4, for the PulseInput log and the pulse rows of the
// Real-Time energy page. "DI Type" shows whether each input counts pulses, as the meter's
// digital-input type word says when the display decoder shows it; a channel is named in the
// logs only while its input counts.
class TFrameQC_PulseInputSettings : public TInputChannelsPage
{
    Q_OBJECT
public:
    explicit TFrameQC_PulseInputSettings(TFormDeviceUI *AView);

protected:
    void RefreshChannels() override;

private:
    TFormTesmoForm *FForm;
};
