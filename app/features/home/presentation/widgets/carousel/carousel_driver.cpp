/*
 * Runs an endless carousel: it keeps a position in fractional pages and changes it by timed moves,
 * drags and jumps. Page numbers may run past either end of the list, and wrap turns them into item
 * indexes, so going on from the last item is one step forward. Timed moves begin in startMove,
 * advance in frame and land in finishMove, where settle records and reports the page. Auto-play
 * depends on several flags, so code that changes one of them must reach updateAutoPlay.
 */
#include "carousel_driver.h"

#include <QPointF>
#include <QtMath>
#include <cmath>

namespace zen::home {

namespace {
// A move advances once per frame of a 60 Hz screen.
constexpr int FrameMs = 16;
// A drag released at this speed or faster goes on to the next page in its direction.
constexpr double FlingPagesPerSecond = 1.0;
} // namespace

QEasingCurve CarouselDriver::fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point must be (1, 1), because QEasingCurve requires a Bezier spline to end there.
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

CarouselDriver::CarouselDriver(QObject *parent) : CarouselDriver(processClock(), parent)
{
}

// A null clock falls back to the process clock. The timers are built from m_clock, not from the
// moved parameter, so m_clock must stay declared ahead of them.
CarouselDriver::CarouselDriver(std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent),
      m_clock(clock ? std::move(clock) : processClock()),
      m_autoTimer(std::make_unique<ClockTimer>(m_clock)),
      m_frameTimer(std::make_unique<ClockTimer>(m_clock)),
      m_endTimer(std::make_unique<ClockTimer>(m_clock))
{
    m_autoTimer->setRepeat(true);
    m_autoTimer->setInterval(m_autoPlayInterval);
    connect(m_autoTimer.get(), &ClockTimer::triggered, this, &CarouselDriver::nextPage);
    m_frameTimer->setRepeat(true);
    m_frameTimer->setInterval(FrameMs);
    connect(m_frameTimer.get(), &ClockTimer::triggered, this, &CarouselDriver::frame);
    connect(m_endTimer.get(), &ClockTimer::triggered, this, &CarouselDriver::finishMove);
}

CarouselDriver::~CarouselDriver() = default;

// The remainder of a negative page is negative in C++, hence the correction: with 5 items, page -1
// gives 4 and page 5 gives 0. An empty list gives 0.
int CarouselDriver::wrap(qint64 page) const
{
    if (m_count <= 0)
        return 0;
    const qint64 r = page % m_count;
    return int(r < 0 ? r + m_count : r);
}

int CarouselDriver::itemAt(double page) const
{
    // Takes the nearest page: with 5 items, position 4.6 rounds to page 5, which is item 0.
    return wrap(qint64(std::llround(page)));
}

double CarouselDriver::scaleAt(double offsetInPages) const
{
    // Shrinks linearly over the first page of distance, then stays constant: with a factor of 0.3,
    // offset 0.5 gives 0.85, and 1 or more gives 0.7.
    return 1.0 - m_enlargeFactor * std::min(1.0, std::abs(offsetInPages));
}

bool CarouselDriver::autoPlayRunning() const
{
    return m_autoRunning;
}

void CarouselDriver::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    // A move or drag refers to the old pages, so both are dropped first. Their signals wait until
    // the count, page and position agree.
    const bool wasMoving = m_move.has_value();
    m_move.reset();
    stopMoveTimers();
    const bool wasDragging = m_dragging;
    m_dragging = false;
    const int before = currentIndex();
    m_count = count;
    if (count > 0)
        m_settledPage = wrap(m_settledPage); // the old index mod the new count
    setPosition(double(m_settledPage));
    Q_EMIT countChanged();
    if (wasMoving)
        Q_EMIT movingChanged();
    if (wasDragging)
        Q_EMIT draggingChanged();
    if (currentIndex() != before)
        Q_EMIT currentIndexChanged();
    // Reports a page only if it differs from the last one reported; an emptied list reports none.
    if (count > 0 && currentIndex() != m_lastReported) {
        m_lastReported = currentIndex();
        Q_EMIT pageChanged(m_lastReported);
    }
    updateAutoPlay();
}

void CarouselDriver::setViewportFraction(double fraction)
{
    if (qFuzzyCompare(fraction, m_viewportFraction))
        return;
    m_viewportFraction = fraction;
    Q_EMIT settingsChanged();
}

void CarouselDriver::setEnlargeFactor(double factor)
{
    // qFuzzyCompare compares relatively and does not work against 0, a valid factor here, so both
    // sides are shifted by 1.
    if (qFuzzyCompare(1.0 + factor, 1.0 + m_enlargeFactor))
        return;
    m_enlargeFactor = factor;
    Q_EMIT settingsChanged();
}

void CarouselDriver::setAutoPlay(bool on)
{
    if (on == m_autoPlay)
        return;
    m_autoPlay = on;
    Q_EMIT settingsChanged();
    updateAutoPlay();
}

void CarouselDriver::setAutoPlayInterval(int ms)
{
    ms = std::max(1, ms);
    if (ms == m_autoPlayInterval)
        return;
    m_autoPlayInterval = ms;
    m_autoTimer->setInterval(ms);
    Q_EMIT settingsChanged();
}

void CarouselDriver::setMoveDuration(int ms)
{
    if (ms == m_moveDuration)
        return;
    // A duration of 0 makes moves land at once. A running move keeps the duration that startMove
    // copied into it.
    m_moveDuration = std::max(0, ms);
    Q_EMIT settingsChanged();
}

void CarouselDriver::setControllerMoveDuration(int ms)
{
    if (ms == m_controllerMoveDuration)
        return;
    m_controllerMoveDuration = std::max(0, ms);
    Q_EMIT settingsChanged();
}

void CarouselDriver::setSettleDuration(int ms)
{
    if (ms == m_settleDuration)
        return;
    m_settleDuration = std::max(0, ms);
    Q_EMIT settingsChanged();
}

void CarouselDriver::setCurve(const QEasingCurve &curve)
{
    if (curve == m_curve)
        return;
    m_curve = curve;
    Q_EMIT settingsChanged();
}

void CarouselDriver::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        // Nothing is drawn while the view is covered: a drag lets go and a move ends where it goes.
        if (m_dragging)
            endDrag(0);
        if (m_move)
            finishMove();
    }
    Q_EMIT activeChanged();
    updateAutoPlay();
}

void CarouselDriver::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
    updateAutoPlay();
}

void CarouselDriver::setSuspended(bool suspended)
{
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    Q_EMIT suspendedChanged();
    updateAutoPlay();
}

void CarouselDriver::jumpTo(int index)
{
    const bool wasMoving = m_move.has_value();
    m_move.reset();
    stopMoveTimers();
    const int before = currentIndex();
    m_settledPage = std::max(0, index);
    if (m_count > 0)
        m_settledPage = wrap(m_settledPage);
    // A jump emits no pageChanged. Recording the index keeps a later setCount from reporting it as
    // new; with no items yet, the unwrapped index is kept for that comparison.
    m_lastReported = m_count > 0 ? currentIndex() : int(m_settledPage);
    setPosition(double(m_settledPage));
    if (wasMoving)
        Q_EMIT movingChanged();
    if (currentIndex() != before)
        Q_EMIT currentIndexChanged();
    updateAutoPlay();
}

void CarouselDriver::animateToIndex(int index)
{
    if (m_count <= 0 || m_dragging || index < 0 || index >= m_count)
        return;
    // Counts from the target of a running move, so asking again for the item it is heading to
    // changes nothing.
    const qint64 base = m_move ? qint64(std::llround(m_move->to)) : m_settledPage;
    const int from = wrap(base);
    if (index == from)
        return;
    // Picks the shorter way round, forward on a tie. With 5 items, 4 to 0 gives forward 1 and
    // delta 1; 0 to 4 gives forward 4 and delta -1.
    const int forward = ((index - from) % m_count + m_count) % m_count;
    const int delta = 2 * forward <= m_count ? forward : forward - m_count;
    startMove(double(base + delta), m_controllerMoveDuration, QEasingCurve(QEasingCurve::Linear), true);
}

void CarouselDriver::nextPage()
{
    if (m_count <= 0 || m_dragging)
        return;
    // A call during a move aims one page past that move's target, so no step is lost.
    const double base = m_move ? m_move->to : double(m_settledPage);
    startMove(std::round(base) + 1.0, m_moveDuration, m_curve, false);
}

void CarouselDriver::beginDrag()
{
    if (m_count <= 0 || m_dragging)
        return;
    // Stops the move where it is drawn, and the drag starts from there. m_settledPage stays
    // unchanged until the drag ends.
    if (m_move) {
        m_move.reset();
        stopMoveTimers();
        Q_EMIT movingChanged();
    }
    m_dragging = true;
    m_dragStart = m_position;
    Q_EMIT draggingChanged();
    updateAutoPlay();
}

void CarouselDriver::dragTo(double pagesFromStart)
{
    if (!m_dragging)
        return;
    // The argument is the whole distance since beginDrag, not an increment: a start at 3 and 0.4
    // give 3.4.
    setPosition(m_dragStart + pagesFromStart);
}

void CarouselDriver::endDrag(double pagesPerSecond)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    Q_EMIT draggingChanged();
    // A slow release takes the nearest page, a fast one the next in its direction: from 3.2, speed
    // 0 gives 3, 1.5 gives 4 and -1.5 gives 3.
    double target = std::round(m_position);
    if (pagesPerSecond >= FlingPagesPerSecond)
        target = std::ceil(m_position);
    else if (pagesPerSecond <= -FlingPagesPerSecond)
        target = std::floor(m_position);
    // Already on the page, so no move is needed. Auto-play must be updated here because startMove,
    // which otherwise does it, is skipped.
    if (qFuzzyCompare(1.0 + target, 1.0 + m_position)) {
        setPosition(target);
        settle(qint64(std::llround(target)));
        updateAutoPlay();
        return;
    }
    startMove(target, m_settleDuration, m_curve, false);
}

void CarouselDriver::startMove(double to, int durationMs, const QEasingCurve &curve, bool byController)
{
    const bool wasMoving = m_move.has_value();
    // Starts from the drawn position, so a move that replaces another goes on without a jump.
    m_move = Move{m_position, to, m_clock->nowMs(), durationMs, curve, byController};
    if (!wasMoving)
        Q_EMIT movingChanged();
    // Finishing here also keeps a zero duration away from the division in frame.
    if (!m_active || durationMs <= 0) {
        finishMove();
        return;
    }
    m_frameTimer->start();
    // Ends the move on time even if no frame falls on its last moment.
    m_endTimer->setInterval(durationMs);
    m_endTimer->restart();
    updateAutoPlay();
}

void CarouselDriver::stopMoveTimers()
{
    m_frameTimer->stop();
    m_endTimer->stop();
}

void CarouselDriver::frame()
{
    if (!m_move) {
        stopMoveTimers();
        return;
    }
    // Progress comes from the clock, not from counted frames, so a late frame catches up: 150 ms
    // into a 300 ms move t is 0.5.
    const double t = double(m_clock->nowMs() - m_move->startMs) / double(m_move->durationMs);
    if (t >= 1.0) {
        finishMove();
        return;
    }
    setPosition(m_move->from + (m_move->to - m_move->from) * m_move->curve.valueForProgress(std::max(0.0, t)));
}

void CarouselDriver::finishMove()
{
    // Both frame and the end timer can finish a move; whichever comes second finds none and
    // returns.
    if (!m_move)
        return;
    // Copied first, as the reset destroys the move.
    const double to = m_move->to;
    m_move.reset();
    stopMoveTimers();
    setPosition(to);
    Q_EMIT movingChanged();
    settle(qint64(std::llround(to)));
    updateAutoPlay();
}

void CarouselDriver::settle(qint64 page)
{
    // A drag that falls back to its own page reports nothing.
    if (page == m_settledPage)
        return;
    const int before = currentIndex();
    m_settledPage = page;
    if (currentIndex() != before)
        Q_EMIT currentIndexChanged();
    m_lastReported = currentIndex();
    // Sent for each new page, even if the index is the same: with one item, going from page 0 to 1
    // reports 0 again.
    Q_EMIT pageChanged(m_lastReported);
}

void CarouselDriver::setPosition(double position)
{
    if (position == m_position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

bool CarouselDriver::autoPlayWanted() const
{
    // Only a move from animateToIndex holds auto-play back; its own moves and the settling after a
    // drag do not.
    return m_autoPlay && m_count > 0 && m_active && !m_held && !m_suspended && !m_dragging &&
           !(m_move && m_move->byController);
}

void CarouselDriver::updateAutoPlay()
{
    const bool wanted = autoPlayWanted();
    // Without a change the timer is left alone, so the interval runs on during an automatic move
    // instead of starting again at its end.
    if (wanted == m_autoRunning)
        return;
    m_autoRunning = wanted;
    // After any pause the interval starts again from now.
    if (wanted)
        m_autoTimer->restart();
    else
        m_autoTimer->stop();
    Q_EMIT autoPlayRunningChanged();
}

} // namespace zen::home
