#pragma once
// The time limit of one attempt. The limit runs against a deadline on the process clock (monotonic),
// set when the countdown starts: what is left is always the deadline minus now, so a hidden or
// frame-starved window neither freezes nor gains time. `text` is read from the clock whenever it is
// asked for; `textChanged` is signalled on a 250 ms tick whenever the shown text moved on, and the
// expiry is an alarm on the deadline itself, not a frame or a tick.
#include "core/clock/clock.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace zen::series {

class ExamCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The limit as the route hands it: decimal minutes as text.
    Q_PROPERTY(QString duration READ duration WRITE setDuration NOTIFY durationChanged)
    // mm:ss of the time left (the limit before the start, 00:00 once expired).
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool expired READ expired NOTIFY expiredChanged)

public:
    // On the process clock.
    explicit ExamCountdown(QObject *parent = nullptr);
    ExamCountdown(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~ExamCountdown() override;

    // The limit in whole seconds: the text trimmed and read as decimal minutes ("45.5" is 2730);
    // text that is no number (missing, "abc") is 0; a limit of 0 or below leaves no time.
    static qint64 limitSeconds(const QString &duration);
    // mm:ss of whole seconds left (minutes at least two digits); a negative count shows 00:00.
    static QString format(qint64 seconds);

    QString duration() const { return m_duration; }
    void setDuration(const QString &duration);
    QString text() const;
    bool started() const { return m_started; }
    bool expired() const { return m_expired; }
    // Milliseconds left (the whole limit before the start, never below 0).
    qint64 remainingMs() const;

    // Sets the deadline; a second call changes nothing. With no time at all it expires at once.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void durationChanged();
    void textChanged();
    void startedChanged();
    void expiredChanged();
    // Once, at the deadline.
    void timedOut();

private:
    void tick();
    void expire();

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<Clock::Alarm> m_alarm;
    ClockTimer *m_ticker = nullptr;
    QString m_duration;
    qint64 m_deadlineMs = 0;
    bool m_started = false;
    bool m_expired = false;
    QString m_lastShown;
};

} // namespace zen::series
