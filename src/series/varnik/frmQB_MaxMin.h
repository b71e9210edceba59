#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Max and Min: the maxima and minima of 28 quantities with their time stamps (written by the
// display decoder into the designed rows), the reset of the records and the export of the list.
// Meters below "1.40" keep no current demand maxima: those three rows lose their captions.
class TFrameQB_MaxMin : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_MaxMin(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
