#pragma once

#include <QStringList>

class TFormDeviceLogic;

// Holds back what the settings writers of a send-all queue: while the hold lasts the device's
// WriteQueue is a list of its own, so that the poller, which runs whenever a writer's question
// runs the event loop, sends nothing of a configuration still being gathered. Release puts what
// was gathered behind the command queue; what is not released when the hold ends is dropped.
class TSendAllHold
{
public:
    explicit TSendAllHold(TFormDeviceLogic &Device);
    ~TSendAllHold();
    TSendAllHold(const TSendAllHold &) = delete;
    TSendAllHold &operator=(const TSendAllHold &) = delete;

    // Queues what the writers gathered so far and goes on gathering.
    void Release();

private:
    TFormDeviceLogic &FDevice;
    QStringList FGathered;
    QStringList *FPrevious;
};
