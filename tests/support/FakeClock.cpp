/*
 * Keeps simulated time and the list of armed timers, and fires them one by one. Both ways of
 * moving time pump the event queue first, so calls already waiting can arm timers, and then go
 * through fireNext.
 */
#include "FakeClock.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <algorithm>

FakeClock::FakeClock(const QDateTime &start) : m_start(start) {}

FakeClock::~FakeClock()
{
    if (&Clock::current() == this)
        Clock::install(nullptr);
}

void FakeClock::armTimer(TTimer *timer, qint64 dueTicks)
{
    disarmTimer(timer);
    m_armed.push_back({timer, dueTicks, m_order++});
}

void FakeClock::disarmTimer(TTimer *timer)
{
    m_armed.erase(std::remove_if(m_armed.begin(), m_armed.end(),
                                 [timer](const Armed &a) { return a.timer == timer; }),
                  m_armed.end());
}

bool FakeClock::fireNext(qint64 limit)
{
    auto next = std::min_element(m_armed.begin(), m_armed.end(), [](const Armed &a, const Armed &b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == m_armed.end() || next->due > limit)
        return false;
    TTimer *timer = next->timer;
    m_ticks = std::max(m_ticks, next->due);
    // Removed before it fires, because the callback may arm or disarm timers and so change the
    // list.
    m_armed.erase(next);
    timer->fireFromClock();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_ticks + ms;
    QCoreApplication::processEvents();
    while (fireNext(target)) {
    }
    // Firing leaves the time at the last due timer, which may lie short of the target.
    m_ticks = target;
    QCoreApplication::processEvents();
}

bool FakeClock::advanceToNextTimer(qint64 maxMs)
{
    QCoreApplication::processEvents();
    return fireNext(m_ticks + maxMs);
}
