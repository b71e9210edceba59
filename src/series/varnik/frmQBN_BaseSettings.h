#pragma once

#include "series/varnik/VarnikGeneralPage.h"

// Settings > Power Meter > General from firmware "3.01", every model: two communication
// channels with their protocols, the seal options, and CT2 by the meter's current input.
class TFrameQBN_BaseSettings : public TVarnikGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQBN_BaseSettings(TFormDeviceUI *AView);

    // OnChange of both protocol lists: DNP 3 on channel 1 takes addresses up to 65534, typed.
    void ComboProtocol1Change();

protected:
    void LoadClassSettings() override;

private:
    void BuildChannels();
    void BuildSeals();
};
