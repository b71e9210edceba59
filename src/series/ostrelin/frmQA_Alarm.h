#pragma once

#include "shell/device/PageFrame.h"

#include <QColor>

class QTreeWidget;

// Alarm Log: the nine newest alarm records (time stamp, alarm channel, value, "In" or "Out")
// and "Save".
class TFrameQA_Alarm : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQA_Alarm(TFormDeviceUI *AView);

    void ButtonSaveClick();

    // The colour of a cell: the "Status" column red for "Out", else lime; other values blue.
    static QColor CellColour(int Column, const QString &Text);

private:
    QTreeWidget *FList;
};
