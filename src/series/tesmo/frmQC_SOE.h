#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// SOE Log: the newest record number and the meter's 20 records of the four digital inputs
// (written by the display decoder into the designed rows), and the export of the list. The
// meter's SOE log has no clear command.
class TFrameQC_SOE : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQC_SOE(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
