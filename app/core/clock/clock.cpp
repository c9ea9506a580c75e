/*
 * Supplies the process clock, a steady clock built on QElapsedTimer, and a timer that runs on
 * whichever Clock it is given. A ClockTimer turns its interval into an absolute due time and hands
 * that to an alarm made by its clock. The alarm calls back into fire(), which arms the next tick
 * or clears the running flag, and then emits triggered. A system clock and its alarms share one
 * origin, so due times and readings are on the same scale.
 */
#include "clock.h"

#include "core/di/service_locator.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace zen {

std::shared_ptr<Clock> processClock()
{
    if (sl.isRegistered<Clock>())
        return sl.get<Clock>();
    // One shared instance keeps readings from different callers comparable, since each SystemClock
    // counts from its own construction.
    static const std::shared_ptr<Clock> fallback = std::make_shared<SystemClock>();
    return fallback;
}

struct SystemClock::Origin {
    QElapsedTimer timer;
};

namespace {

class SystemAlarm final : public Clock::Alarm {
public:
    SystemAlarm(std::shared_ptr<const SystemClock::Origin> origin, std::function<void()> wake)
        : m_origin(std::move(origin))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [wake = std::move(wake)] { wake(); });
    }

    void arm(qint64 dueMs) override
    {
        // QTimer takes a relative wait, so the due time is converted: due 5000 at 4200 waits 800
        // ms, and an overdue time gives 0. The upper bound keeps the cast to int in range.
        const qint64 wait = std::clamp<qint64>(dueMs - originNow(), 0, std::numeric_limits<int>::max());
        m_timer.start(static_cast<int>(wait));
    }
    void disarm() override { m_timer.stop(); }
    bool isArmed() const override { return m_timer.isActive(); }

private:
    qint64 originNow() const;

    std::shared_ptr<const SystemClock::Origin> m_origin;
    QTimer m_timer;
};

} // namespace

SystemClock::SystemClock()
{
    auto origin = std::make_shared<Origin>();
    origin->timer.start();
    m_origin = std::move(origin);
}

qint64 SystemClock::nowMs() const
{
    return m_origin->timer.elapsed();
}

qint64 SystemAlarm::originNow() const
{
    return m_origin->timer.elapsed();
}

std::unique_ptr<Clock::Alarm> SystemClock::makeAlarm(std::function<void()> wake)
{
    return std::make_unique<SystemAlarm>(m_origin, std::move(wake));
}

ClockTimer::ClockTimer(QObject *parent) : ClockTimer(processClock(), parent)
{
}

ClockTimer::ClockTimer(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : processClock())
{
    m_alarm = m_clock->makeAlarm([this] { fire(); });
}

// The alarm goes before the clock it belongs to (member order).
ClockTimer::~ClockTimer() = default;

void ClockTimer::setInterval(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_interval)
        return;
    m_interval = ms;
    Q_EMIT intervalChanged();
    if (m_running)
        restart();
}

void ClockTimer::setRepeat(bool repeat)
{
    if (repeat == m_repeat)
        return;
    m_repeat = repeat;
    Q_EMIT repeatChanged();
}

void ClockTimer::setRunning(bool running)
{
    if (running)
        start();
    else
        stop();
}

void ClockTimer::start()
{
    if (!m_running)
        restart();
}

void ClockTimer::restart()
{
    // Armed before the flag changes, so that a stop() from a runningChanged handler also cancels
    // this alarm.
    arm(m_clock->nowMs() + m_interval);
    setRunningFlag(true);
}

void ClockTimer::stop()
{
    m_alarm->disarm();
    setRunningFlag(false);
}

void ClockTimer::arm(qint64 dueMs)
{
    m_due = dueMs;
    m_alarm->arm(dueMs);
}

void ClockTimer::setRunningFlag(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void ClockTimer::fire()
{
    if (m_repeat) {
        // A zero interval still advances, so that a repeating timer can't stall a manual clock.
        const qint64 step = std::max(1, m_interval);
        const qint64 now = m_clock->nowMs();
        // Counting from the due time keeps late wake-ups from adding up: with interval 1000 and
        // due 5000, waking at 5003 gives 6000. Waking at 8200 gives 9200, counted from now.
        qint64 next = m_due + step;
        if (next <= now)
            next = now + step;
        arm(next);
    } else {
        // Cleared before triggered, so that a start() in its handler isn't ignored as already
        // running.
        setRunningFlag(false);
    }
    // Last: a handler may stop, restart or delete this timer.
    Q_EMIT triggered();
}

void ClockTimer::singleShot(const std::shared_ptr<Clock> &clock, qint64 delayMs, QObject *context,
                            std::function<void()> action)
{
    auto *timer = new ClockTimer(clock, context);
    timer->m_interval = static_cast<int>(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max()));
    QObject::connect(timer, &ClockTimer::triggered, timer, [timer, action = std::move(action)] {
        // Scheduled before the action, which may destroy the context and this timer with it.
        timer->deleteLater();
        action();
    });
    timer->start();
}

void ClockTimer::singleShot(qint64 delayMs, QObject *context, std::function<void()> action)
{
    singleShot(processClock(), delayMs, context, std::move(action));
}

} // namespace zen
