#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Max and Min: the maxima and minima of the meter with their time stamps, and the demand maxima
// (whose minimum cells hold "  --"), written by the display decoder into the designed rows;
// "Reset Max and Min " and the export of the list. Meters below "3.01" keep 15 of the 31 rows:
// the voltages, the three currents and six demands.
class TFrameQC_MaxMin : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQC_MaxMin(TFormDeviceUI *AView);

    void ButtonSaveClick();

private:
    QTreeWidget *FList;
};
