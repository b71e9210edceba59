#pragma once

#include <QObject>
#include <QString>

// One connection: the poller that serves the device windows attached to it. For now only what
// the device windows ask of it; the masters and the round-robin come with the poller itself.
class TFormPModbus : public QObject
{
    Q_OBJECT
public:
    explicit TFormPModbus(QObject *parent = nullptr);
    ~TFormPModbus() override;

    QString ConnectionName;
    bool IsTcp = false;          // Modbus TCP in use; false: serial Modbus RTU
    bool Started = false;        // polling was started and the stop has not finished
    bool StopRequested = false;  // polling is being stopped

    // Started and not being stopped: device windows ask it before they queue requests.
    bool IsPolling() const { return Started && !StopRequested; }

    // Network connections only: closes the TCP link so that it is reopened at the next request.
    virtual void DropTcpLink();
};

// [Comm] "PasswordAlways": on network connections the meter password is asked before every write.
extern bool PasswordAlways;
