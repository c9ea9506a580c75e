// The clock seam: the manual clock's stepping (order, ties, timers armed and stopped by wake-ups),
// ClockTimer's Timer-like rules, the one-shot helper, the system clock's real ticks, the process
// clock from the locator and ClockTimer in QML.
#include "core/clock/clock.h"
#include "core/clock/manual_clock.h"
#include "core/di/service_locator.h"
#include "qml_modules.h"

#include <QMap>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zen;

namespace {

// Runs a script of timer steps on one manual clock and logs "<timer>@<time>" for every tick.
//   start <t> <ms> [repeat]   make <t> if needed, set its interval (and repeat), start()
//   restart <t> | stop <t> | delete <t> | repeat <t> | interval <t> <ms>
//   advance <ms>
//   on <t> <step>             run <step> each time <t> ticks (before the tick is logged)
class Script {
public:
    // The steps run in order on one clock, and the log holds the ticks of the whole script, so a
    // second call would carry on from the first.
    QStringList run(const QStringList &steps)
    {
        for (const QString &step : steps)
            exec(step);
        return log;
    }

    ManualClock &clockRef() { return *clock; }

private:
    void exec(const QString &step)
    {
        // A missing word reads as an empty string and a missing number as 0, because value()
        // tolerates an index past the end.
        const QStringList w = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString &verb = w.value(0);
        if (verb == QLatin1String("advance")) {
            clock->advance(w.value(1).toLongLong());
        } else if (verb == QLatin1String("on")) {
            // The rest of the words are joined back into one step for exec to run at the tick.
            // Several reactions for one timer add up and run in the order given.
            reactions[w.value(1)] << QStringList(w.mid(2)).join(QLatin1Char(' '));
        } else if (verb == QLatin1String("start")) {
            ClockTimer *t = timer(w.value(1));
            t->setInterval(w.value(2).toInt());
            // Repeat is only ever switched on here; a later "start" without the word leaves a
            // repeating timer repeating.
            if (w.value(3) == QLatin1String("repeat"))
                t->setRepeat(true);
            t->start();
        } else if (verb == QLatin1String("restart")) {
            timer(w.value(1))->restart();
        } else if (verb == QLatin1String("stop")) {
            timer(w.value(1))->stop();
        } else if (verb == QLatin1String("repeat")) {
            timer(w.value(1))->setRepeat(true);
        } else if (verb == QLatin1String("interval")) {
            timer(w.value(1))->setInterval(w.value(2).toInt());
        } else if (verb == QLatin1String("delete")) {
            // Reactions are kept by name, so they outlive the timer and apply again if a later
            // step makes a new one under that name.
            timers.erase(w.value(1)); // unique_ptr: the timer goes now
        } else {
            // qFail records the failure but does not leave the function, so the steps that follow
            // still run.
            QTest::qFail(qPrintable(QStringLiteral("unknown step: ") + step), __FILE__, __LINE__);
        }
    }

    ClockTimer *timer(const QString &name)
    {
        // Any verb that names a new timer creates it, connected but not started. The slot is a
        // reference into the map, so filling it stores the timer there.
        auto &slot = timers[name];
        if (!slot) {
            slot = std::make_unique<ClockTimer>(clock);
            QObject::connect(slot.get(), &ClockTimer::triggered, [this, name] {
                // The tick is logged first and its reactions run afterwards. The time is read from
                // the clock during the wake-up, so one long advance still logs each tick at its
                // own due time.
                log << QStringLiteral("%1@%2").arg(name).arg(clock->nowMs());
                // value() hands the loop its own copy of the list, and nothing here touches the
                // timer after a reaction, which lets "on a delete a" destroy the sender during its
                // own signal.
                for (const QString &reaction : reactions.value(name))
                    exec(reaction);
            });
        }
        return slot.get();
    }

    // Declared before the timers, so they are destroyed while this pointer still holds the clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // A std::map because it can hold move-only unique_ptr values, which the implicitly shared QMap
    // cannot.
    std::map<QString, std::unique_ptr<ClockTimer>> timers;
    QMap<QString, QStringList> reactions;
    QStringList log;
};

} // namespace

// The tests share nothing but the locator sl, which the last two reset themselves. Time is stepped
// by hand everywhere except in systemClockTicks, which really waits.
class TestClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void manualClock_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("single shot, once, at its time")
            << QStringList{"start a 100", "advance 99", "advance 1", "advance 1000"} << QStringList{"a@100"};
        // One advance has to stop at every due time on the way; the next tick, at 32000, lies
        // beyond the 30000 reached.
        QTest::newRow("repeating over one long step")
            << QStringList{"start r 8000 repeat", "advance 30000"} << QStringList{"r@8000", "r@16000", "r@24000"};
        // The steps end at 4999, 5000, 7500, 10000, 14000 and 15000, so ticks must follow
        // multiples of the interval and not the step boundaries.
        QTest::newRow("repeating over uneven steps keeps its rhythm")
            << QStringList{"start r 5000 repeat", "advance 4999", "advance 1",   "advance 2500",
                           "advance 2500",        "advance 4000", "advance 1000"}
            << QStringList{"r@5000", "r@10000", "r@15000"};
        QTest::newRow("earliest first, ties in arming order")
            << QStringList{"start a 50", "start b 30", "start c 50", "advance 100"}
            << QStringList{"b@30", "a@50", "c@50"};
        // At 600 both are due; a goes first, having started first and last ticked at 300, while b
        // last ticked at 400.
        QTest::newRow("two repeating timers interleave")
            << QStringList{"start a 300 repeat", "start b 200 repeat", "advance 700"}
            << QStringList{"b@200", "a@300", "b@400", "a@600", "b@600"};
        QTest::newRow("zero interval fires on a zero step")
            << QStringList{"start z 0", "advance 0"} << QStringList{"z@0"};
        // After a tick the next one lands 1 ms later although the interval is 0. If it stayed due
        // at the same moment, a single advance would never end.
        QTest::newRow("zero-interval repeat still moves on")
            << QStringList{"start z 0 repeat", "advance 3"} << QStringList{"z@0", "z@1", "z@2", "z@3"};
        QTest::newRow("stopped before its time")
            << QStringList{"start a 100", "advance 50", "stop a", "advance 100"} << QStringList{};
        QTest::newRow("restart counts from now")
            << QStringList{"start a 100", "advance 60", "restart a", "advance 99", "advance 1"} << QStringList{"a@160"};
        // The second start gives the same interval at 60 and changes nothing, so the tick stays at
        // 100 instead of moving to 160.
        QTest::newRow("start leaves a running timer alone")
            << QStringList{"start a 100", "advance 60", "start a 100", "advance 40"} << QStringList{"a@100"};
        // The new interval counts from the moment it is set: 60 + 30 = 90, with nothing yet at 89.
        QTest::newRow("a new interval restarts a running timer")
            << QStringList{"start a 100", "advance 60", "interval a 30", "advance 29", "advance 1"}
            << QStringList{"a@90"};
        QTest::newRow("repeat switched on while running")
            << QStringList{"start a 100", "repeat a", "advance 250"} << QStringList{"a@100", "a@200"};
        // b is armed while the clock stands at 100, so it is due at 120, counted from the tick and
        // not from the end of the step at 200.
        QTest::newRow("a timer armed by a tick fires in the same step")
            << QStringList{"on a start b 20", "start a 100", "advance 200"} << QStringList{"a@100", "b@120"};
        // Both are due at 50 and a was armed first. The clock must look again after each wake-up;
        // a list of due timers gathered beforehand would still fire b.
        QTest::newRow("a tick stops another due at the same moment")
            << QStringList{"on a stop b", "start a 50", "start b 50", "advance 100"} << QStringList{"a@50"};
        QTest::newRow("a tick deletes another timer")
            << QStringList{"on a delete b", "start a 50", "start b 60", "advance 100"} << QStringList{"a@50"};
        // The timer is destroyed inside its own triggered signal, so neither it nor the clock may
        // use it once the signal returns, even though it repeats.
        QTest::newRow("a tick deletes its own timer")
            << QStringList{"on a delete a", "start a 50 repeat", "advance 200"} << QStringList{"a@50"};
        QTest::newRow("stopping itself ends a repeating timer")
            << QStringList{"on r stop r", "start r 10 repeat", "advance 100"} << QStringList{"r@10"};
        QTest::newRow("a single shot restarted by its own tick")
            << QStringList{"on r restart r", "start r 10", "advance 35"} << QStringList{"r@10", "r@20", "r@30"};
        // Time does not go back: after -50 the clock is still at 0, then 9, then 10, where the
        // tick falls.
        QTest::newRow("a negative step counts as none")
            << QStringList{"start a 10", "advance -50", "advance 9", "advance 1"} << QStringList{"a@10"};
    }
    void manualClock()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ticks);
        Script script;
        QCOMPARE(script.run(steps), ticks);
    }

    void stepReportsWakeUpsAndMovesTime()
    {
        ManualClock clock(1000);
        // The timer takes a shared_ptr but this clock lives on the stack, so the deleter does
        // nothing. The clock is declared first and therefore outlives the timer.
        ClockTimer a(std::shared_ptr<Clock>(&clock, [](Clock *) {}));
        a.setInterval(100);
        a.setRepeat(true);
        QCOMPARE(clock.armedCount(), 0);
        QCOMPARE(clock.nextDueMs(), std::nullopt);
        a.start();
        QCOMPARE(clock.armedCount(), 1);
        QCOMPARE(clock.nextDueMs(), std::optional<qint64>(1100));
        // From 1000 to 1350 the wake-ups fall at 1100, 1200 and 1300; advance returns their
        // number, and the next is due at 1400.
        QCOMPARE(clock.advance(350), 3);
        QCOMPARE(clock.nowMs(), qint64(1350));
        QCOMPARE(clock.nextDueMs(), std::optional<qint64>(1400));
        a.stop();
        QCOMPARE(clock.armedCount(), 0);
        QCOMPARE(clock.advance(1000), 0);
    }

    void runningFollowsTheTimer()
    {
        auto clock = std::make_shared<ManualClock>();
        ClockTimer t(clock);
        QSignalSpy running(&t, &ClockTimer::runningChanged);
        QSignalSpy ticks(&t, &ClockTimer::triggered);
        QCOMPARE(t.interval(), 1000);
        QVERIFY(!t.repeat());
        t.setRunning(true);
        QVERIFY(t.isRunning());
        clock->advance(1000);
        QCOMPARE(ticks.count(), 1);
        QVERIFY(!t.isRunning()); // a single shot ends with its tick
        // One change when it started and one when the single shot ended.
        QCOMPARE(running.count(), 2);
        t.setRepeat(true);
        t.start();
        clock->advance(3000);
        QCOMPARE(ticks.count(), 4);
        QVERIFY(t.isRunning());
        t.setRunning(false);
        QVERIFY(!t.isRunning());
        // A negative interval is stored as 0.
        t.setInterval(-5);
        QCOMPARE(t.interval(), 0);
    }

    void destroyedTimerLeavesNothingArmed()
    {
        auto clock = std::make_shared<ManualClock>();
        int ticks = 0;
        {
            ClockTimer t(clock);
            QObject::connect(&t, &ClockTimer::triggered, [&] { ++ticks; });
            t.start();
            QCOMPARE(clock->armedCount(), 1);
        }
        QCOMPARE(clock->armedCount(), 0);
        QCOMPARE(clock->advance(5000), 0);
        QCOMPARE(ticks, 0);
    }

    void nestedStepRefused()
    {
        auto clock = std::make_shared<ManualClock>();
        ClockTimer t(clock);
        t.setInterval(10);
        // Starts at -1 so that the 0 checked below can only come from the inner call.
        int nested = -1;
        QObject::connect(&t, &ClockTimer::triggered, [&] { nested = clock->advance(100); });
        t.start();
        QCOMPARE(clock->advance(10), 1);
        // An advance made from within a wake-up returns 0 and moves no time: the clock ends at 10,
        // not 110, and the outer step still counts its one tick.
        QCOMPARE(nested, 0);
        QCOMPARE(clock->nowMs(), qint64(10));
    }

    void singleShotHelper()
    {
        auto clock = std::make_shared<ManualClock>();
        int calls = 0;
        auto context = std::make_unique<QObject>();
        ClockTimer::singleShot(clock, 500, context.get(), [&] { ++calls; });
        clock->advance(499);
        QCOMPARE(calls, 0);
        clock->advance(1);
        QCOMPARE(calls, 1);
        clock->advance(5000);
        QCOMPARE(calls, 1);
        // No event loop runs between these lines, so deferred deletions have to be delivered by
        // hand before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(context->children().size(), 0); // the helper's timer is gone after its tick

        // A context that goes first takes the pending call with it.
        ClockTimer::singleShot(clock, 100, context.get(), [&] { ++calls; });
        // The pending timer is still armed here; destroying the context must disarm it, so the
        // call count stays at 1.
        context.reset();
        QCOMPARE(clock->armedCount(), 0);
        clock->advance(1000);
        QCOMPARE(calls, 1);
    }

    void systemClockTicks()
    {
        auto clock = std::make_shared<SystemClock>();
        const qint64 before = clock->nowMs();
        ClockTimer t(clock);
        t.setInterval(15);
        t.setRepeat(true);
        QSignalSpy ticks(&t, &ClockTimer::triggered);
        t.start();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 3000);
        t.stop();
        // Three ticks of 15 ms cannot arrive in less than 45 ms. Only this lower bound is checked,
        // since a busy machine may deliver them late.
        QVERIFY(clock->nowMs() - before >= 45);
        const int seen = ticks.count();
        // More than three intervals of real time, enough for a timer that was not really stopped
        // to show itself.
        QTest::qWait(50);
        QCOMPARE(ticks.count(), seen);

        bool fired = false;
        QObject context;
        ClockTimer::singleShot(clock, 5, &context, [&] { fired = true; });
        QVERIFY(!fired); // never from inside the call
        QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    }

    void processClockComesFromTheLocator()
    {
        auto manual = std::make_shared<ManualClock>(7);
        // The locator is global to the process. A failed check returns early and skips the reset
        // at the end, so the test also clears it at the start.
        sl.reset();
        QVERIFY(std::dynamic_pointer_cast<SystemClock>(processClock())); // nothing registered yet
        sl.registerInstance<Clock>(manual);
        ClockTimer t;
        QCOMPARE(t.clock(), std::shared_ptr<Clock>(manual));
        // An explicit null clock falls back to the process clock, just like the default
        // constructor.
        QCOMPARE(ClockTimer(nullptr, nullptr).clock(), std::shared_ptr<Clock>(manual));
        sl.reset();
    }

    void qmlTimerOnTheProcessClock()
    {
        auto manual = std::make_shared<ManualClock>();
        sl.reset();
        // Registered before the component is created, because the QML timer is given no clock and
        // takes the process one.
        sl.registerInstance<Clock>(manual);
        QQmlEngine engine;
        registerQmlModules(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Zenvaro.Shared
            ClockTimer {
                property int ticks: 0
                running: true
                interval: 8000
                repeat: true
                onTriggered: ticks++
            })",
                          QUrl());
        std::unique_ptr<QObject> timer(component.create());
        QVERIFY2(timer, qPrintable(component.errorString()));
        manual->advance(7999);
        QCOMPARE(timer->property("ticks").toInt(), 0);
        // 7999 + 16001 = 24000, which covers the ticks at 8000, 16000 and 24000.
        manual->advance(16001);
        QCOMPARE(timer->property("ticks").toInt(), 3);
        timer->setProperty("running", false);
        manual->advance(20000);
        QCOMPARE(timer->property("ticks").toInt(), 3);
        // The timer goes before the registration of the clock it runs on is cleared.
        timer.reset();
        sl.reset();
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
