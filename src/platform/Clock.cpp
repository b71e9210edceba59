/*
 * Hands out the installed clock, or else a system clock created on the first call to current().
 */
#include "platform/Clock.h"

#include <QElapsedTimer>

namespace {

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 ticks() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};

Clock *g_installed = nullptr;

}  // namespace

// Empty so that a clock whose ownsTimers() stays false need not override them.
void Clock::armTimer(TTimer *, qint64) {}
void Clock::disarmTimer(TTimer *) {}

Clock &Clock::current()
{
    static SystemClock systemClock;
    return g_installed ? *g_installed : systemClock;
}

void Clock::install(Clock *clock)
{
    g_installed = clock;
}
