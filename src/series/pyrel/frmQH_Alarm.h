#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Readings > Alarm Log: the meter's 16 newest alarm records (time stamp, milliseconds,
// channel, value, "In" or "Out", rule number), written by the display decoder into the
// numbered rows; the status in red when out of limits, else lime; and "Save".
class TFrameQH_Alarm : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_Alarm(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
