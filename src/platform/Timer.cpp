/*
 * Runs a timer on whichever clock is current when it is armed. A clock that owns its timers gets
 * an absolute due tick and calls back fireFromClock(); otherwise a child QTimer, made at first
 * use, calls fire(). Both paths end in fire(), which runs the handler and then emits the signal.
 */
#include "platform/Timer.h"

#include "platform/Clock.h"

#include <QPointer>
#include <QTimer>

TTimer::TTimer(QObject *parent) : QObject(parent) {}

TTimer::~TTimer()
{
    disarm();
}

void TTimer::setInterval(int ms)
{
    m_interval = ms < 0 ? 0 : ms;
    if (m_enabled) {
        disarm();
        arm();
    }
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        arm();
    else
        disarm();
}

void TTimer::start(int ms)
{
    m_interval = ms < 0 ? 0 : ms;
    // Unlike setEnabled(true), which returns early on a running timer, this counts the new
    // interval from now.
    disarm();
    m_enabled = true;
    arm();
}

void TTimer::arm()
{
    Clock &clock = Clock::current();
    if (clock.ownsTimers()) {
        m_armedClock = &clock;
        clock.armTimer(this, clock.ticks() + m_interval);
        return;
    }
    if (!m_qtimer) {
        m_qtimer = new QTimer(this);
        connect(m_qtimer, &QTimer::timeout, this, &TTimer::fire);
    }
    m_qtimer->setTimerType(m_precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_qtimer->setSingleShot(m_singleShot);
    m_qtimer->start(m_interval);
}

void TTimer::disarm()
{
    if (m_armedClock) {
        Clock *clock = m_armedClock;
        m_armedClock = nullptr;
        clock->disarmTimer(this);
    }
    if (m_qtimer)
        m_qtimer->stop();
}

void TTimer::fireFromClock()
{
    m_armedClock = nullptr;
    if (!m_enabled)
        return;
    // Armed again before the handler runs, so that a stop() in the handler also cancels the next
    // shot.
    if (!m_singleShot)
        arm();
    fire();
}

void TTimer::fire()
{
    if (m_singleShot) {
        m_enabled = false;
        if (m_qtimer)
            m_qtimer->stop();
    }
    // The handler may delete this timer; the guarded pointer is null then and the signal is
    // skipped.
    QPointer<TTimer> alive(this);
    if (OnTimer)
        OnTimer();
    if (alive)
        emit timeout();
}

void TTimer::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    auto *timer = new TTimer(context);
    timer->setSingleShot(true);
    timer->OnTimer = [timer, fn = std::move(fn)] {
        timer->deleteLater();
        fn();
    };
    timer->start(ms);
}
