#pragma once

#include <QObject>

// Tells those who follow the connections (the main window's commands) that something they read
// of them changed: a connection came or went or was set up anew, opened or closed its link,
// started or stopped polling, gained or lost a device, or a device was logged or no more.
// Nothing here is sent per transaction.
class TConnectionStates : public QObject
{
    Q_OBJECT
public:
    static TConnectionStates &Instance();
    // Emits StateChanged.
    static void Changed();

signals:
    void StateChanged();

private:
    TConnectionStates() = default;
};
