#pragma once

#include <QStringList>

class TFormDeviceLogic;

// Holds back what the settings writers of one command (a send-all, a page's Update Device)
// queue: while the hold lasts the device's WriteQueue is a list of its own, so that the poller,
// which runs whenever a writer's question runs the event loop, sends nothing of a configuration
// still being gathered. Release puts what was gathered behind the command queue as one command
// the user gave (inside another hold, into that one's); what is not released when the hold ends
// is dropped.
class TSendAllHold
{
public:
    explicit TSendAllHold(TFormDeviceLogic &Device);
    ~TSendAllHold();
    TSendAllHold(const TSendAllHold &) = delete;
    TSendAllHold &operator=(const TSendAllHold &) = delete;

    // Queues what the writers gathered so far, as the command Name, and goes on gathering.
    void Release(const QString &Name = QString());

private:
    TFormDeviceLogic &FDevice;
    QStringList FGathered;
    QStringList *FPrevious;
};
