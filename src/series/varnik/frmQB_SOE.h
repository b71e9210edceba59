#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// SOE Log: the newest record number, the module whose digital inputs the meter records, its
// 20 records (written by the display decoder into the designed rows) and the export of the list.
class TFrameQB_SOE : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_SOE(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
