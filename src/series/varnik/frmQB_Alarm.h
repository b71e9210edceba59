#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;
class TFormVarnikForm;

// Alarm Log: the newest record number and the new-alarm flag, the meter's 16 alarm records
// (written by the display decoder into the designed rows), the reset of the alarm flags and
// the export of the list.
class TFrameQB_Alarm : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQB_Alarm(TFormDeviceUI *AView);

    void ButtonClearAlarmFlagClick();
    void ButtonSaveClick();

private:
    TFormVarnikForm *FForm;
    QTreeWidget *FList;
};
