/*
 * Counts an attempt down to a fixed deadline on the given clock. start() sets the deadline, then
 * arms an alarm that ends the countdown through expire() and a repeating ticker that refreshes the
 * shown text. The time left is worked out anew from the clock at each read, so late or lost ticks
 * add no error.
 */
#include "exam_countdown.h"

#include <cmath>

namespace zen::series {

namespace {
// A redraw of the title is never staler than this.
constexpr int TickMs = 250;
// Far beyond any test, and far from overflowing the clock's milliseconds.
constexpr double LongestMinutes = 1e7;
} // namespace

ExamCountdown::ExamCountdown(QObject *parent) : ExamCountdown(processClock(), parent)
{
}

ExamCountdown::ExamCountdown(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_ticker(new ClockTimer(m_clock, this))
{
    m_ticker->setInterval(TickMs);
    m_ticker->setRepeat(true);
    connect(m_ticker, &ClockTimer::triggered, this, &ExamCountdown::tick);
    m_alarm = m_clock->makeAlarm([this] { expire(); });
}

ExamCountdown::~ExamCountdown() = default;

qint64 ExamCountdown::limitSeconds(const QString &duration)
{
    bool ok = false;
    const double minutes = duration.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(minutes))
        return 0;
    // The clamp comes before the cast, because converting a double outside the range of qint64 is
    // undefined. The cut is toward zero: "0.99" is 59.4 seconds and gives 59.
    return qint64(std::trunc(std::clamp(minutes, -LongestMinutes, LongestMinutes) * 60));
}

QString ExamCountdown::format(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    const qint64 mm = s / 60;
    return QStringLiteral("%1:%2").arg(mm, 2, 10, QLatin1Char('0')).arg(s - mm * 60, 2, 10, QLatin1Char('0'));
}

void ExamCountdown::setDuration(const QString &duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
    // Before the start the text shows the limit itself, so it has to follow the new value;
    // afterwards the deadline stands and a new duration does not move it.
    if (!m_started)
        tick();
}

qint64 ExamCountdown::remainingMs() const
{
    if (m_expired)
        return 0;
    if (!m_started)
        return std::max<qint64>(0, limitSeconds(m_duration) * 1000);
    return std::max<qint64>(0, m_deadlineMs - m_clock->nowMs());
}

QString ExamCountdown::text() const
{
    // Whole seconds left, cut down: 60:00 at the start, 59:59 a millisecond later.
    return format(remainingMs() / 1000);
}

void ExamCountdown::start()
{
    if (m_started)
        return;
    m_started = true;
    const qint64 limitMs = limitSeconds(m_duration) * 1000;
    m_deadlineMs = m_clock->nowMs() + limitMs;
    Q_EMIT startedChanged();
    if (limitMs <= 0) {
        expire();
        return;
    }
    m_alarm->arm(m_deadlineMs);
    m_ticker->start();
    tick();
}

void ExamCountdown::tick()
{
    // About four ticks fall in each second while the text changes once, so the last shown text
    // filters out the others.
    const QString now = text();
    if (now == m_lastShown)
        return;
    m_lastShown = now;
    Q_EMIT textChanged();
}

void ExamCountdown::expire()
{
    if (m_expired)
        return;
    // Set before tick(), which then reads 00:00 whatever the clock says; it also makes a second
    // call return at once.
    m_expired = true;
    m_ticker->stop();
    m_alarm->disarm();
    tick();
    Q_EMIT expiredChanged();
    Q_EMIT timedOut();
}

} // namespace zen::series
