#pragma once
// The one time source of the client. Everything that waits or ticks (carousels, the start-test
// refresh, the online-test countdown) reads the time and sets its timers here, so that a test can
// replace the clock with a ManualClock and step through minutes of ticks in microseconds.
//
// The process clock is the Clock registered in `sl`; a ClockTimer made without a clock (from QML,
// for one) uses it.
#include <QObject>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace zen {

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale (it never jumps with the wall clock); only differences of
    // two readings mean anything.
    virtual qint64 nowMs() const = 0;

    // One pending wake-up at an absolute time of its clock: the backend of ClockTimer.
    class Alarm {
    public:
        virtual ~Alarm() = default;
        // Wakes once at `dueMs` (at once when that has passed); replaces a pending wake-up.
        virtual void arm(qint64 dueMs) = 0;
        virtual void disarm() = 0;
        virtual bool isArmed() const = 0;
    };
    // `wake` runs on the thread of the caller's event loop, never from within arm().
    virtual std::unique_ptr<Alarm> makeAlarm(std::function<void()> wake) = 0;
};

// The clock of `sl`; before the locator holds one (and in tests that fill none), a system clock
// shared by the whole process.
std::shared_ptr<Clock> processClock();

// Steady time and Qt's precise timers.
class SystemClock : public Clock {
public:
    SystemClock();
    qint64 nowMs() const override;
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> wake) override;

    struct Origin; // the steady reference, shared with the alarms

private:
    std::shared_ptr<const Origin> m_origin;
};

// A timer on a Clock, shaped like QML's Timer: `interval` (ms, default 1000), `repeat` (default
// off), `running`; `triggered` on every tick. A repeating timer keeps its rhythm from the first
// start (ticks at start + n x interval); after a stall longer than the interval it skips the lost
// ticks instead of firing them in a burst. Changing the interval of a running timer restarts it.
class ClockTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool repeat READ repeat WRITE setRepeat NOTIFY repeatChanged)

public:
    // On the process clock.
    explicit ClockTimer(QObject *parent = nullptr);
    explicit ClockTimer(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~ClockTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool repeat() const { return m_repeat; }
    void setRepeat(bool repeat);
    bool isRunning() const { return m_running; }
    void setRunning(bool running);

    // start() leaves a running timer alone; restart() starts the interval again from now.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void restart();

    const std::shared_ptr<Clock> &clock() const { return m_clock; }

    // Runs `action` once after `delayMs` on `clock`, unless `context` is destroyed first.
    static void singleShot(const std::shared_ptr<Clock> &clock, qint64 delayMs, QObject *context,
                           std::function<void()> action);
    static void singleShot(qint64 delayMs, QObject *context, std::function<void()> action);

Q_SIGNALS:
    void triggered();
    void intervalChanged();
    void runningChanged();
    void repeatChanged();

private:
    void arm(qint64 dueMs);
    void fire();
    void setRunningFlag(bool running);

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<Clock::Alarm> m_alarm;
    int m_interval = 1000;
    bool m_repeat = false;
    bool m_running = false;
    qint64 m_due = 0;
};

} // namespace zen
