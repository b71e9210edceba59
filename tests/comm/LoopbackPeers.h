#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A listening TCP socket on 127.0.0.1 that never accepts, its one-entry backlog filled: a further
// connect to it neither completes nor is refused, it hangs until the caller gives up.
class HangingListener
{
public:
    explicit HangingListener(quint16 port = 0);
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

// A TCP endpoint on 127.0.0.1 that forwards every connection to a target port: a peer that can
// go away and come back at the same address while what stands behind it is replaced.
class TcpRelay : public QObject
{
public:
    bool Listen(quint16 port = 0);
    void Close();   // stops listening and drops every connection
    quint16 Port() const { return m_port; }
    void SetTarget(quint16 port) { m_target = port; }
    int Accepted() const { return m_accepted; }

private:
    void Accept();

    QTcpServer m_server;
    quint16 m_port = 0;
    quint16 m_target = 0;
    int m_accepted = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
};
