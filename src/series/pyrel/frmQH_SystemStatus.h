#pragma once

#include "shell/device/PageFrame.h"

// Readings > System Status: the run time of the meter with its reset, whether its time-of-use
// schedules are right, and, as far as the model keeps those logs, the new-record flags and the
// newest record numbers of the alarm, SOE, waveform and trending logs with the resets of their
// flags. Written by the display decoder.
class TFrameQH_SystemStatus : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_SystemStatus(TFormDeviceUI *AView);

    // The height of the alarm flag and record number panels of a "Pyrel B", which keep only
    // their alarm rows.
    static constexpr int AlarmOnlyPanelHeight = 44;

    // The alarm-only panels of a "Pyrel B" take their height anew at every text size.
    void FitToTextSize() override;

private:
    void FitToModel(int Model);
    bool FAlarmOnly = false;
};
