#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Alarm Log (from "3.01"): the newest record number and the meter's 16 alarm records (written
// by the display decoder into the designed rows), "Clear Log" and the export of the list.
class TFrameQF3_Alarm : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQF3_Alarm(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
