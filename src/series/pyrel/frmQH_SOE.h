#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Readings > SOE Log: the meter's 20 newest records of its four digital inputs (time stamp,
// milliseconds, the four states), written by the display decoder into the numbered rows; the
// inputs that were on in red, the others in lime; and "Save".
class TFrameQH_SOE : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_SOE(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
