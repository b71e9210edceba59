#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// PQ Event Log (Tesmo B and C from "3.01"): the newest record number and the meter's 16
// power-quality event records with their reasons (written by the display decoder into the
// designed rows), "Clear Log" and the export of the list.
class TFrameQF3_PQEvent : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQF3_PQEvent(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
