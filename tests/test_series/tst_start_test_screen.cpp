// The start-test list and the exam instructions on screen, with the real router, holders and QML
// against the in-process stand-in, on a clock the test moves: the road from a topic to a test, the
// 5-second refresh, the instructions' figures and the duration the test starts with. Screenshots go
// to the build tree (start_test_*.png, exam_instructions.png).
#include "core/clock/manual_clock.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "series_test_support.h"
#include "service_fixture.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace zen;
using zen::series::StartTestBloc;

using zen::test::Asha;
using zen::test::findItem;
using zen::test::hasRow;
using zen::test::page;
using zen::test::shown;
using zen::test::tableWithStandIns;

namespace {

bool withTargets = true;

} // namespace

// Each test calls start() for a fresh server, services, router and QML client, waits with settle()
// for the first screen, and then drives the app by clicks, router calls and clock steps. Results
// are read from three sides: the items on screen, the requests the server counted, and the
// recorded snack bars. The clock is manual but the answers take real time, so checks that depend
// on an answer use the QTRY macros, and checks that nothing happened wait a little first.
class TestStartTestScreen : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Shared with the services under test: advancing it by 5000 makes one refresh tick due without
    // five real seconds passing.
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<QQmlEngine> engine;
    QStringList errorBars;   // every error message the snack bar showed
    QStringList successBars; // and every other one

    // Builds the whole client in dependency order: server and services, stored user, router, then
    // the QML engine. Nothing is open before this, so every test calls it once, after setting
    // withTargets or choosing signedIn.
    void start(bool signedIn = true)
    {
        fx = std::make_unique<zen::test::ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        // The same locator with a clock the test moves.
        clock = std::make_shared<ManualClock>();
        // The locator is emptied and filled again with the test's clock beside the fixture's own
        // prefs and HTTP client, so requests still go to the server in fx.
        sl.reset();
        zen::init(
            PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>("machine-0001"), clock});
        // The user has to be stored before the client opens, because the first screen depends on
        // it: rootScreen with a user, loginScreen without. Requests made with nobody signed in
        // carry user_id 0.
        if (signedIn)
            fx->prefs->setString("CACHED_USER", QString::fromLatin1(Asha));
        // The factory must be in place before resetRouter(), so that the router the client opens
        // on has the test's route table.
        setRouterFactory(
            [] { return std::make_unique<Router>(tableWithStandIns(withTargets), Routes::initialRoute()); });
        resetRouter();
        QVERIFY(openClient(engine));
        QVERIFY(recordSnacks(*engine, errorBars, successBars));
    }

    QString textOf(const QString &parent, const QString &name) const { return textIn(parent, name); }

    using ScreenDriver::click;
    // Declaring this overload would hide the base class's click(item), which it calls itself; the
    // using line above keeps both usable.
    void click(const QString &parent, const QString &name) { click(findIn(parent, name)); }

    // A running total since the fixture was made. Tests save it before a step and compare the
    // difference, so requests from opening the list do not disturb the count.
    int requests(const QString &endpoint) const { return int(fx->requestsTo(endpoint)); }

    // Walks testCard:0, testCard:1 and so on until an index has no item, which gives the titles in
    // row order and an empty list when there are no cards. A gap in the numbering would end the
    // walk early.
    QStringList cardTitles() const
    {
        QStringList out;
        for (int i = 0;; ++i) {
            QQuickItem *card = find(QStringLiteral("testCard:%1").arg(i));
            if (!card)
                return out;
            out << findItem(card, "testCardTitle")->property("text").toString();
        }
    }

    // Opens the list with the ids a topic would hand over and returns once the three practice
    // tests of the seed are drawn. The ids come back as request fields, for example topicId 1111
    // as topic_id.
    void openList()
    {
        router().push(
            "start-test",
            {{"title", "Analogies"}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}, {"topicId", "1111"}});
        settle("startTestScreen");
        QTRY_COMPARE(cardTitles().size(), 3);
    }

    // Searches the whole page stack and not just the current page, so the bloc is found even when
    // the instructions cover the list. Returns null when the list is not on the stack; the pointer
    // should not be used once that page has been popped.
    StartTestBloc *listBloc() const
    {
        for (RoutePage *p : router().pages())
            if (p->name() == QLatin1String("start-test"))
                return qobject_cast<StartTestBloc *>(p->bloc());
        return nullptr;
    }

    // A failed image counts as finished too, so a picture that can't be loaded does not hold up
    // the test. Positions without a card are passed over, which lets the same loop serve the live
    // tab with its single card.
    void waitForImages()
    {
        for (int i = 0; i < 3; ++i)
            if (QQuickItem *img = findIn(QStringLiteral("testCard:%1").arg(i), "testCardImage"))
                QTRY_VERIFY_WITH_TIMEOUT(img->property("loaded").toBool() || img->property("failed").toBool(), 5000);
    }

    // Pending events are handled first so the picture has the latest state. A file that can't be
    // written is reported as a failure.
    void screenshot(const char *name)
    {
        QCoreApplication::processEvents();
        QVERIFY(window->grabWindow().save(zen::test::binaryDir() + QStringLiteral("/") + QString::fromLatin1(name)));
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row on the same object, so
    // whatever an earlier run left in the shared members is cleared here.
    void init()
    {
        withTargets = true;
        errorBars.clear();
        successBars.clear();
    }
    // The client closes before the fixture goes, so no page outlives the server and the services
    // it talks to.
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    void roadFromTopicToTest()
    {
        start();
        settle("rootScreen");
        openList();
        QCOMPARE(find("appBarTitle")->property("text").toString(), QString("Analogies"));

        // The request: six fields in order.
        const auto first = fx->lastRequest("gettestbytopic");
        const QList<QPair<QString, QString>> fields{{"exam_type", "regular"}, {"topic_id", "1111"},
                                                    {"group_id", "11"},       {"unit_id", "111"},
                                                    {"series_id", "101"},     {"user_id", "1001"}};
        // Comparing lists of pairs checks the order and also that no further field is sent.
        // user_id is not part of the route query; it comes from the stored user.
        QCOMPARE(first.form, fields);

        // The cards: attempt lines, dates, "Start Exam" only while attempts are left.
        QCOMPARE(cardTitles(), QStringList({"Reasoning Practice Set 1", "Reasoning Practice Set 2",
                                            "Reasoning Marathon (1,000 questions)"}));
        // The three figures belong together: 3 allowed less 1 used leaves 2. The second card has 0
        // left, which is why its start button must be hidden while its results stay reachable.
        QCOMPARE(textOf("testCard:0", "testCardAttempts"), QString("No. of Attempts: 3"));
        QCOMPARE(textOf("testCard:0", "testCardUsed"), QString("Used Attempts: 1"));
        QCOMPARE(textOf("testCard:0", "testCardRemaining"), QString("Remaining Attempts: 2"));
        QCOMPARE(textOf("testCard:0", "testCardStart"), QString("Start Date: 05-March-2024 | 02:05 PM"));
        QCOMPARE(textOf("testCard:0", "testCardLast"), QString("Last Date: 31-December-2026 | 11:59 PM"));
        QVERIFY(shown(findIn("testCard:0", "startExamButton")));
        QCOMPARE(textOf("testCard:1", "testCardRemaining"), QString("Remaining Attempts: 0"));
        QVERIFY(!shown(findIn("testCard:1", "startExamButton")));
        QVERIFY(shown(findIn("testCard:1", "resultsButton")));
        QVERIFY(!shown(findIn("testCard:2", "resultsButton"))); // no attempt yet
        waitForImages();
        screenshot("start_test_practice.png");

        // Results: the last attempt first; a second card's results close the first's.
        click("testCard:1", "resultsButton");
        QTRY_VERIFY(shown(findIn("testCard:1", "testCardResults")));
        QCOMPARE(textOf("testCard:1", "resultGiven"), QString("2nd Exam given date: 09 Mar 2024"));
        QVERIFY(textOf("testCard:1", "resultScore").startsWith("Your Score in attempt 2nd: "));
        screenshot("start_test_open_card.png");
        click("testCard:0", "resultsButton");
        QTRY_VERIFY(shown(findIn("testCard:0", "testCardResults")));
        // Opening the first card has closed the second, so at most one card is open at a time.
        QVERIFY(!shown(findIn("testCard:1", "testCardResults")));

        // "View Report" opens the result analysis of that attempt.
        click("testCard:0", "viewReportButton");
        settle("resultAnalysisPage");
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("start_exam"));
        QCOMPARE(router().currentPage()->value("exam_id"), std::optional<QString>("9001"));
        QCOMPARE(router().currentPage()->value("result_id"), std::optional<QString>("5001"));
        router().pop();
        settle("startTestScreen");

        // "Live Test" asks for the live tests.
        click(find("liveTestTab"));
        QTRY_COMPARE(cardTitles(), QStringList({"Live Reasoning Challenge"}));
        QCOMPARE(fx->lastRequest("gettestbytopic").value("exam_type"), QString("live"));
        waitForImages();
        screenshot("start_test_live.png");
        // The steps below use the first practice card, so the practice list has to be back before
        // going on.
        click(find("practiceTestTab"));
        QTRY_COMPARE(cardTitles().size(), 3);

        // "Start Exam" opens the instructions; theirs replaces them with the test.
        const int listRequests = requests("gettestbytopic");
        click("testCard:0", "startExamButton");
        settle("examInstructionScreen");
        QTRY_VERIFY(shown(find("examInstructionContent")));
        const QList<QPair<QString, QString>> figures{
            {"type", "series"}, {"quiz_id", "9001"}, {"user_id", "1001"}, {"series_id", "101"}};
        QCOMPARE(fx->lastRequest("startexam").form, figures);
        QCOMPARE(find("timingFigureValue")->property("text").toString(), QString("90"));
        QCOMPARE(find("questionsFigureValue")->property("text").toString(), QString("8"));
        screenshot("exam_instructions.png");
        click(find("startOnlineTestButton"));
        settle("onlineTestScreen");
        QCOMPARE(router().currentPage()->value("examId"), std::optional<QString>("9001"));
        // The same 90 that was shown as the timing figure is handed to the test as its duration.
        QCOMPARE(router().currentPage()->value("duration"), std::optional<QString>("90"));
        QStringList stack;
        for (RoutePage *p : router().pages())
            stack << p->name();
        // The instructions are gone from the stack, so going back from the test leads to the list
        // and not to them.
        QCOMPARE(stack, QStringList({"/root", "start-test", "online-test"}));
        // The list asked again once the instructions had gone, and the test read its attempts as
        // its questions arrived.
        QTRY_COMPARE(requests("gettestbytopic"), listRequests + 2);
        QVERIFY(errorBars.isEmpty());
    }

    // Until their rows exist, the test and the result analysis are the router's error page.
    void missingTargetsShowTheErrorPage()
    {
        // Must come before start(), since the flag takes effect when the router is built.
        withTargets = false;
        start();
        if (hasRow(routeTable(), "online-test") && hasRow(routeTable(), "result-analysis"))
            QSKIP("both screens have their rows now");
        settle("rootScreen");
        openList();
        click("testCard:1", "resultsButton");
        QTRY_VERIFY(shown(findIn("testCard:1", "viewReportButton")));
        // The capture starts just before the click so that it is listening when the failed route
        // is logged.
        zentest::LogCapture logs;
        click("testCard:1", "viewReportButton");
        QTRY_VERIFY(router().currentPage()->isError());
        QTRY_VERIFY(shown(find("routeErrorTitle")));
        QCOMPARE(find("routeErrorTitle")->property("text").toString(), QString("This page can't be opened"));
        QVERIFY(logs.contains("result-analysis"));
    }

    void refresh()
    {
        start();
        settle("rootScreen");
        openList();
        StartTestBloc *bloc = listBloc();
        QVERIFY(bloc);

        // One request a tick.
        int n = requests("gettestbytopic");
        // Each pass expects exactly one more request, n + 1 to n + 3. Waiting for the answer
        // before the next advance matters, because a tick that falls into a running request sends
        // nothing.
        for (int i = 1; i <= 3; ++i) {
            clock->advance(5000);
            QTRY_COMPARE(requests("gettestbytopic"), n + i);
            QTRY_VERIFY(!bloc->isFetching());
        }

        // None while a delayed one is in flight.
        fx->server->setOverride("gettestbytopic", {200, std::nullopt, 1200, 1});
        n = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 1);
        QVERIFY(bloc->isFetching());
        // Both ticks fall within the 1200 ms delay and are skipped, not queued: the count stays at
        // n + 1 and becomes n + 2 only with the tick after the answer.
        clock->advance(5000);
        clock->advance(5000);
        // The absence of a request can't be polled for, so the test gives one 100 ms to show up,
        // well short of the delayed answer.
        QTest::qWait(100);
        QCOMPARE(requests("gettestbytopic"), n + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!bloc->isFetching(), 3000);
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 2);
        QTRY_VERIFY(!bloc->isFetching());

        // A tab switch during a delayed refresh keeps the new tab's list.
        fx->server->setOverride("gettestbytopic", {200, std::nullopt, 1200, 1});
        clock->advance(5000);
        // The practice request must be on its way before the tab changes; otherwise no late answer
        // would be left to threaten the live list.
        QTRY_VERIFY(bloc->isFetching());
        click(find("liveTestTab"));
        QTRY_COMPARE(cardTitles(), QStringList({"Live Reasoning Challenge"}));
        // 1500 ms outlasts the 1200 ms delay, so the practice answer has come in by the time the
        // titles are compared again.
        QTest::qWait(1500); // the practice answer arrives late and is dropped
        QCOMPARE(cardTitles(), QStringList({"Live Reasoning Challenge"}));
        click(find("practiceTestTab"));
        QTRY_COMPARE(cardTitles().size(), 3);

        // Covered by the instructions it keeps asking, without messages.
        click("testCard:0", "startExamButton");
        settle("examInstructionScreen");
        fx->server->setOverride("gettestbytopic", {500, std::nullopt, 0});
        n = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 1);
        // The bloc takes the failure into its state even while covered; only the message is held
        // back. The second tick then shows that a failure does not stop the refresh.
        QTRY_COMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestError);
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 2);
        QTest::qWait(100);
        QVERIFY2(errorBars.isEmpty(), qPrintable(errorBars.join(", ")));
        // Back on the list the failure shows, and the list is empty.
        router().pop();
        settle("startTestScreen");
        // Two refreshes failed while the list was covered, yet coming back shows a single message.
        QTRY_COMPARE(errorBars, QStringList({"Server Failure"}));
        QCOMPARE(cardTitles(), QStringList());

        // The next tick after a failure shows the loading layer while it waits.
        fx->server->setOverride("gettestbytopic", {200, std::nullopt, 800, 1});
        // Unlike a refresh over a loaded list, this one has no cards to keep on screen. The 800 ms
        // delay keeps the layer up long enough to be seen.
        clock->advance(5000);
        QTRY_VERIFY(shown(find("startTestLoading")));
        QTRY_COMPARE_WITH_TIMEOUT(cardTitles().size(), 3, 3000);
        QVERIFY(!shown(find("startTestLoading")));

        // After the page goes: no request, no message.
        router().pop();
        settle("rootScreen");
        // The item has to be gone before counting, so that a request made while leaving is not
        // mistaken for one made afterwards. The bloc pointer is not used from here on.
        QTRY_VERIFY(!find("startTestScreen"));
        n = requests("gettestbytopic");
        // Twelve refresh periods at once, so a timer that had outlived the page would show itself.
        clock->advance(60000);
        QTest::qWait(100);
        QCOMPARE(requests("gettestbytopic"), n);
        QCOMPARE(errorBars, QStringList({"Server Failure"}));
    }

    // A lasting refresh fault that the repository does not turn into a failure (an answer that can't
    // be read): the list stays without the loading layer and the error is told once, not at every
    // tick, also after the list was covered; a new fault after an answer is told again.
    void lastingRefreshFault_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The two rows break at different depths: the first body is not JSON at all, the second is
        // valid JSON whose id is a number of the wrong type. Both must end in the same behaviour.
        QTest::newRow("not JSON") << QByteArray("<html>gateway</html>");
        QTest::newRow("mistyped field") << QByteArray(R"({"Success":true,"data":[{"id":5}]})");
    }
    void lastingRefreshFault()
    {
        QFETCH(QByteArray, body);
        start();
        settle("rootScreen");
        openList();
        StartTestBloc *bloc = listBloc();
        QVERIFY(bloc);
        const QStringList titles = cardTitles();
        QCOMPARE(titles.size(), 3);
        // Counts every state the bloc emits from here on. It must stay at 0, because such a fault
        // is kept apart in refreshFault() and leaves the loaded state alone.
        QSignalSpy states(bloc, &BlocBase::stateEmitted);

        fx->server->setOverride("gettestbytopic", {200, body, 0});
        int n = requests("gettestbytopic");
        for (int i = 1; i <= 4; ++i) {
            clock->advance(5000);
            QTRY_COMPARE(requests("gettestbytopic"), n + i);
            QTRY_VERIFY(!bloc->isFetching());
            QVERIFY(!shown(find("startTestLoading")));
            QCOMPARE(cardTitles(), titles);
        }
        // Four failed refreshes have run by now, and one message is all they may produce.
        QCOMPARE(errorBars, QStringList({"Unexpected error"}));
        QCOMPARE(bloc->stateKind(), StartTestBloc::Kind::StartTestLoaded);
        QCOMPARE(states.size(), 0);

        // Covered and back while the fault lasts: still told once.
        click("testCard:0", "startExamButton");
        settle("examInstructionScreen");
        router().pop();
        settle("startTestScreen");
        // Coming back to the list can start a request of its own. It has to finish before n is
        // taken, or it would be counted as the tick's, or make the tick skip.
        QTRY_VERIFY(!bloc->isFetching());
        QTest::qWait(100);
        n = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 1);
        QTRY_VERIFY(!bloc->isFetching());
        QTest::qWait(100);
        QCOMPARE(errorBars, QStringList({"Unexpected error"}));
        QCOMPARE(cardTitles(), titles);

        // An answer ends the fault; the next one is told again.
        fx->server->clearOverrides();
        // The tick before brought the count to n + 1, so this good answer is n + 2. Clearing the
        // fault is what allows the next one to be told.
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 2);
        QTRY_VERIFY(bloc->refreshFault().isEmpty());
        fx->server->setOverride("gettestbytopic", {200, body, 0});
        clock->advance(5000);
        QTRY_COMPARE(errorBars, QStringList({"Unexpected error", "Unexpected error"}));
        QVERIFY(!shown(find("startTestLoading")));
        QCOMPARE(cardTitles(), titles);
    }

    // A refresh keeps the scroll position and the open card.
    void refreshInPlace()
    {
        start();
        settle("rootScreen");
        openList();
        click("testCard:1", "resultsButton");
        QTRY_VERIFY(shown(findIn("testCard:1", "testCardResults")));
        QQuickItem *list = find("startTestList");
        // The furthest the list can scroll. It must be above 0, or the position check at the end
        // would prove nothing.
        const qreal max = list->property("contentHeight").toReal() - list->height();
        QVERIFY(max > 0);
        // Halfway down, on a whole pixel, so that a jump to either end after the refresh would be
        // noticed.
        list->setProperty("contentY", std::floor(max / 2));
        QCoreApplication::processEvents();
        const qreal scrolled = list->property("contentY").toReal();
        QVERIFY(scrolled > 0);
        // Kept only to compare identity later: an equal pointer means the same item was updated,
        // not replaced by a new one with the same name.
        QQuickItem *cardBefore = find("testCard:1");
        // Another student's attempt lands on the seed behind the list's back: the row changes.
        Json &attempts = fx->server->state()["test_series"]["attempts"];
        // A copy is changed and appended, so the original attempt stays as it was. With the new id
        // it counts as a further attempt, and the second card goes from 2 used to 3.
        Json extra = attempts[1];
        extra["id"] = 5999;
        attempts.push_back(extra);
        const int n = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 1);
        QTRY_COMPARE(textOf("testCard:1", "testCardUsed"), QString("Used Attempts: 3"));
        QCOMPARE(find("testCard:1"), cardBefore); // redrawn in place, not made anew
        QVERIFY(shown(findIn("testCard:1", "testCardResults")));
        QCOMPARE(list->property("contentY").toReal(), scrolled);
    }

    // A test's first result arrives with a refresh while the list is open: the card gains "View
    // Result" at the right and "Start Exam" moves to the left at its own width. The mouse at each
    // button's drawn centre presses that button and nothing else.
    void firstResultWhileOpen()
    {
        start();
        settle("rootScreen");
        openList();
        // Both pointers are taken before the refresh and used after it, which relies on the card
        // being updated in place.
        QQuickItem *startButton = findIn("testCard:2", "startExamButton");
        QQuickItem *resultsButton = findIn("testCard:2", "resultsButton");
        QVERIFY(startButton && resultsButton);
        QVERIFY(shown(startButton));
        QVERIFY(!shown(resultsButton));
        // The width while the button stands alone, equal to its implicit width, so it is not
        // stretched even then. It is the measure for the check after the second button appears.
        const qreal ownWidth = startButton->width();
        QCOMPARE(ownWidth, startButton->implicitWidth());

        Json &attempts = fx->server->state()["test_series"]["attempts"];
        // An existing attempt is copied for its complete set of fields, then given its own id and
        // pointed at quiz 9003, the third card, which had no attempt until now.
        Json first = attempts[0];
        first["id"] = 5997;
        first["quiz_id"] = "9003";
        first["quizarray"] = R"({"data":[]})";
        attempts.push_back(first);
        const int n = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_COMPARE(requests("gettestbytopic"), n + 1);
        QTRY_VERIFY(shown(resultsButton));
        // Layouts place their items in the polish step, so positions read before it could still be
        // those of the single button.
        QVERIFY(QQuickTest::qWaitForPolish(window));

        QQuickItem *row = startButton->parentItem();
        QVERIFY(shown(startButton));
        QCOMPARE(startButton->width(), ownWidth);
        QCOMPARE(startButton->x(), 0.0);
        // The results button ends exactly at the row's right edge while the start button begins at
        // 0; the next check makes sure a gap remains between them.
        QCOMPARE(resultsButton->x() + resultsButton->width(), row->width());
        QVERIFY2(startButton->x() + startButton->width() < resultsButton->x(),
                 qPrintable(QStringLiteral("%1 + %2 over %3")
                                .arg(startButton->x())
                                .arg(startButton->width())
                                .arg(resultsButton->x())));

        click(resultsButton);
        QTRY_VERIFY(shown(findIn("testCard:2", "testCardResults")));
        // The stack is unchanged, so the click reached the results button alone and did not also
        // open the instructions.
        QCOMPARE(pageNames(), QStringList({"/root", "start-test"}));
        click(startButton);
        settle("examInstructionScreen");
        QCOMPARE(pageNames(), QStringList({"/root", "start-test", "exam-instruction"}));
        QCOMPARE(router().currentPage()->value("quizId"), std::optional<QString>("9003"));
    }

    // Each row gives the conditions first, then the ids expected in the request, the expected text
    // and the duration passed on. The values must follow the order of the columns.
    void instructions_data()
    {
        QTest::addColumn<bool>("withQuizId");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: the endpoint's own
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("quizId"); // sent as quiz_id and as examId
        QTest::addColumn<QString>("userId");
        // Its form also picks the branch in instructions(): empty expects the loading layer, a
        // leading digit the timing figure, and other text the error message.
        QTest::addColumn<QString>("shown"); // the timing figure, or the message; "" while loading
        QTest::addColumn<QString>("duration");
        QTest::newRow("90") << true << true << 200 << QByteArray() << 0 << "9001"
                            << "1001"
                            << "90"
                            << "90";
        QTest::newRow("tapped while loading") << true << true << 200 << QByteArray() << 2000 << "9001"
                                              << "1001"
                                              << ""
                                              << "1";
        QTest::newRow("after a failure") << true << true << 500 << QByteArray() << 0 << "9001"
                                         << "1001"
                                         << "Server Failure"
                                         << "1";
        // Differs from the row "0" in one point: both show 0, but without data the test starts
        // with duration 1, while a duration that was sent as "0" is passed on unchanged.
        QTest::newRow("no data") << true << true << 200 << QByteArray(R"({"Success":true})") << 0 << "9001"
                                 << "1001"
                                 << "0"
                                 << "1";
        QTest::newRow("0") << true << true << 200 << QByteArray(R"({"data":{"deauration":"0"},"Success":true})") << 0
                           << "9001"
                           << "1001"
                           << "0"
                           << "0";
        // The request still goes out, with quiz_id 0, and the same 0 becomes the test's examId.
        QTest::newRow("no quizId") << false << true << 200 << QByteArray() << 0 << "0"
                                   << "1001"
                                   << "This test is not available."
                                   << "1";
        QTest::newRow("nobody signed in") << true << false << 200 << QByteArray() << 0 << "9001"
                                          << "0"
                                          << "90"
                                          << "90";
        // The duration is expected as a string. The number 90 is not converted, so the answer
        // counts as unreadable and the duration stays at 1.
        QTest::newRow("numeric deauration")
            << true << true << 200 << QByteArray(R"({"data":{"deauration":90},"Success":true})") << 0 << "9001"
            << "1001"
            << "Unexpected error"
            << "1";
    }
    void instructions()
    {
        QFETCH(bool, withQuizId);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(QString, quizId);
        QFETCH(QString, userId);
        // This local hides the function of the same name, which is why the checks below call
        // ::shown.
        QFETCH(QString, shown);
        QFETCH(QString, duration);
        start(signedIn);
        settle(signedIn ? "rootScreen" : "loginScreen");
        // Rows that want the endpoint's normal answer set no override. An empty body turns into
        // nullopt, which leaves the endpoint's own body in place while status or delay change.
        if (status != 200 || !body.isEmpty() || delayMs)
            fx->server->setOverride("startexam",
                                    {status, body.isEmpty() ? std::nullopt : std::optional(body), delayMs});
        QueryValues query{{"seriesId", "101"}};
        if (withQuizId)
            query.prepend({"quizId", "9001"});
        // Pushed straight onto the first screen without passing through the list, so the page has
        // to work from the query alone.
        router().push("exam-instruction", query);
        settle("examInstructionScreen");
        QTRY_COMPARE(requests("startexam"), 1);
        const auto req = fx->lastRequest("startexam");
        QCOMPARE(req.value("quiz_id"), quizId);
        QCOMPARE(req.value("user_id"), userId);
        if (shown.isEmpty()) {
            // Holds because this row delays its answer by 2000 ms; the start button below is then
            // tapped before the figures are there.
            QVERIFY(::shown(find("examInstructionLoading")));
        } else if (shown.at(0).isDigit()) {
            QTRY_VERIFY(::shown(find("examInstructionContent")));
            QCOMPARE(find("timingFigureValue")->property("text").toString(), shown);
        } else {
            QTRY_VERIFY(::shown(find("examInstructionError")));
            QCOMPARE(find("examInstructionError")->property("text").toString(), shown);
        }
        // Required in every row, so the test can be started while loading and after an error as
        // well.
        QVERIFY(::shown(find("startOnlineTestButton")));
        QVERIFY(find("declarationCheck")->property("checked").toBool());
        click(find("declarationCheck"));
        QVERIFY(find("declarationCheck")->property("checked").toBool()); // a tap changes nothing
        click(find("startOnlineTestButton"));
        settle("onlineTestScreen");
        QCOMPARE(router().currentPage()->value("examId"), std::optional<QString>(quizId));
        QCOMPARE(router().currentPage()->value("duration"), std::optional<QString>(duration));
        QCOMPARE(requests("startexam"), 1); // the one request, no retry
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included here, after
// the class.
QTEST_MAIN(TestStartTestScreen)
#include "tst_start_test_screen.moc"
