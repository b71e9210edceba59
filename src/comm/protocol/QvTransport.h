#pragma once

#include <QByteArray>
#include <functional>

class QObject;

// The byte link a master's query engine runs over: a serial port or a TCP connection. Everything
// runs in the GUI thread: Write hands bytes over without waiting, received bytes come back as
// OnReceiveData from the event loop.
class TQvTransport
{
public:
    virtual ~TQvTransport() = default;

    // Hands Data to the line; false for an empty buffer or a failed hand-over.
    virtual bool Write(const QByteArray &Data) = 0;
    // Drops bytes handed over but not yet put on the line (the query they belong to has ended).
    virtual void Purge() {}

    // Each received chunk, in the order it arrived.
    std::function<void(QObject *Sender, const QByteArray &Data)> OnReceiveData;
};
