/*
 * Carries three termination signals from the signal handler into the Qt event loop through a
 * socket pair. The constructor makes the pair, watches one end and installs the handler; the
 * handler writes the signal's number to the other end and puts the kept actions back; Read then
 * emits Asked for each byte. The pair and the kept actions are file-wide because a signal handler
 * is given no object.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> PoliteSignals{SIGTERM, SIGINT, SIGHUP};

// The handler writes to index 0 and the notifier reads from index 1; -1 means that no object holds
// the signals.
int TerminationPair[2] = {-1, -1};
struct sigaction KeptActions[PoliteSignals.size()];

// Async-signal-safe: a write of one byte, and sigaction so that the next signal ends the process.
extern "C" void TerminationHandler(int Signal)
{
    // The calls below may change errno, which the interrupted code may be about to read.
    const int Kept = errno;
    const char Byte = char(Signal);
    [[maybe_unused]] const ssize_t Written = ::write(TerminationPair[0], &Byte, 1);
    for (size_t i = 0; i < PoliteSignals.size(); ++i)
        ::sigaction(PoliteSignals[i], &KeptActions[i], nullptr);
    errno = Kept;
}

}  // namespace

TTerminationSignals::TTerminationSignals(QObject *parent) : QObject(parent)
{
    if (TerminationPair[0] >= 0)
        return;   // another object answers them
    // Non-blocking, so that a full buffer cannot hold up the handler and the loop in Read ends
    // when the bytes run out.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, TerminationPair) != 0) {
        TerminationPair[0] = TerminationPair[1] = -1;
        return;
    }
    FNotifier = new QSocketNotifier(TerminationPair[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Read);
    for (size_t i = 0; i < PoliteSignals.size(); ++i) {
        ::sigaction(PoliteSignals[i], nullptr, &KeptActions[i]);
        if (KeptActions[i].sa_handler == SIG_IGN)
            continue;   // started to ignore it (nohup): it stays ignored
        struct sigaction Action {};
        Action.sa_handler = TerminationHandler;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESTART;
        ::sigaction(PoliteSignals[i], &Action, nullptr);
    }
}

TTerminationSignals::~TTerminationSignals()
{
    if (!FNotifier)
        return;
    // The actions go back before the descriptors close, or the handler could write to a closed
    // one.
    for (size_t i = 0; i < PoliteSignals.size(); ++i)
        ::sigaction(PoliteSignals[i], &KeptActions[i], nullptr);
    delete FNotifier;
    ::close(TerminationPair[0]);
    ::close(TerminationPair[1]);
    TerminationPair[0] = TerminationPair[1] = -1;
}

void TTerminationSignals::Read()
{
    char Byte = 0;
    while (::read(TerminationPair[1], &Byte, 1) == 1)
        emit Asked(int(Byte));
}
