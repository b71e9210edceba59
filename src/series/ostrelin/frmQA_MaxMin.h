#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Max and Min: the maximum and minimum of 17 quantities with their time stamps, "Reset Max and
// Min" and "Save".
class TFrameQA_MaxMin : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_MaxMin(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
