#pragma once

#include "series/tesmo/TesmoOldGeneralPage.h"

// Settings > General of a Tesmo C below firmware "2.01" and of every model from "2.01" up to
// "3.01": parity, the VAR/PF convention and CT2 by the meter's current input.
class TFrameQC_BaseSettings : public TTesmoOldGeneralPage
{
    Q_OBJECT
public:
    explicit TFrameQC_BaseSettings(TFormDeviceUI *AView);
};
