/*
 * Gives connection tests three kinds of peer on the loopback interface: one that leaves a connect
 * hanging, a port that refuses it, and a relay that can be closed and opened again. The first two
 * use plain sockets; the relay uses Qt sockets and so needs a running event loop to move data.
 */
#include "LoopbackPeers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(quint16 port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

quint16 BoundPort(int fd)
{
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
    return ntohs(addr.sin_port);
}

}  // namespace

HangingListener::HangingListener(quint16 port)
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in addr = Loopback(port);
    // A failure leaves m_ready false, and the destructor closes whatever was opened.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 0) != 0)
        return;
    m_port = BoundPort(m_listen);
    // Linux keeps backlog + 1 completed connections; once the queue is full, further SYNs are
    // dropped and the connecting side keeps retrying.
    m_filler = ::socket(AF_INET, SOCK_STREAM, 0);
    addr = Loopback(m_port);
    if (::connect(m_filler, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        return;
    // Set only once the filler holds the queue's single place, so test Ready() before relying on a
    // hang.
    m_ready = true;
}

HangingListener::~HangingListener()
{
    if (m_filler >= 0)
        ::close(m_filler);
    if (m_listen >= 0)
        ::close(m_listen);
}

quint16 ClosedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
    // The port has to be read while the socket is still open.
    const quint16 port = BoundPort(fd);
    ::close(fd);
    return port;
}

bool TcpRelay::Listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        return false;
    m_port = m_server.serverPort();
    // Listen may be called again after Close; the unique connection keeps Accept from running
    // twice per signal.
    QObject::connect(&m_server, &QTcpServer::newConnection, this, &TcpRelay::Accept,
                     Qt::UniqueConnection);
    return true;
}

void TcpRelay::Close()
{
    m_server.close();
    // A client deletes itself on disconnect, so an entry may already be null.
    for (const auto &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->abort();
    }
    m_sockets.clear();
}

void TcpRelay::Accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        ++m_accepted;
        // As a child of client, upstream is deleted along with it.
        auto *upstream = new QTcpSocket(client);
        m_sockets << client << upstream;
        auto pump = [](QTcpSocket *from, QTcpSocket *to) {
            QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
            QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
        };
        pump(client, upstream);
        pump(upstream, client);
        QObject::connect(upstream, &QAbstractSocket::errorOccurred, client,
                         [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
        // Forwards bytes that arrived before the pumps were connected; Qt buffers them until the
        // connect completes, so connectToHost must come first.
        upstream->write(client->readAll());
    }
}
