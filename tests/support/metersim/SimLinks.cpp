#include "SimLinks.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A frame that has not grown for this long is taken as complete (RTU).
constexpr int kSilenceMs = 50;

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool writeAll(int fd, const Bytes &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pause(1);
            continue;
        }
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

struct Client
{
    int fd;
    Bytes buffer;
};

// Answers every complete MBAP frame in the buffer; false when the client is to be dropped.
bool serveTcpFrames(SimServer &server, Client &c)
{
    while (c.buffer.size() >= 7) {
        const size_t length = size_t(c.buffer[4] << 8 | c.buffer[5]);
        if (length < 2 || length > 254) {
            server.logFrame(c.buffer);
            return false;
        }
        if (c.buffer.size() < 6 + length)
            return true;
        const Bytes adu(c.buffer.begin(), c.buffer.begin() + long(6 + length));
        c.buffer.erase(c.buffer.begin(), c.buffer.begin() + long(6 + length));
        const SimServer::Reply reply = server.answer(adu, false);
        if (reply.delayMs > 0)
            pause(reply.delayMs);
        if (reply.close || (!reply.bytes.empty() && !writeAll(c.fd, reply.bytes)))
            return false;
    }
    return true;
}

// Length of the RTU request at the front of the buffer: 0 when more bytes are needed to
// tell, -1 when only silence can end it (a function code of unknown layout).
long rtuRequestLength(const Bytes &b)
{
    if (b.size() < 2)
        return 0;
    switch (b[1]) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
        return 8;
    case 0x0F: case 0x10: case 0x6A: case 0xB0:
        return b.size() < 7 ? 0 : 9 + b[6];
    default:
        return -1;
    }
}

void serveRtuFrame(SimServer &server, int fd, const Bytes &frame)
{
    const bool crcOk = frame.size() >= 4 &&
                       SimServer::crc16(frame.data(), frame.size() - 2) ==
                           uint16_t(frame[frame.size() - 2] | frame[frame.size() - 1] << 8);
    if (!crcOk) {   // a real slave stays silent on a damaged frame
        server.logFrame(frame);
        return;
    }
    const SimServer::Reply reply = server.answer(frame, true);
    if (reply.delayMs > 0)
        pause(reply.delayMs);
    if (!reply.bytes.empty())
        writeAll(fd, reply.bytes);
}

}  // namespace

int runTcp(SimServer &server, int listenFd)
{
    std::vector<Client> clients;
    while (true) {
        std::vector<pollfd> fds{{listenFd, POLLIN, 0}};
        for (const Client &c : clients)
            fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        for (size_t i = clients.size(); i > 0; --i) {
            if (!fds[i].revents)
                continue;
            Client &c = clients[i - 1];
            uint8_t chunk[512];
            const ssize_t n = ::read(c.fd, chunk, sizeof chunk);
            if (n > 0)
                c.buffer.insert(c.buffer.end(), chunk, chunk + n);
            if (n <= 0 || !serveTcpFrames(server, c)) {
                ::close(c.fd);
                clients.erase(clients.begin() + long(i - 1));
            }
        }
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd >= 0)
                clients.push_back({fd, {}});
        }
    }
}

int runRtu(SimServer &server, modbus_t *ctx)
{
    const int fd = modbus_get_socket(ctx);
    Bytes buffer;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, buffer.empty() ? -1 : kSilenceMs);
        if (ready < 0 && errno != EINTR)
            return 1;
        if (ready == 0) {   // silence ends whatever is buffered
            serveRtuFrame(server, fd, buffer);
            buffer.clear();
            continue;
        }
        uint8_t chunk[512];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) {   // the far end of a pty pair may be closed for a while
            pause(10);
            continue;
        }
        buffer.insert(buffer.end(), chunk, chunk + n);
        for (long length = rtuRequestLength(buffer);
             length > 0 && buffer.size() >= size_t(length); length = rtuRequestLength(buffer)) {
            const Bytes frame(buffer.begin(), buffer.begin() + length);
            buffer.erase(buffer.begin(), buffer.begin() + length);
            serveRtuFrame(server, fd, frame);
        }
    }
}
