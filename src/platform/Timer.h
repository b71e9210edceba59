#pragma once

#include <QObject>
#include <functional>

class QTimer;
class Clock;

// A timer with an interval, an enabled switch and a handler, driven by the current Clock: a
// QTimer under the system clock, the clock itself under a test clock. The clock is chosen each
// time the timer starts.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);            // restarts a running timer, as changing Interval did
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void start() { setEnabled(true); }
    void start(int ms);
    void stop() { setEnabled(false); }
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    // Millisecond-precise timing for protocol steps.
    void setPrecise(bool precise) { m_precise = precise; }

    std::function<void()> OnTimer;

    // Runs fn once after ms on the current clock; the call is dropped when context is destroyed.
    static void singleShot(int ms, QObject *context, std::function<void()> fn);

    // Called by a clock that owns its timers when this timer is due.
    void fireFromClock();

signals:
    void timeout();

private:
    void arm();
    void disarm();
    void fire();

    int m_interval = 1000;
    bool m_enabled = false;
    bool m_singleShot = false;
    bool m_precise = false;
    Clock *m_armedClock = nullptr;  // the test clock this timer is armed on, if any
    QTimer *m_qtimer = nullptr;
};
