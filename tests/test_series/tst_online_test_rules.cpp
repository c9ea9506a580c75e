// The rules of the online-test screen that need no window: the limit read from the route's
// duration, the countdown on a clock the test moves, the marks cards, the palette's colours and
// where a palette tap may go.
#include "core/clock/manual_clock.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/online_test_series/presentation/rules/online_test_rules.h"
#include "features/online_test_series/presentation/widgets/online_test/exam_countdown.h"

#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::series;
using P = OnlineTestBloc::Progress;
using S = OnlineTestBloc::Status;

// Qt Test runs each private slot here, and a slot with a `_data` twin runs once per row, reading
// the row's columns through QFETCH by the same names. The countdown cases share one ManualClock
// with the ExamCountdown they build, so the test decides when time passes by calling advance().
// The remaining cases compare the results of static or free functions directly. Each slot creates
// its own objects, so no case depends on another having run.
class TestOnlineTestRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The duration is in minutes and may be fractional: "45.5" gives 45.5 * 60 = 2730 seconds,
    // shown as 45:30. Missing or unreadable text counts as 0.
    void limit_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("start");
        QTest::newRow("45") << "45" << qint64(2700) << "45:00";
        QTest::newRow("45.5") << "45.5" << qint64(2730) << "45:30";
        QTest::newRow("60") << "60" << qint64(3600) << "60:00";
        // Minutes never roll over into hours, so two hours read 120:00.
        QTest::newRow("120") << "120" << qint64(7200) << "120:00";
        QTest::newRow("spaces") << " 5 " << qint64(300) << "05:00";
        QTest::newRow("0") << "0" << qint64(0) << "00:00";
        QTest::newRow("missing") << "" << qint64(0) << "00:00";
        QTest::newRow("abc") << "abc" << qint64(0) << "00:00";
        // limitSeconds() keeps the sign; it is the displayed text that stops at zero.
        QTest::newRow("-5") << "-5" << qint64(-300) << "00:00";
    }
    void limit()
    {
        QFETCH(QString, duration);
        QFETCH(qint64, seconds);
        QFETCH(QString, start);
        QCOMPARE(ExamCountdown::limitSeconds(duration), seconds);
        auto clock = std::make_shared<ManualClock>(1000);
        ExamCountdown countdown(clock);
        countdown.setDuration(duration);
        QCOMPARE(countdown.text(), start);
        // The spy has to be attached before start(), because a limit of zero or less emits
        // timedOut inside that call.
        QSignalSpy timedOut(&countdown, &ExamCountdown::timedOut);
        countdown.start();
        QCOMPARE(countdown.text(), start);
        // No time at all: expired as it starts.
        QCOMPARE(timedOut.size(), seconds <= 0 ? 1 : 0);
        QCOMPARE(countdown.expired(), seconds <= 0);
    }

    void countsDownOnTheClock()
    {
        auto clock = std::make_shared<ManualClock>(5000);
        ExamCountdown countdown(clock);
        countdown.setDuration("60");
        QSignalSpy shown(&countdown, &ExamCountdown::textChanged);
        QSignalSpy timedOut(&countdown, &ExamCountdown::timedOut);
        countdown.start();
        QCOMPARE(countdown.text(), QString("60:00"));
        // Read from the clock when asked, between ticks too.
        clock->advance(1);
        // 3,599,999 ms remain, and the unfinished second is rounded down.
        QCOMPARE(countdown.text(), QString("59:59"));
        // Drops whatever was signalled so far, so the count below belongs to the next step alone.
        shown.clear();
        // The title hears of a new second within a tick.
        clock->advance(249);
        QCOMPARE(shown.size(), 1);
        clock->advance(60 * 1000);
        // 60,250 ms have passed, leaving 3,539,750 ms, which rounds down to 58:59.
        QCOMPARE(countdown.text(), QString("58:59"));
        QCOMPARE(timedOut.size(), 0);
        // The expiry falls on the deadline itself, once.
        clock->advance(3600 * 1000 - 60 * 1000 - 250 - 1);
        QCOMPARE(timedOut.size(), 0);
        // 00:00 on display is not yet expiry: the last millisecond still reads as zero seconds.
        QCOMPARE(countdown.text(), QString("00:00"));
        clock->advance(1);
        QCOMPARE(timedOut.size(), 1);
        QVERIFY(countdown.expired());
        // Well past the deadline, the signal must not repeat and the text must not go below zero.
        clock->advance(10 * 60 * 1000);
        QCOMPARE(timedOut.size(), 1);
        QCOMPARE(countdown.text(), QString("00:00"));
        // Nothing is left ticking.
        QCOMPARE(clock->armedCount(), 0);
    }

    // A second start() that restarted the minute would show 01:00 here, and a deadline moved by
    // the new duration would show 09:30.
    void startsOnce()
    {
        auto clock = std::make_shared<ManualClock>();
        ExamCountdown countdown(clock);
        countdown.setDuration("1");
        countdown.start();
        clock->advance(30 * 1000);
        countdown.start();
        QCOMPARE(countdown.text(), QString("00:30"));
        // A later duration does not move the deadline.
        countdown.setDuration("10");
        QCOMPARE(countdown.text(), QString("00:30"));
    }

    void format_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "00:00";
        QTest::newRow("59") << qint64(59) << "00:59";
        QTest::newRow("61") << qint64(61) << "01:01";
        QTest::newRow("7200") << qint64(7200) << "120:00";
        QTest::newRow("negative") << qint64(-3) << "00:00";
    }
    void format()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ExamCountdown::format(seconds), text);
    }

    // The mark is read as a number and written in its shortest form, so "2.00" becomes "2";
    // anything that is not a number becomes "0".
    void marks_data()
    {
        QTest::addColumn<QVariant>("questionMark");
        QTest::addColumn<QString>("positive");
        QTest::newRow("4") << QVariant("4") << "4";
        QTest::newRow("2.00") << QVariant("2.00") << "2";
        QTest::newRow("2.5") << QVariant("2.5") << "2.5";
        QTest::newRow("0.25") << QVariant("0.25") << "0.25";
        QTest::newRow("abc") << QVariant("abc") << "0";
        QTest::newRow("absent") << QVariant() << "0";
        QTest::newRow("empty") << QVariant("") << "0";
    }
    void marks()
    {
        QFETCH(QVariant, questionMark);
        QFETCH(QString, positive);
        QCOMPARE(online_test_rules::positiveMarks(questionMark), positive);
    }

    // Unlike positive marks, the text is passed through untouched: "0.50" keeps its last zero. An
    // absent value still gives "0".
    void negativeMarksAsGiven()
    {
        QCOMPARE(online_test_rules::negativeMarks(QVariant("0.25")), QString("0.25"));
        QCOMPARE(online_test_rules::negativeMarks(QVariant("0.50")), QString("0.50"));
        QCOMPARE(online_test_rules::negativeMarks(QVariant()), QString("0"));
    }

    // #111111 and #222222 are the two colours that the caller supplies, chosen distinct so that a
    // swapped argument shows up. The other three are fixed by the rule itself.
    void colours_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("not visited") << int(P::ProgressNotVisited) << QColor("#111111");
        QTest::newRow("not answered") << int(P::ProgressNotAnswered) << QColor("#222222");
        QTest::newRow("answered") << int(P::ProgressAnswered) << QColor("#1BB75D");
        QTest::newRow("marked, not answered") << int(P::ProgressMarkedNotAnswered) << QColor("#FFA2E5");
        QTest::newRow("marked, answered") << int(P::ProgressMarkedAnswered) << QColor("#FFFF00");
        // A value outside the enum falls back to the not-visited colour.
        QTest::newRow("none") << -1 << QColor("#111111");
    }
    void colours()
    {
        QFETCH(int, progress);
        QFETCH(QColor, colour);
        QCOMPARE(online_test_rules::progressColor(progress, QColor("#111111"), QColor("#222222")), colour);
    }

    // The student is on question 6 (index 5).
    void paletteJumps_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("jumps");
        // An unvisited question can be reached only backwards: index 2 is below 5, while 8 and 5
        // itself are refused.
        QTest::newRow("not visited 3") << int(S::NotVisited) << 2 << true;
        QTest::newRow("not visited 9") << int(S::NotVisited) << 8 << false;
        QTest::newRow("not visited 6 (shown)") << int(S::NotVisited) << 5 << false;
        // Once visited, a question can be reached ahead of the current one too, answered or not.
        QTest::newRow("answered 9") << int(S::Answered) << 8 << true;
        QTest::newRow("not answered 9") << int(S::NotAnswered) << 8 << true;
        // Uses index 2, which a not-visited question would pass, so the refusal comes from the
        // status alone.
        QTest::newRow("no status") << -1 << 2 << false;
    }
    void paletteJumps()
    {
        QFETCH(int, status);
        QFETCH(int, index);
        QFETCH(bool, jumps);
        QCOMPARE(online_test_rules::paletteJumps(status, index, 5), jumps);
    }
};

// Runs on a QCoreApplication, with no display needed; QColor works without a GUI application, but
// a case that opens a window would not.
QTEST_GUILESS_MAIN(TestOnlineTestRules)
#include "tst_online_test_rules.moc"
