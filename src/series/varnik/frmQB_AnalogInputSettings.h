#pragma once

#include "shell/pages/InputChannelsPage.h"

class TFormVarnikForm;

// Settings > Analog Input: a name, a category, a unit, a ratio and an offset for each of the four
// analog inputs AI311, AI312 (module IO31), AI321 and AI322 (IO32). A channel is named in the
// logs only while its module is fitted.
class TFrameQB_AnalogInputSettings : public TInputChannelsPage
{
    Q_OBJECT
public:
    explicit TFrameQB_AnalogInputSettings(TFormDeviceUI *AView);

protected:
    void RefreshChannels() override;

private:
    TFormVarnikForm *FForm;
};
