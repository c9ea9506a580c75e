#pragma once
// The motion of a carousel, kept apart from its QML view so that every rule runs on the one clock
// (zen::Clock) and a test can step it: the position in pages, auto-play, moves on a curve, drags,
// snapping and the report of each settled page.
//
//  - The carousel wraps: `position` is unbounded (page n shows item n mod count). 0 items: no
//    pages, no ticks. A new count keeps the current index if it still exists, else the old index
//    mod the new count, which is reported.
//  - Auto-play moves one page every `autoPlayInterval` ms over `moveDuration` ms on `curve`. It
//    pauses while the carousel is held (`held`), during a move the controller asked for
//    (animateToIndex), while the view is not `active` (its page is not the current one) and while
//    `suspended` (a dialog over it); after a pause the interval starts again. Moves advance on a
//    frame timer of the clock; when the view stops being active a running move ends at once.
//  - animateToIndex takes the shorter way round (forward on a tie) over `controllerMoveDuration`
//    ms, linearly; the current index ignores it.
//  - Every move that settles on another page reports its 0-based index once (pageChanged), whatever
//    moved it (auto-play, a drag, a dot).
#include "core/clock/clock.h"

#include <QEasingCurve>
#include <QObject>
#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen::home {

class CarouselDriver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(double viewportFraction READ viewportFraction WRITE setViewportFraction NOTIFY settingsChanged)
    Q_PROPERTY(double enlargeFactor READ enlargeFactor WRITE setEnlargeFactor NOTIFY settingsChanged)
    Q_PROPERTY(bool autoPlay READ autoPlay WRITE setAutoPlay NOTIFY settingsChanged)
    Q_PROPERTY(int autoPlayInterval READ autoPlayInterval WRITE setAutoPlayInterval NOTIFY settingsChanged)
    Q_PROPERTY(int moveDuration READ moveDuration WRITE setMoveDuration NOTIFY settingsChanged)
    Q_PROPERTY(
        int controllerMoveDuration READ controllerMoveDuration WRITE setControllerMoveDuration NOTIFY settingsChanged)
    Q_PROPERTY(int settleDuration READ settleDuration WRITE setSettleDuration NOTIFY settingsChanged)
    Q_PROPERTY(QEasingCurve curve READ curve WRITE setCurve NOTIFY settingsChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool held READ isHeld WRITE setHeld NOTIFY heldChanged)
    Q_PROPERTY(bool suspended READ isSuspended WRITE setSuspended NOTIFY suspendedChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)
    Q_PROPERTY(bool autoPlayRunning READ autoPlayRunning NOTIFY autoPlayRunningChanged)

public:
    // On the clock of `sl`.
    explicit CarouselDriver(QObject *parent = nullptr);
    CarouselDriver(std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~CarouselDriver() override;

    // The fast-out, slow-in curve: a cubic Bezier through (0.4, 0) and (0.2, 1).
    static QEasingCurve fastOutSlowIn();
    // Side pages are drawn at this scale: 1 - enlargeFactor at one page from the centre or more.
    Q_INVOKABLE double scaleAt(double offsetInPages) const;

    int count() const { return m_count; }
    void setCount(int count);
    double viewportFraction() const { return m_viewportFraction; }
    void setViewportFraction(double fraction);
    double enlargeFactor() const { return m_enlargeFactor; }
    void setEnlargeFactor(double factor);
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool on);
    int autoPlayInterval() const { return m_autoPlayInterval; }
    void setAutoPlayInterval(int ms);
    int moveDuration() const { return m_moveDuration; }
    void setMoveDuration(int ms);
    int controllerMoveDuration() const { return m_controllerMoveDuration; }
    void setControllerMoveDuration(int ms);
    int settleDuration() const { return m_settleDuration; }
    void setSettleDuration(int ms);
    QEasingCurve curve() const { return m_curve; }
    void setCurve(const QEasingCurve &curve);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isHeld() const { return m_held; }
    void setHeld(bool held);
    bool isSuspended() const { return m_suspended; }
    void setSuspended(bool suspended);

    double position() const { return m_position; }
    int currentIndex() const { return m_count > 0 ? wrap(m_settledPage) : 0; }
    bool isMoving() const { return m_move.has_value(); }
    bool isDragging() const { return m_dragging; }
    bool autoPlayRunning() const;

    // Shows `index` at once, without a move or a report (a view that is made again takes up the
    // page its holder last reported).
    Q_INVOKABLE void jumpTo(int index);
    // The controller's move to the item `index`.
    Q_INVOKABLE void animateToIndex(int index);
    // One page on, as auto-play does.
    Q_INVOKABLE void nextPage();
    // A drag: begins (a move under way stops where it is), follows by a distance in pages from where
    // it began (positive: towards the next pages), ends with a speed in pages per second and snaps
    // to a page: the next one in the direction of a fling, else the nearest.
    Q_INVOKABLE void beginDrag();
    Q_INVOKABLE void dragTo(double pagesFromStart);
    Q_INVOKABLE void endDrag(double pagesPerSecond);

    // The item shown at page number `page` (page mod count).
    Q_INVOKABLE int itemAt(double page) const;

Q_SIGNALS:
    void countChanged();
    void settingsChanged();
    void activeChanged();
    void heldChanged();
    void suspendedChanged();
    void positionChanged();
    void currentIndexChanged();
    void movingChanged();
    void draggingChanged();
    void autoPlayRunningChanged();
    // A move settled on another page.
    void pageChanged(int index);

private:
    struct Move {
        double from = 0;
        double to = 0;
        qint64 startMs = 0;
        int durationMs = 0;
        QEasingCurve curve;
        bool byController = false;
    };

    int wrap(qint64 page) const;
    void startMove(double to, int durationMs, const QEasingCurve &curve, bool byController);
    void frame();
    void finishMove();
    void stopMoveTimers();
    void settle(qint64 page);
    void setPosition(double position);
    void updateAutoPlay();
    bool autoPlayWanted() const;

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<ClockTimer> m_autoTimer;
    std::unique_ptr<ClockTimer> m_frameTimer;
    // Ends a move exactly at its duration, between two frames if need be.
    std::unique_ptr<ClockTimer> m_endTimer;

    int m_count = 0;
    double m_viewportFraction = 1.0;
    double m_enlargeFactor = 0.0;
    bool m_autoPlay = false;
    int m_autoPlayInterval = 4000;
    int m_moveDuration = 800;
    int m_controllerMoveDuration = 300;
    int m_settleDuration = 300;
    QEasingCurve m_curve = fastOutSlowIn();
    bool m_active = true;
    bool m_held = false;
    bool m_suspended = false;

    double m_position = 0;
    qint64 m_settledPage = 0;
    std::optional<Move> m_move;
    bool m_dragging = false;
    double m_dragStart = 0;
    bool m_autoRunning = false;
    // The index the listener last heard (or the view started from).
    int m_lastReported = 0;
};

} // namespace zen::home
