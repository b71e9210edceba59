#pragma once

#include <QtGlobal>

// A listening TCP socket on 127.0.0.1 that never accepts, its one-entry backlog filled: a further
// connect to it neither completes nor is refused, it hangs until the caller gives up.
class HangingListener
{
public:
    HangingListener();
    ~HangingListener();
    quint16 Port() const { return m_port; }
    bool Ready() const { return m_ready; }

private:
    int m_listen = -1;
    int m_filler = -1;
    quint16 m_port = 0;
    bool m_ready = false;
};

// A port on 127.0.0.1 that was free a moment ago: connects are refused at once.
quint16 ClosedLoopbackPort();
