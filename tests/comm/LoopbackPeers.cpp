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

HangingListener::HangingListener()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(0);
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
    const quint16 port = BoundPort(fd);
    ::close(fd);
    return port;
}
