#pragma once

#include "shell/device/PageFrame.h"

class QTreeWidget;

// Readings > Demand: the prior-period, current and peak demand of 26 channels with the time of
// each peak, the end of the prior period, and the resets of the demands and of the peaks, and
// the synchronisation of the demand periods of every meter on the bus.
class TFrameQH_Demand : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameQH_Demand(TFormDeviceUI *AView);

    // The channels of the list's rows, in order.
    static QStringList DemandChannels();

private:
    QTreeWidget *FList;
};
