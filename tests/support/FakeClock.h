#pragma once

#include "platform/Clock.h"

#include <vector>

// A clock for timing tests: time stands still until advance() moves it, firing every timer that
// falls due on the way in order of its due time (ties in arming order).
class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    ~FakeClock() override;   // uninstalls itself when installed

    QDateTime now() const override { return m_start.addMSecs(m_ticks); }
    qint64 ticks() const override { return m_ticks; }
    bool ownsTimers() const override { return true; }
    void armTimer(TTimer *timer, qint64 dueTicks) override;
    void disarmTimer(TTimer *timer) override;

    void install() { Clock::install(this); }
    // Moves time forward by ms, firing due timers and delivering queued calls after each.
    void advance(qint64 ms);
    // Moves time to the next due timer (if any within maxMs) and fires it; returns false if none.
    bool advanceToNextTimer(qint64 maxMs = 3600000);
    // Moves the wall time without moving ticks (a changed system clock).
    void setWallTime(const QDateTime &wall) { m_start = wall.addMSecs(-m_ticks); }
    int armedTimers() const { return int(m_armed.size()); }

private:
    struct Armed
    {
        TTimer *timer;
        qint64 due;
        quint64 order;
    };
    bool fireNext(qint64 limit);

    QDateTime m_start;
    qint64 m_ticks = 0;
    quint64 m_order = 0;
    std::vector<Armed> m_armed;
};
