#pragma once

#include <QDateTime>

class TTimer;

// The one source of time in the program: wall time ("Now"), a monotonic millisecond count
// (the tick count the timing rules use) and the driver of every TTimer. The system clock is the
// default; tests install a clock of their own so timing rules run without real waiting.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;   // local wall time
    virtual qint64 ticks() const = 0;    // monotonic milliseconds

    // A clock that drives timers itself returns true; TTimer then arms and disarms through it
    // instead of starting a QTimer.
    virtual bool ownsTimers() const { return false; }
    virtual void armTimer(TTimer *timer, qint64 dueTicks);
    virtual void disarmTimer(TTimer *timer);

    static Clock &current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(Clock *clock);
};
