// The carousel's motion on a manual clock: auto-play on the fast-out-slow-in curve, what pauses it
// and how the interval starts again, the controller's shorter way round, drags and snapping, short
// and empty lists, and one report per settled move.
#include "core/clock/manual_clock.h"
#include "features/home/presentation/widgets/carousel/carousel_driver.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

using namespace zen;
using namespace zen::home;

namespace {

// The y of a cubic Bezier from (0,0) through (x1,y1), (x2,y2) to (1,1) at the x `progress`, found by
// bisection: an evaluation of its own, to check the driver's curve against.
double cubicBezierAt(double x1, double y1, double x2, double y2, double progress)
{
    const auto coord = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (coord(x1, x2, mid) < progress ? lo : hi) = mid;
    }
    return coord(y1, y2, (lo + hi) / 2);
}

struct Rig {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<CarouselDriver> driver = std::make_unique<CarouselDriver>(clock);
    std::unique_ptr<QSignalSpy> reports;

    // The top slider's settings.
    explicit Rig(int count = 5, bool autoPlay = true)
    {
        driver->setViewportFraction(0.9);
        driver->setEnlargeFactor(0.2);
        driver->setAutoPlayInterval(8000);
        driver->setMoveDuration(800);
        driver->setCount(count);
        driver->setAutoPlay(autoPlay);
        reports = std::make_unique<QSignalSpy>(driver.get(), &CarouselDriver::pageChanged);
    }
    QList<int> reported() const
    {
        QList<int> out;
        for (const auto &args : *reports)
            out << args.at(0).toInt();
        return out;
    }
};

} // namespace

class TestCarousel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void curveIsFastOutSlowIn_data()
    {
        QTest::addColumn<double>("progress");
        for (double p : {0.1, 0.25, 0.5, 0.75, 0.9})
            QTest::newRow(qPrintable(QString::number(p))) << p;
    }
    void curveIsFastOutSlowIn()
    {
        QFETCH(double, progress);
        const QEasingCurve curve = CarouselDriver::fastOutSlowIn();
        QCOMPARE(curve.type(), QEasingCurve::BezierSpline);
        const double expected = cubicBezierAt(0.4, 0.0, 0.2, 1.0, progress);
        QVERIFY2(std::abs(curve.valueForProgress(progress) - expected) < 1e-3,
                 qPrintable(QStringLiteral("%1 vs %2").arg(curve.valueForProgress(progress)).arg(expected)));
    }

    // Every 8 s the next page, over 800 ms on the curve, reported once when it settles.
    void autoPlayMovesOnTheCurve_data()
    {
        QTest::addColumn<int>("intoMove");
        QTest::newRow("160 ms") << 160;
        QTest::newRow("400 ms") << 400;
        QTest::newRow("640 ms") << 640;
    }
    void autoPlayMovesOnTheCurve()
    {
        QFETCH(int, intoMove);
        Rig rig;
        rig.clock->advance(7999);
        QCOMPARE(rig.driver->position(), 0.0);
        QVERIFY(!rig.driver->isMoving());
        rig.clock->advance(1);
        QVERIFY(rig.driver->isMoving());
        rig.clock->advance(intoMove);
        const double expected = CarouselDriver::fastOutSlowIn().valueForProgress(intoMove / 800.0);
        QVERIFY2(std::abs(rig.driver->position() - expected) < 1e-9,
                 qPrintable(QString::number(rig.driver->position())));
        QVERIFY(rig.reported().isEmpty());
        QCOMPARE(rig.driver->currentIndex(), 0);

        rig.clock->advance(800 - intoMove);
        QCOMPARE(rig.driver->position(), 1.0);
        QCOMPARE(rig.reported(), QList<int>{1});
        QCOMPARE(rig.driver->currentIndex(), 1);
        // The rhythm stays 8 s from the start, not from the end of the move.
        rig.clock->advance(8000 - 800 - 1);
        QCOMPARE(rig.reported(), QList<int>{1});
        rig.clock->advance(1 + 800);
        QCOMPARE(rig.reported(), (QList<int>{1, 2}));
    }

    // Held, covered or under a dialog: nothing moves; afterwards the interval starts again.
    void pausesAndStartsTheIntervalAgain_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("held") << "held";
        QTest::newRow("covered") << "inactive";
        QTest::newRow("under a dialog") << "suspended";
    }
    void pausesAndStartsTheIntervalAgain()
    {
        QFETCH(QString, cause);
        Rig rig;
        const auto set = [&](bool on) {
            if (cause == QLatin1String("held"))
                rig.driver->setHeld(on);
            else if (cause == QLatin1String("inactive"))
                rig.driver->setActive(!on);
            else
                rig.driver->setSuspended(on);
        };
        rig.clock->advance(3000);
        set(true);
        QVERIFY(!rig.driver->autoPlayRunning());
        QCOMPARE(rig.clock->armedCount(), 0); // no ticks, no frames
        rig.clock->advance(60000);
        QCOMPARE(rig.driver->position(), 0.0);
        QVERIFY(rig.reported().isEmpty());

        set(false);
        QVERIFY(rig.driver->autoPlayRunning());
        rig.clock->advance(7999);
        QCOMPARE(rig.driver->position(), 0.0);
        rig.clock->advance(1 + 800);
        QCOMPARE(rig.reported(), QList<int>{1});
    }

    // Covered during a move: the move ends where it was going and nothing stays armed.
    void coveredEndsTheMove()
    {
        Rig rig;
        rig.clock->advance(8400);
        QVERIFY(rig.driver->isMoving());
        rig.driver->setActive(false);
        QVERIFY(!rig.driver->isMoving());
        QCOMPARE(rig.driver->position(), 1.0);
        QCOMPARE(rig.reported(), QList<int>{1});
        QCOMPARE(rig.clock->armedCount(), 0);
        // A move asked for while covered jumps at once.
        rig.driver->animateToIndex(3);
        QCOMPARE(rig.driver->position(), 3.0);
        QCOMPARE(rig.reported(), (QList<int>{1, 3}));
        QCOMPARE(rig.clock->armedCount(), 0);
    }

    // A dot tap goes the shorter way (forward on a tie), 300 ms, linearly; auto-play waits for it.
    void dotTapTakesTheShorterWay_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("target");
        QTest::newRow("0 of 5 to 4: one back") << 5 << 0 << 4 << -1.0;
        QTest::newRow("0 of 5 to 2: two on") << 5 << 0 << 2 << 2.0;
        QTest::newRow("0 of 5 to 3: two back") << 5 << 0 << 3 << -2.0;
        QTest::newRow("4 of 5 to 0: one on") << 5 << 4 << 0 << 5.0;
        QTest::newRow("0 of 4 to 2: a tie goes on") << 4 << 0 << 2 << 2.0;
        QTest::newRow("1 of 2 to 0: one on") << 2 << 1 << 0 << 2.0;
    }
    void dotTapTakesTheShorterWay()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, target);
        Rig rig(count);
        rig.driver->jumpTo(from);
        rig.clock->advance(7900); // the tick would fall inside the move
        rig.driver->animateToIndex(to);
        QVERIFY(rig.driver->isMoving());
        QVERIFY(!rig.driver->autoPlayRunning());
        rig.clock->advance(144);
        const double start = from;
        QVERIFY2(std::abs(rig.driver->position() - (start + (target - start) * 144.0 / 300.0)) < 1e-9,
                 qPrintable(QString::number(rig.driver->position())));
        rig.clock->advance(156);
        QCOMPARE(rig.driver->position(), target);
        QCOMPARE(rig.reported(), QList<int>{to});
        QCOMPARE(rig.driver->currentIndex(), to);
        // Auto-play starts its interval again after the move.
        QVERIFY(rig.driver->autoPlayRunning());
        rig.clock->advance(7999);
        QCOMPARE(rig.reported(), QList<int>{to});
        rig.clock->advance(1 + 800);
        QCOMPARE(rig.reported(), (QList<int>{to, (to + 1) % count}));
    }

    void currentIndexIgnoresTheController()
    {
        Rig rig;
        rig.driver->jumpTo(2);
        rig.driver->animateToIndex(2);
        QVERIFY(!rig.driver->isMoving());
        rig.driver->animateToIndex(7); // not an item
        rig.driver->animateToIndex(-1);
        QVERIFY(!rig.driver->isMoving());
        QVERIFY(rig.reported().isEmpty());
    }

    void emptyListHasNoPagesNorTicks()
    {
        Rig rig(0);
        QVERIFY(!rig.driver->autoPlayRunning());
        QCOMPARE(rig.clock->armedCount(), 0);
        rig.driver->animateToIndex(0);
        rig.driver->nextPage();
        rig.driver->beginDrag();
        QVERIFY(!rig.driver->isDragging());
        rig.clock->advance(60000);
        QCOMPARE(rig.driver->position(), 0.0);
        QCOMPARE(rig.driver->currentIndex(), 0);
        QVERIFY(rig.reported().isEmpty());
    }

    // One item still wraps: auto-play moves to the next copy of it and reports 0.
    void oneItemMovesToItsNextCopy()
    {
        Rig rig(1);
        rig.clock->advance(8800);
        QCOMPARE(rig.driver->position(), 1.0);
        QCOMPARE(rig.driver->itemAt(rig.driver->position()), 0);
        QCOMPARE(rig.reported(), QList<int>{0});
    }

    // A new count keeps the index if it still exists; else the old index mod the new count, reported.
    void newCount_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("newCount");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("reported");
        QTest::newRow("3 of 5, then 2 items") << 3 << 2 << 1 << true;
        QTest::newRow("4 of 5, then 2 items") << 4 << 2 << 0 << true;
        QTest::newRow("1 of 5, then 2 items") << 1 << 2 << 1 << false;
        QTest::newRow("3 of 5, then 7 items") << 3 << 7 << 3 << false;
        QTest::newRow("3 of 5, then none") << 3 << 0 << 0 << false;
    }
    void newCount()
    {
        QFETCH(int, from);
        QFETCH(int, newCount);
        QFETCH(int, index);
        QFETCH(bool, reported);
        Rig rig;
        rig.driver->jumpTo(from);
        rig.clock->advance(8400); // in the middle of a move: it is dropped
        rig.reports->clear();
        rig.driver->setCount(newCount);
        QVERIFY(!rig.driver->isMoving());
        QCOMPARE(rig.driver->currentIndex(), index);
        QCOMPARE(rig.driver->position(), double(newCount > 0 ? index : from));
        QCOMPARE(rig.reported(), reported ? QList<int>{index} : QList<int>{});
    }

    // The list gone and back: the carousel shows the page its holder last heard.
    void emptyThenBackKeepsThePage()
    {
        Rig rig;
        rig.driver->jumpTo(3);
        rig.driver->setCount(0);
        rig.driver->setCount(5);
        QCOMPARE(rig.driver->currentIndex(), 3);
        QVERIFY(rig.reported().isEmpty());
    }

    // A drag follows the pointer and snaps: the nearest page, or the next one in a fling's direction.
    void dragSnaps_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("target");
        QTest::addColumn<QList<int>>("reports");
        QTest::newRow("a third, slowly: back") << 0.3 << 0.0 << 0.0 << QList<int>{};
        QTest::newRow("past half, slowly: on") << 0.6 << 0.2 << 1.0 << QList<int>{1};
        QTest::newRow("a fifth, flung: on") << 0.2 << 2.0 << 1.0 << QList<int>{1};
        QTest::newRow("a fifth back, flung: the last item") << -0.2 << -2.0 << -1.0 << QList<int>{4};
        QTest::newRow("flung against the drag") << 0.4 << -2.0 << 0.0 << QList<int>{};
    }
    void dragSnaps()
    {
        QFETCH(double, distance);
        QFETCH(double, speed);
        QFETCH(double, target);
        QFETCH(QList<int>, reports);
        Rig rig;
        rig.driver->setHeld(true);
        rig.driver->beginDrag();
        rig.driver->dragTo(distance);
        QCOMPARE(rig.driver->position(), distance);
        rig.driver->endDrag(speed);
        rig.driver->setHeld(false);
        rig.clock->advance(300);
        QCOMPARE(rig.driver->position(), target);
        QCOMPARE(rig.reported(), reports);
    }

    // A drag takes over a move under way from where it is.
    void dragStopsAMove()
    {
        Rig rig;
        rig.clock->advance(8400);
        const double at = rig.driver->position();
        QVERIFY(at > 0 && at < 1);
        rig.driver->beginDrag();
        QVERIFY(!rig.driver->isMoving());
        rig.clock->advance(1000);
        QCOMPARE(rig.driver->position(), at);
        rig.driver->dragTo(-at); // back to page 0
        rig.driver->endDrag(0);
        QCOMPARE(rig.driver->position(), 0.0);
        QVERIFY(rig.reported().isEmpty());
    }

    void sidePagesScaleByTheEnlargeFactor_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("scale");
        QTest::newRow("centre") << 0.0 << 1.0;
        QTest::newRow("half way") << 0.5 << 0.9;
        QTest::newRow("beside") << -1.0 << 0.8;
        QTest::newRow("two away") << 2.0 << 0.8;
    }
    void sidePagesScaleByTheEnlargeFactor()
    {
        QFETCH(double, offset);
        QFETCH(double, scale);
        Rig rig;
        QVERIFY(std::abs(rig.driver->scaleAt(offset) - scale) < 1e-12);
    }
};

QTEST_GUILESS_MAIN(TestCarousel)
#include "tst_carousel.moc"
