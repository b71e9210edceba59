#pragma once

#include <QDebug>
#include <exception>

// Runs one call into a device window. A device that raises ends only that call: the poller's
// own bookkeeping and the connection's polling go on. False when the call raised.
template <typename Fn>
bool PollerGuarded(const char *What, Fn &&Call)
{
    try {
        Call();
        return true;
    } catch (const std::exception &Error) {
        qWarning().noquote() << What << "failed:" << Error.what();
    } catch (...) {
        qWarning().noquote() << What << "failed";
    }
    return false;
}
