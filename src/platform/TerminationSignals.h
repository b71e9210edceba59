#pragma once

#include <QObject>

class QSocketNotifier;

// A polite end asked of the program from outside (SIGTERM at a shutdown or a logout, SIGINT,
// SIGHUP) is turned into a call in the event loop, where the program can close as it does at
// the user's request. The signal handler only writes the signal's number into a socket pair
// (what a handler may do); a notifier on the other end emits Asked in the thread that made the
// object. A second such signal, while the first is still being answered, ends the process at
// once, as it would have without this object. One object at a time; the handlers are restored
// when it goes.
class TTerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;

    // The handlers could be installed.
    bool IsInstalled() const { return FNotifier != nullptr; }

signals:
    void Asked(int Signal);

private:
    void Read();

    QSocketNotifier *FNotifier = nullptr;
};
