// The timed test on screen, with the real router, holder and QML against the in-process stand-in,
// on a clock the test moves: answering in both languages, the palette, the report, the finish, the
// time-out with and without dialogs open, a load that fails, a finish that got no verdict and is
// pressed again, and closing the window during the test. Screenshots go to the build tree
// (online_test_*.png).
#include "assets.h"
#include "core/clock/manual_clock.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "series_test_support.h"
#include "service_fixture.h"
#include "support/contrast.h"
#include "support/test_paths.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

using namespace zen;
using zen::series::OnlineTestBloc;

using zen::test::Asha;
using zen::test::findItem;
using zen::test::hasRow;
using zen::test::page;
using zen::test::shown;
using zen::test::tableWithStandIns;

namespace {

// An "exampage" reply of one subject with `count` plain questions (ids 701 on).
QByteArray generatedExam(int count)
{
    QJsonArray questions;
    for (int i = 0; i < count; ++i)
        questions.append(QJsonObject{{"id", QString::number(701 + i)},
                                     {"questiontype", ""},
                                     {"question", QStringLiteral("<p>Question %1</p>").arg(i + 1)},
                                     {"answer1", "one"},
                                     {"answer2", "two"},
                                     {"answer1_hindi", "एक"},
                                     {"answer2_hindi", "दो"},
                                     {"question_mark", "1"},
                                     {"negative_mark", "0"}});
    return QJsonDocument(
               QJsonObject{
                   {"Success", true}, {"Message", "ok"}, {"subjects", QJsonArray{"General"}}, {"General", questions}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class TestOnlineTestScreen : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<QQmlEngine> engine;
    QStringList errorBars;
    QStringList successBars;

    void start()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        clock = std::make_shared<ManualClock>();
        sl.reset();
        zen::init(
            PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>("machine-0001"), clock});
        fx->prefs->setString("CACHED_USER", QString::fromLatin1(Asha));
        setRouterFactory([] { return std::make_unique<Router>(tableWithStandIns(), Routes::initialRoute()); });
        resetRouter();
        // The keyboard's back reaches only the active window.
        QVERIFY(openClient(engine, {.activate = true}));
        QVERIFY(recordSnacks(*engine, errorBars, successBars));
        settle("rootScreen");
    }

    using ScreenDriver::click;
    void click(const QString &name) { click(find(name)); }

    int requests(const QString &endpoint) const { return int(fx->requestsTo(endpoint)); }

    OnlineTestBloc *bloc() const
    {
        RoutePage *p = router().currentPage();
        return p && p->name() == QLatin1String("online-test") ? qobject_cast<OnlineTestBloc *>(p->bloc()) : nullptr;
    }

    // The list of topic "1112" (the two-subject test "9004") under the test.
    void openList()
    {
        router().push("start-test", {{"title", "Number Analogy"},
                                     {"seriesId", "101"},
                                     {"groupId", "11"},
                                     {"unitId", "111"},
                                     {"topicId", "1112"}});
        settle("startTestScreen");
        QTRY_VERIFY(find("testCard:0"));
    }

    // The test pushed straight over the list, with a duration of the test's choice.
    void openTest(const QString &examId, const QString &duration, bool waitForQuestions = true)
    {
        router().push("online-test", {{"examId", examId}, {"duration", duration}});
        settle("onlineTestScreen");
        if (waitForQuestions) {
            QTRY_VERIFY_WITH_TIMEOUT(bloc() && bloc()->examLoaded(), 5000);
            QTRY_VERIFY(shown(find("questionPage:0")));
        }
    }

    // The student's road: "Start Exam" on the first card, then the instructions' own.
    void openTestFromTheList()
    {
        click(findItem(find("testCard:0"), "startExamButton"));
        settle("examInstructionScreen");
        QTRY_VERIFY(shown(find("examInstructionContent")));
        click("startOnlineTestButton");
        settle("onlineTestScreen");
        QTRY_VERIFY_WITH_TIMEOUT(bloc() && bloc()->examLoaded(), 5000);
    }

    // Into the build tree, and into $ZEN_SHOTS_DIR as well when it is set.
    void screenshot(const char *name)
    {
        QCoreApplication::processEvents();
        QTest::qWait(50);
        const QImage drawn = window->grabWindow();
        QVERIFY(drawn.save(zen::test::binaryDir() + QStringLiteral("/") + QString::fromLatin1(name)));
        if (const QString shots = qEnvironmentVariable("ZEN_SHOTS_DIR"); !shots.isEmpty())
            QVERIFY(drawn.save(shots + QStringLiteral("/") + QString::fromLatin1(name)));
    }

    bool dialogOpen(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item && shown(item);
    }
    QObject *popup(const char *name) const { return popupIn("onlineTestScreen", QString::fromLatin1(name)); }
    bool popupOpen(const char *name) const { return popupOpened(popup(name)); }
    bool popupVisible(const char *name) const { return popupShowing(popup(name)); }
    // The requests of the attempt (the list underneath keeps refreshing on its own).
    int attemptRequests() const
    {
        return requests("startexam") + requests("exampage") + requests("validateexam") + requests("reportquestion");
    }

    // The attempts of test 9004 that the stand-in has stored for the student, and the id of the last.
    QList<qint64> storedAttempts() const
    {
        QList<qint64> ids;
        for (const auto &a : fx->server->state()["test_series"]["attempts"])
            if (a.value("user_id", std::string()) == "1001" && a.value("quiz_id", std::string()) == "9004")
                ids << a.value("id", qint64(0));
        return ids;
    }
    // The API endpoints of the requests recorded from `from` on (files left out).
    QStringList endpointsSince(qsizetype from) const
    {
        QStringList out;
        const auto all = fx->server->requests();
        for (qsizetype i = from; i < all.size(); ++i)
            if (!all[i].endpoint.isEmpty())
                out << all[i].endpoint;
        return out;
    }

    QStringList stack() const
    {
        QStringList names;
        for (RoutePage *p : router().pages())
            names << p->name();
        return names;
    }

    // Back on the list after the time-out: it is alive (its refresh asks again) and starts nothing
    // of its own, neither the instructions nor the test, and the attempts read as before.
    void backOnTheListWithoutANewAttempt(int attemptsBefore, const QString &usedBefore)
    {
        settle("startTestScreen");
        QCOMPARE(stack(), QStringList({"/root", "start-test"}));
        const int listRequests = requests("gettestbytopic");
        clock->advance(5000);
        QTRY_VERIFY_WITH_TIMEOUT(requests("gettestbytopic") > listRequests, 5000);
        QTest::qWait(200);
        QCOMPARE(attemptRequests(), attemptsBefore);
        QCOMPARE(router().currentPage()->name(), QString("start-test"));
        QCOMPARE(findItem(find("testCard:0"), "testCardUsed")->property("text").toString(), usedBefore);
    }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(window, key, mods);
        QCoreApplication::processEvents();
    }
    void typeText(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
        QCoreApplication::processEvents();
    }
    void mouseBack()
    {
        const QPoint at(window->width() / 2, window->height() / 2);
        QTest::mousePress(window, Qt::BackButton, {}, at);
        QTest::mouseRelease(window, Qt::BackButton, {}, at);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // The client's style and fonts, so that the screenshots look as the client does.
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        zen::loadFonts();
    }
    void init()
    {
        errorBars.clear();
        successBars.clear();
    }
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    void takeTheTest()
    {
        start();
        openList();
        openTestFromTheList();
        OnlineTestBloc *b = bloc();
        QCOMPARE(router().currentPage()->value("examId"), std::optional<QString>("9004"));
        QCOMPARE(b->subjectNames(), QStringList({"Physics", "Chemistry"}));
        QCOMPARE(b->getTotalQuestions(), 5);
        QTRY_COMPARE(textOf("onlineTestTitle"), QString("Online Test (45:00)"));
        // The title redraws on the next tick.
        clock->advance(250);
        QTRY_COMPARE(textOf("onlineTestTitle"), QString("Online Test (44:59)"));
        QCOMPARE(textOf("positiveMarks:0"), QString("+ve Marks: 4"));
        QCOMPARE(textOf("negativeMarks:0"), QString("-ve Marks: 0.25"));

        // "HI": the options in Hindi, the letters kept, the question in English.
        QVERIFY(textOf("optionText:0:B").contains("Newton"));
        click("onlineTestLanguageButton");
        QTRY_COMPARE(textOf("onlineTestLanguageButton"), QString("HI"));
        QTRY_VERIFY(textOf("optionText:0:B").contains(QString::fromUtf8("न्यूटन")));
        QVERIFY(textOf("questionText:0").contains("SI unit of force"));
        QCOMPARE(textOf("optionLetterText:0:B"), QString("B"));
        screenshot("online_test_question_hi.png");
        click("onlineTestLanguageButton");
        QTRY_VERIFY(textOf("optionText:0:B").contains("Newton"));
        screenshot("online_test_question_eng.png");

        // A single choice, saved.
        click("option:0:B");
        QTRY_COMPARE(b->answerAt(0), QStringList({"B"}));
        QCOMPARE(find("optionLetter:0:B")->property("color").value<QColor>(), QColor("#EEBF6C"));
        click("saveNextButton");
        QTRY_COMPARE(b->currentIndexValue(), 1);
        QTRY_VERIFY(shown(find("questionPage:1")));
        QCOMPARE(textOf("positiveMarks:1"), QString("+ve Marks: 2"));

        // A MultiAnswer in the order tapped.
        click("option:1:C");
        click("option:1:A");
        QTRY_COMPARE(b->answerAt(1), QStringList({"C", "A"}));
        click("saveNextButton");
        QTRY_COMPARE(b->currentIndexValue(), 2);
        QTRY_VERIFY(shown(find("rangeAnswer:2Input")));
        QCOMPARE(textOf("positiveMarks:2"), QString("+ve Marks: 2.5"));

        // A range answer, then a digit inserted mid-text: the caret stays after it.
        QQuickItem *field = find("rangeAnswer:2Input");
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        typeText("12.5");
        QTRY_COMPARE(b->answerAt(2), QStringList({"12.5"}));
        field->setProperty("cursorPosition", 2);
        typeText("3");
        QTRY_COMPARE(b->answerAt(2), QStringList({"123.5"}));
        QCOMPARE(field->property("text").toString(), QString("123.5"));
        QCOMPARE(field->property("cursorPosition").toInt(), 3);

        // Marked for review.
        click("reviewLaterButton");
        QTRY_COMPARE(b->reviewAt(2), int(OnlineTestBloc::Review::Marked));

        // Reported with "Wrong Options".
        click("reportButton:2");
        QTRY_VERIFY(popupOpen("reportQuestionDialog"));
        QTRY_VERIFY(shown(find("reportReason:wrong-options")));
        screenshot("online_test_report_dialog.png");
        click("reportReason:wrong-options");
        QTRY_COMPARE(b->reportTypeValue().toString(), QString("wrong-options"));
        click("reportSendButton");
        QTRY_COMPARE(requests("reportquestion"), 1);
        const QList<QPair<QString, QString>> report{
            {"quiz_id", "9004"}, {"user_id", "1001"}, {"question_id", "403"}, {"report_type", "wrong-options"}};
        QCOMPARE(fx->lastRequest("reportquestion").form, report);
        QTRY_VERIFY(!popupVisible("reportQuestionDialog"));
        QTRY_COMPARE(successBars.size(), 1);
        // The service's own message.
        QCOMPARE(successBars.first(), QString("Thank you! The question has been reported."));
        QVERIFY(!b->reportTypeValue().isValid());

        // The palette jumps back to the first question.
        click("onlineTestPaletteButton");
        QTRY_VERIFY(popupOpen("questionPalette"));
        QTRY_VERIFY(shown(find("paletteItem:0")));
        QTRY_COMPARE(textOf("attemptedQuestionText"), QString("Attempted Question: 2/5"));
        QCOMPARE(textOf("paletteHint"), QString("(Click to go to questions directly)"));
        click("paletteItem:0");
        QTRY_COMPARE(b->currentIndexValue(), 0);
        QTRY_VERIFY(!popupVisible("questionPalette"));

        // The desktop's back changes nothing on a question page.
        QTest::qWait(300);
        pressKey(Qt::Key_Escape);
        mouseBack();
        pressKey(Qt::Key_Left, Qt::AltModifier);
        QTest::qWait(100);
        QCOMPARE(router().currentPage()->name(), QString("online-test"));
        QTRY_VERIFY(!popupVisible("finishExamDialog"));
        QCOMPARE(b->currentIndexValue(), 0);

        // Finish: one submission of exactly the held answers, then the result analysis.
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        QCOMPARE(textOf("finishTotalValue"), QString("5"));
        QCOMPARE(textOf("finishAttemptedValue"), QString("2"));
        click("finishExamButton");
        settle("resultAnalysisPage");
        QCOMPARE(requests("validateexam"), 1);
        const auto submitted = fx->lastRequest("validateexam");
        QCOMPARE(
            submitted.value("quizarray"),
            QString(
                R"({"data":[{"qId":401,"cAnswer":"B"},{"qId":402,"cAnswer":"C,A"},{"qId":403,"cAnswer":"123.5"}]})"));
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("exam"));
        QCOMPARE(router().currentPage()->value("exam_id"), std::optional<QString>("9004"));
        const QString resultId = router().currentPage()->value("result_id").value_or(QString());
        QVERIFY2(resultId.toInt() >= 5006, qPrintable(resultId));
        QVERIFY2(errorBars.isEmpty(), qPrintable(errorBars.join(", ")));
    }

    // At the deadline nothing is submitted and the time-out dialog opens above whatever is open. Its
    // "Okay" closes it with the finish or report dialog under it, and the student, still on the test
    // at 00:00, may finish with the answers held; otherwise (nothing open, the palette, a hidden
    // window) "Okay" leaves the test unsubmitted.
    void timeOut_data()
    {
        QTest::addColumn<QString>("open");
        // The button of the dialog under the time-out that a tap must not reach.
        QTest::addColumn<QString>("underButton");
        QTest::newRow("nothing open") << ""
                                      << "";
        QTest::newRow("finish dialog") << "finishExamDialog"
                                       << "finishExamButton";
        QTest::newRow("report dialog") << "reportQuestionDialog"
                                       << "reportSendButton";
        QTest::newRow("palette") << "questionPalette"
                                 << "";
        QTest::newRow("window hidden") << "hidden"
                                       << "";
    }
    void timeOut()
    {
        QFETCH(QString, open);
        QFETCH(QString, underButton);
        const bool dialogUnder = !underButton.isEmpty();
        start();
        openList();
        const QString usedBefore = findItem(find("testCard:0"), "testCardUsed")->property("text").toString();
        openTest("9004", "1");
        OnlineTestBloc *b = bloc();
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test (01:00)"));
        // Saved, skipped, unsaved.
        click("option:0:B");
        click("saveNextButton");
        QTRY_COMPARE(b->currentIndexValue(), 1);
        click("option:1:A");
        click("footerForwardButton");
        QTRY_COMPARE(b->currentIndexValue(), 2);
        QTRY_VERIFY(shown(find("rangeAnswer:2Input")));
        b->chooseAnswer(2, {"9.8"});

        if (open == QLatin1String("finishExamDialog"))
            click("onlineTestFinishButton");
        else if (open == QLatin1String("reportQuestionDialog"))
            click("reportButton:2");
        else if (open == QLatin1String("questionPalette"))
            click("onlineTestPaletteButton");
        if (!open.isEmpty() && open != QLatin1String("hidden"))
            QTRY_VERIFY(popupOpen(qPrintable(open)));
        if (dialogUnder)
            QTRY_VERIFY(shown(find(underButton)));
        if (open == QLatin1String("hidden"))
            window->hide();

        const int before = attemptRequests();
        clock->advance(59999);
        QTest::qWait(50);
        QTRY_VERIFY(!popupVisible("examTimeoutDialog"));
        clock->advance(1);
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        if (open == QLatin1String("hidden")) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        QTRY_VERIFY(shown(find("examTimeoutOkayButton")));
        QTRY_VERIFY(!popupVisible("questionPalette"));
        if (dialogUnder) {
            QVERIFY(popupOpen(qPrintable(open)));
        } else {
            QVERIFY(!popupVisible("finishExamDialog"));
            QVERIFY(!popupVisible("reportQuestionDialog"));
        }
        QCOMPARE(textOf("examTimeoutHeading"), QString("Exam Timeout"));
        QCOMPARE(textOf("examTimeoutText"),
                 QString("You have exceeded the time to finish your exam. Please try to attempt again."));
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test (00:00)"));
        if (open.isEmpty())
            screenshot("online_test_timeout.png");
        else if (dialogUnder)
            screenshot(qPrintable(QStringLiteral("online_test_timeout_over_%1.png").arg(open)));

        // Nothing underneath takes a tap, not even the dialog under it, and Esc does not close it.
        const QPoint underneath = find("saveNextButton")->mapToScene(QPointF(5, 5)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, underneath);
        if (dialogUnder) {
            QQuickItem *button = find(underButton);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        }
        pressKey(Qt::Key_Escape);
        QTest::qWait(100);
        QVERIFY(popupOpen("examTimeoutDialog"));
        if (dialogUnder)
            QVERIFY(popupOpen(qPrintable(open)));
        QCOMPARE(b->statusAt(2), int(OnlineTestBloc::Status::NotVisited));
        QCOMPARE(b->currentIndexValue(), 2);
        QCOMPARE(attemptRequests(), before);

        if (!dialogUnder) {
            // "Okay" goes back to the list; nothing was submitted.
            click("examTimeoutOkayButton");
            settle("startTestScreen");
            QCOMPARE(router().currentPage()->name(), QString("start-test"));
            QCOMPARE(requests("validateexam"), 0);
            QCOMPARE(requests("reportquestion"), 0);
            backOnTheListWithoutANewAttempt(before, usedBefore);
            return;
        }

        // "Okay" (on top: it takes the tap) closes the time-out and the dialog under it; the test stays
        // at 00:00 and nothing was sent.
        click("examTimeoutOkayButton");
        QTRY_VERIFY(!popupVisible("examTimeoutDialog"));
        QTRY_VERIFY(!popupVisible(qPrintable(open)));
        QTest::qWait(200);
        QCOMPARE(stack(), QStringList({"/root", "start-test", "online-test"}));
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test (00:00)"));
        QCOMPARE(attemptRequests(), before);
        clock->advance(5000);
        QTest::qWait(100);
        QVERIFY(!popupVisible("examTimeoutDialog"));

        // The student finishes: one submission of the answers held (the skipped question's unsaved
        // choice went with the skip).
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        QCOMPARE(textOf("finishTimeLeftValue"), QString("00:00"));
        click("finishExamButton");
        settle("resultAnalysisPage");
        QCOMPARE(requests("validateexam"), 1);
        QCOMPARE(requests("reportquestion"), 0);
        QCOMPARE(fx->lastRequest("validateexam").value("quizarray"),
                 QString(R"({"data":[{"qId":401,"cAnswer":"B"},{"qId":403,"cAnswer":"9.8"}]})"));
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("exam"));
    }

    // The whole road: the list, its instructions, the test that replaced them and the time-out's
    // "Okay", which leaves the student on the list that opened the instructions.
    void timeOutOnTheRoadFromTheList()
    {
        start();
        openList();
        const QString usedBefore = findItem(find("testCard:0"), "testCardUsed")->property("text").toString();
        openTestFromTheList();
        QCOMPARE(stack(), QStringList({"/root", "start-test", "online-test"}));
        QCOMPARE(router().currentPage()->value("duration"), std::optional<QString>("45"));
        OnlineTestBloc *b = bloc();
        QTRY_VERIFY(shown(find("questionPage:0")));
        click("option:0:B");
        click("saveNextButton");
        QTRY_COMPARE(b->currentIndexValue(), 1);
        click("option:1:A");
        click("footerForwardButton");
        QTRY_COMPARE(b->currentIndexValue(), 2);
        const int before = attemptRequests();

        clock->advance(45 * 60 * 1000);
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        QTRY_VERIFY(shown(find("examTimeoutOkayButton")));
        QCOMPARE(attemptRequests(), before);
        click("examTimeoutOkayButton");
        backOnTheListWithoutANewAttempt(before, usedBefore);
        QCOMPARE(requests("validateexam"), 0);
    }

    // The time-out dialog holds the keyboard: its "Okay" has the focus, so the key that presses a
    // button leaves the test for the list, unsubmitted.
    void timeOutOkayByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void timeOutOkayByKeyboard()
    {
        QFETCH(int, key);
        start();
        openList();
        const QString usedBefore = findItem(find("testCard:0"), "testCardUsed")->property("text").toString();
        openTest("9004", "1");
        click("option:0:B");
        const int before = attemptRequests();
        clock->advance(60000);
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        QTRY_VERIFY(shown(find("examTimeoutOkayButton")));
        QTRY_COMPARE(window->activeFocusItem(), find("examTimeoutOkayButton"));
        pressKey(Qt::Key(key));
        settle("startTestScreen");
        QCOMPARE(requests("validateexam"), 0);
        backOnTheListWithoutANewAttempt(before, usedBefore);
    }

    // The finish and the report dialogs open with their own action focused ("Finish Exam",
    // "Report"), also when they open again after the other button closed them, so the key that
    // presses a button does what the dialog is for: the submission, or the report of the reason
    // chosen by the keyboard (Tab goes from "Report" round to the reasons).
    void dialogsOpenOnTheirOwnAction_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("again"); // the other button closed it first, and it opened again
        QTest::newRow("finish, Return") << "finishExamDialog" << int(Qt::Key_Return) << false;
        QTest::newRow("finish again, Space") << "finishExamDialog" << int(Qt::Key_Space) << true;
        QTest::newRow("report, Return") << "reportQuestionDialog" << int(Qt::Key_Return) << false;
        QTest::newRow("report again, Enter") << "reportQuestionDialog" << int(Qt::Key_Enter) << true;
    }
    void dialogsOpenOnTheirOwnAction()
    {
        QFETCH(QString, dialog);
        QFETCH(int, key);
        QFETCH(bool, again);
        const bool finish = dialog == QLatin1String("finishExamDialog");
        const QString opener = finish ? "onlineTestFinishButton" : "reportButton:0";
        const QString own = finish ? "finishExamButton" : "reportSendButton";
        const QString other = finish ? "resumeExamButton" : "reportCancelButton";
        start();
        openList();
        openTest("9004", "45");
        click("option:0:A");
        QTRY_COMPARE(bloc()->answerAt(0), QStringList({"A"}));
        click(opener);
        QTRY_VERIFY(popupOpen(qPrintable(dialog)));
        QTRY_COMPARE(focusedName(), own);
        if (again) {
            backtab();
            QCOMPARE(focusedName(), other);
            pressKey(Qt::Key_Space);
            QTRY_VERIFY(!popupVisible(qPrintable(dialog)));
            click(opener);
            QTRY_VERIFY(popupOpen(qPrintable(dialog)));
            QTRY_COMPARE(focusedName(), own);
        }
        QCOMPARE(requests("validateexam") + requests("reportquestion"), 0);
        if (!finish) {
            tab();
            QCOMPARE(focusedName(), QString("reportReason:data-incomplete"));
            tab();
            tab();
            QCOMPARE(focusedName(), QString("reportReason:wrong-options"));
            pressKey(Qt::Key_Space);
            QTRY_COMPARE(bloc()->reportTypeValue().toString(), QString("wrong-options"));
            QCOMPARE(tabTo(own).last(), own);
        }
        pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (finish) {
            settle("resultAnalysisPage");
            QCOMPARE(requests("validateexam"), 1);
        } else {
            QTRY_COMPARE(requests("reportquestion"), 1);
            QCOMPARE(fx->lastRequest("reportquestion").value("report_type"), QString("wrong-options"));
            QTRY_VERIFY(!popupVisible("reportQuestionDialog"));
            QTRY_COMPARE(successBars.size(), 1);
            QCOMPARE(requests("validateexam"), 0);
            QCOMPARE(router().currentPage()->name(), QString("online-test"));
            QCOMPARE(bloc()->answerAt(0), QStringList({"A"}));
        }
        QCOMPARE(requests("validateexam") + requests("reportquestion"), 1);
        QTRY_COMPARE(shownPopups(), QStringList());
    }

    // A submission under way when the time runs out completes.
    void finishAcrossTheDeadline_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("failed") << 500;
    }
    void finishAcrossTheDeadline()
    {
        QFETCH(int, status);
        start();
        openList();
        openTest("9004", "1");
        click("option:0:B");
        fx->server->setOverride("validateexam", {status, std::nullopt, 2000, 1});
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        click("finishExamButton");
        QTRY_COMPARE(requests("validateexam"), 1);
        clock->advance(60000);
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        if (status == 200) {
            settle("resultAnalysisPage");
            QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("exam"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(errorBars.size(), 1, 5000);
            QVERIFY(errorBars.first().startsWith("Oops!\n"));
            QTest::qWait(200);
            QVERIFY(popupOpen("examTimeoutDialog"));
            QCOMPARE(router().currentPage()->name(), QString("online-test"));
        }
        QCOMPARE(requests("validateexam"), 1);
    }

    // The limit on screen: the title at the start, the time left read from the clock when the
    // finish dialog opens 1 ms later, the title a tick later, and the expiry on the deadline.
    void limits_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("after1ms");
        QTest::addColumn<qint64>("limitMs");
        QTest::newRow("45") << "45"
                            << "45:00"
                            << "44:59" << qint64(45 * 60 * 1000);
        QTest::newRow("45.5") << "45.5"
                              << "45:30"
                              << "45:29" << qint64(2730 * 1000);
        QTest::newRow("60") << "60"
                            << "60:00"
                            << "59:59" << qint64(60 * 60 * 1000);
        QTest::newRow("120") << "120"
                             << "120:00"
                             << "119:59" << qint64(120 * 60 * 1000);
    }
    void limits()
    {
        QFETCH(QString, duration);
        QFETCH(QString, first);
        QFETCH(QString, after1ms);
        QFETCH(qint64, limitMs);
        start();
        openList();
        openTest("9004", duration);
        QCOMPARE(textOf("onlineTestTitle"), "Online Test (" + first + ")");
        clock->advance(1);
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(textOf("finishTimeLeftValue"), after1ms);
        click("resumeExamButton");
        QTRY_VERIFY(!popupVisible("finishExamDialog"));
        clock->advance(249);
        QTRY_COMPARE(textOf("onlineTestTitle"), "Online Test (" + after1ms + ")");
        clock->advance(limitMs - 251);
        QTest::qWait(50);
        QVERIFY(!popupVisible("examTimeoutDialog"));
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test (00:00)"));
        clock->advance(1);
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        QCOMPARE(requests("validateexam"), 0);
    }

    // No time at all: the dialog as the questions arrive.
    void noTime_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::newRow("0") << "0";
        QTest::newRow("missing") << "";
        QTest::newRow("abc") << "abc";
        QTest::newRow("-5") << "-5";
    }
    void noTime()
    {
        QFETCH(QString, duration);
        start();
        openList();
        if (duration.isEmpty()) {
            router().push("online-test", {{"examId", "9004"}});
            settle("onlineTestScreen");
            QTRY_VERIFY_WITH_TIMEOUT(bloc() && bloc()->examLoaded(), 5000);
        } else {
            openTest("9004", duration);
        }
        QTRY_VERIFY(popupOpen("examTimeoutDialog"));
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test (00:00)"));
        QCOMPARE(requests("validateexam"), 0);
    }

    // A failed "Finish Exam": the dialog stays open and the error message lies above its dimming, at
    // the bar's own colours (read from the drawn window) and contrast; its close icon takes the tap
    // and leaves the dialog open.
    void failedFinishMessageAboveTheDialog()
    {
        start();
        auto *bars = engine->singletonInstance<SnackBarUtil *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil"));
        bars->setDisplayTime(60000);
        openList();
        openTest("9004", "45");
        click("option:0:B");
        fx->server->setOverride("validateexam", {500, std::nullopt, 0});
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        click("finishExamButton");
        QTRY_COMPARE(errorBars.size(), 1);
        QVERIFY(errorBars.first().startsWith("Oops!\n"));
        QTest::qWait(400); // past the bar's fade
        QVERIFY(popupOpen("finishExamDialog"));

        QQuickItem *bar = find("snackBar");
        QQuickItem *text = find("snackBarText");
        QVERIFY(shown(bar) && shown(text));
        screenshot("online_test_failed_finish_snack_bar.png");
        const QImage drawn = window->grabWindow();
        const qreal dpr = drawn.devicePixelRatio();
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QColor barColour = bar->property("color").value<QColor>();
        // The bar's own colour, undimmed, between its left edge and the text.
        const QColor background = drawn.pixelColor((QPointF(barRect.left() + 8, barRect.center().y()) * dpr).toPoint());
        QVERIFY2(std::abs(background.red() - barColour.red()) <= 2 &&
                     std::abs(background.green() - barColour.green()) <= 2 &&
                     std::abs(background.blue() - barColour.blue()) <= 2,
                 qPrintable(background.name() + " drawn for " + barColour.name()));
        // The text's most contrasting pixel as drawn on it.
        const QRectF textRect = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        double best = 1;
        for (int y = int(textRect.top() * dpr); y < int(textRect.bottom() * dpr); ++y)
            for (int x = int(textRect.left() * dpr); x < int(textRect.right() * dpr); ++x)
                best = std::max(best, zen::test::contrastRatio(drawn.pixelColor(x, y), background));
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));

        // The close icon is above the dialog's dimming too: it dismisses the bar, the dialog stays.
        click("snackBarClose");
        QTRY_VERIFY(!bars->showing());
        QTest::qWait(100);
        QVERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(router().currentPage()->name(), QString("online-test"));
    }

    // A load that fails, then either a reload once the fault has gone or a way out of the screen.
    void failedLoad_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("then");
        const QList<QPair<const char *, const char *>> faults{
            {"500", "500"}, {"Success false", "declined"}, {"malformed", "malformed"}, {"no connection", "gone"}};
        for (const auto &[name, fault] : faults)
            for (const char *then : {"try again", "back arrow", "escape"})
                QTest::addRow("%s, %s", name, then) << fault << then;
        QTest::newRow("500, mouse back") << "500"
                                         << "mouse back";
        QTest::newRow("500, alt+left") << "500"
                                       << "alt+left";
    }
    void failedLoad()
    {
        QFETCH(QString, fault);
        QFETCH(QString, then);
        start();
        openList();
        const quint16 port = fx->server->baseUrl().port();
        if (fault == QLatin1String("500"))
            fx->server->setOverride("exampage", {500, std::nullopt, 0});
        else if (fault == QLatin1String("declined"))
            fx->server->setOverride("exampage", {200, QByteArray(R"({"Success":false,"Message":"Exam closed"})"), 0});
        else if (fault == QLatin1String("malformed"))
            fx->server->setOverride("exampage", {200, QByteArray(R"({"Success": tru)"), 0});
        if (fault == QLatin1String("gone"))
            fx->server.reset();

        openTest("9004", "45", false);
        OnlineTestBloc *b = bloc();
        QTRY_COMPARE_WITH_TIMEOUT(b->stateKind(), OnlineTestBloc::Kind::Error, 5000);
        const QString message = b->fields().value("message").toString();
        QVERIFY(!message.isEmpty());
        QTRY_VERIFY(errorBars.contains("Oops!\n" + message));
        QTRY_VERIFY(shown(find("onlineTestTryAgainButton")));
        QCOMPARE(textOf("onlineTestLoadError"), message);
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test"));
        QVERIFY(!b->hasTimeLeft());
        if (fault == QLatin1String("500") && then == QLatin1String("try again"))
            screenshot("online_test_load_failed.png");
        // No countdown: the limit passes without a time-out.
        clock->advance(46 * 60 * 1000);
        QTest::qWait(50);
        QVERIFY(!popupVisible("examTimeoutDialog"));
        QCOMPARE(textOf("onlineTestTitle"), QString("Online Test"));
        // The finish dialog counts nothing and sends nothing.
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        QCOMPARE(textOf("finishTotalValue"), QString("0"));
        QCOMPARE(textOf("finishVisitedValue"), QString("0"));
        QCOMPARE(textOf("finishAttemptedValue"), QString("0"));
        click("finishExamButton");
        QTest::qWait(100);
        QCOMPARE(fx->server ? requests("validateexam") : 0, 0);
        click("resumeExamButton");
        QTRY_VERIFY(!popupVisible("finishExamDialog"));

        if (then != QLatin1String("try again")) {
            // With no question loaded every way back leaves the test for the list.
            if (then == QLatin1String("back arrow"))
                click("onlineTestBackButton");
            else if (then == QLatin1String("escape"))
                pressKey(Qt::Key_Escape);
            else if (then == QLatin1String("mouse back"))
                mouseBack();
            else
                pressKey(Qt::Key_Left, Qt::AltModifier);
            settle("startTestScreen");
            QCOMPARE(router().currentPage()->name(), QString("start-test"));
            QVERIFY(!popupVisible("finishExamDialog"));
            if (fx->server)
                QCOMPARE(requests("validateexam"), 0);
            return;
        }

        // The fault gone, "Try again" loads and the countdown starts.
        if (fx->server) {
            fx->server->clearOverrides();
        } else {
            fx->server = std::make_unique<devserver::DevServer>();
            QCOMPARE(fx->server->listen(port), port);
        }
        const int loads = requests("exampage");
        click("onlineTestTryAgainButton");
        QTRY_VERIFY_WITH_TIMEOUT(b->examLoaded(), 5000);
        QCOMPARE(requests("exampage"), loads + 1);
        QTRY_VERIFY(shown(find("questionPage:0")));
        QTRY_COMPARE(textOf("onlineTestTitle"), QString("Online Test (45:00)"));
        QVERIFY(!shown(find("onlineTestTryAgainButton")));
        QVERIFY(!shown(find("onlineTestLoadErrorView")));
        clock->advance(1000);
        QTRY_COMPARE(textOf("onlineTestTitle"), QString("Online Test (44:59)"));
        // A question page now: the desktop's back is refused and the arrow opens the finish dialog.
        pressKey(Qt::Key_Escape);
        QTest::qWait(100);
        QCOMPARE(router().currentPage()->name(), QString("online-test"));
        click("onlineTestBackButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(router().currentPage()->name(), QString("online-test"));
    }

    // Ten questions: 3 answered, 2 not answered, 5 not visited; the colours, the jumps, the figures.
    void paletteAndFigures()
    {
        start();
        openList();
        fx->server->setOverride("exampage", {200, generatedExam(10), 0});
        openTest("1", "45");
        OnlineTestBloc *b = bloc();
        // 0: "Save & Next", 1: the forward arrow.
        const auto save = [&](int how) { click(how == 0 ? "saveNextButton" : "footerForwardButton"); };
        save(0); // 1 answered (empty)
        QTRY_COMPARE(b->currentIndexValue(), 1);
        click("option:1:A");
        save(0); // 2 answered
        QTRY_COMPARE(b->currentIndexValue(), 2);
        save(1); // 3 not answered
        QTRY_COMPARE(b->currentIndexValue(), 3);
        click("reviewLaterButton"); // 4 marked, then answered: yellow
        QTRY_COMPARE(b->reviewAt(3), int(OnlineTestBloc::Review::Marked));
        save(0);
        QTRY_COMPARE(b->currentIndexValue(), 4);
        click("reviewLaterButton"); // 5 marked, not answered: pink
        save(1);
        QTRY_COMPARE(b->currentIndexValue(), 5);
        b->markForReviewQuestion(7); // 8 marked but not visited keeps its colour
        QCOMPARE(b->getAttemptedQuestions(), 3);
        QCOMPARE(b->getNotAttemptedQuestions(), 2);
        QCOMPARE(b->getNotVisitedQuestions(), 5);

        click("onlineTestPaletteButton");
        QTRY_VERIFY(popupOpen("questionPalette"));
        QTRY_VERIFY(shown(find("paletteItem:9")));
        QCOMPARE(textOf("attemptedQuestionText"), QString("Attempted Question: 3/10"));
        const auto colour = [&](int i) {
            return find(QStringLiteral("paletteItem:%1").arg(i))->property("color").value<QColor>();
        };
        QObject *theme = engine->singletonInstance<QObject *>(qmlTypeId("Zenvaro.Shared", 1, 0, "Theme"));
        const QColor notVisited = theme->property("primaryContainer").value<QColor>();
        const QColor error = theme->property("error").value<QColor>();
        QCOMPARE(colour(0), QColor("#1BB75D"));
        QCOMPARE(colour(2), error);
        QCOMPARE(colour(3), QColor("#FFFF00"));
        QCOMPARE(colour(4), QColor("#FFA2E5"));
        QCOMPARE(colour(6), notVisited);
        QCOMPARE(colour(7), notVisited);
        screenshot("online_test_palette.png");

        // From index 5: the not-visited number 9 does nothing; a visited one jumps.
        click("paletteItem:8");
        QTest::qWait(100);
        QVERIFY(popupOpen("questionPalette"));
        QCOMPARE(b->currentIndexValue(), 5);
        click("paletteItem:3");
        QTRY_COMPARE(b->currentIndexValue(), 3);
        QTRY_VERIFY(shown(find("questionPage:3")));
        QTRY_VERIFY(!popupVisible("questionPalette"));
        // "Clear" on the yellow one: not answered, unmarked.
        click("clearButton");
        QTRY_COMPARE(b->progressAt(3), int(OnlineTestBloc::Progress::ProgressNotAnswered));
        QCOMPARE(b->reviewAt(3), int(OnlineTestBloc::Review::NotMarked));
        click("onlineTestPaletteButton");
        QTRY_VERIFY(popupOpen("questionPalette"));
        QTRY_COMPARE(colour(3), error);
        QCOMPARE(textOf("attemptedQuestionText"), QString("Attempted Question: 2/10"));
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!popupVisible("questionPalette"));
        b->saveAnswer(3, int(OnlineTestBloc::Status::Answered));

        // The figures; a double "Finish Exam" sends one request; a failure keeps the figures.
        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        QCOMPARE(textOf("finishTotalValue"), QString("10"));
        QCOMPARE(textOf("finishVisitedValue"), QString("5"));
        QCOMPARE(textOf("finishNotVisitedValue"), QString("5"));
        QCOMPARE(textOf("finishAttemptedValue"), QString("3"));
        QCOMPARE(textOf("finishSkippedValue"), QString("2"));
        QCOMPARE(textOf("finishTimeLeftValue"), QString("45:00"));
        screenshot("online_test_finish_dialog.png");
        fx->server->setOverride("validateexam", {500, std::nullopt, 400, 1});
        clock->advance(5000);
        click("finishExamButton");
        click("finishExamButton");
        QTRY_COMPARE_WITH_TIMEOUT(errorBars.size(), 1, 5000);
        QCOMPARE(requests("validateexam"), 1);
        QVERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(textOf("finishAttemptedValue"), QString("3"));
        QCOMPARE(textOf("finishTimeLeftValue"), QString("45:00"));
        click("resumeExamButton");
        QTRY_VERIFY(!popupVisible("finishExamDialog"));

        // The footer on the last question opens the finish dialog and stays there.
        for (int i = 4; i <= 9; ++i) {
            click("footerForwardButton");
            QTRY_COMPARE(b->currentIndexValue(), i);
        }
        QTRY_VERIFY(shown(find("questionPage:9")));
        click("saveNextButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(b->currentIndexValue(), 9);
    }

    // "Finish Exam" gets no verdict, then the student presses it again. The new press first reads the
    // test's attempts as the list does: an attempt the stand-in stored before its answer was lost
    // (held past the client's time-out, or a 500 after storing) ends the test with that attempt's
    // result, sending nothing again; a 500 before storing sends the held answers again, once.
    void finishWithoutAVerdict_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("storedFirst");
        QTest::newRow("held past the time-out after storing") << "held" << true;
        QTest::newRow("500 after storing") << "500 stored" << true;
        QTest::newRow("500 before storing") << "500" << false;
    }
    void finishWithoutAVerdict()
    {
        QFETCH(QString, fault);
        QFETCH(bool, storedFirst);
        start();
        openList();
        openTestFromTheList();
        OnlineTestBloc *b = bloc();
        QTRY_VERIFY(shown(find("questionPage:0")));
        click("option:0:B");
        click("saveNextButton");
        QTRY_COMPARE(b->currentIndexValue(), 1);
        click("option:1:C");
        QTRY_COMPARE(b->answerAt(1), QStringList({"C"}));
        const QList<qint64> before = storedAttempts();
        if (fault == QLatin1String("held")) // stored as it arrives, answered after the client gave up (3 s)
            fx->server->setOverride("validateexam", {200, std::nullopt, 4500, 1});
        else if (fault == QLatin1String("500 stored"))
            fx->server->setOverride("validateexam", {500, std::nullopt, 0, 1});
        else
            fx->server->setOverride("validateexam", {500, QByteArray(R"({"Success":false})"), 0, 1});

        click("onlineTestFinishButton");
        QTRY_VERIFY(popupOpen("finishExamDialog"));
        QTRY_VERIFY(shown(find("finishExamButton")));
        click("finishExamButton");
        QTRY_COMPARE_WITH_TIMEOUT(errorBars.size(), 1, 8000);
        QVERIFY(errorBars.first().startsWith("Oops!\n"));
        QCOMPARE(requests("validateexam"), 1);
        QCOMPARE(storedAttempts().size(), before.size() + (storedFirst ? 1 : 0));
        const QString firstQuiz = fx->lastRequest("validateexam").value("quizarray");
        QCOMPARE(firstQuiz, QString(R"({"data":[{"qId":401,"cAnswer":"B"},{"qId":402,"cAnswer":"C"}]})"));
        QVERIFY(popupOpen("finishExamDialog"));
        QCOMPARE(router().currentPage()->name(), QString("online-test"));
        QTRY_VERIFY(!b->isBusy());

        // Again: the attempts are read first, then the answers go only when nothing was stored.
        const qsizetype from = fx->server->requests().size();
        click("finishExamButton");
        settle("resultAnalysisPage");
        QStringList asked = endpointsSince(from);
        asked.removeAll("viewreport"); // the result screen's own
        QCOMPARE(asked,
                 storedFirst ? QStringList({"gettestbytopic"}) : QStringList({"gettestbytopic", "validateexam"}));
        const QList<qint64> after = storedAttempts();
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(requests("validateexam"), storedFirst ? 1 : 2);
        QCOMPARE(fx->lastRequest("validateexam").value("quizarray"), firstQuiz);
        QCOMPARE(router().currentPage()->value("from"), std::optional<QString>("exam"));
        QCOMPARE(router().currentPage()->value("exam_id"), std::optional<QString>("9004"));
        QCOMPARE(router().currentPage()->value("result_id"), std::optional<QString>(QString::number(after.last())));
        QCOMPARE(errorBars.size(), 1);
        QCOMPARE(stack(), QStringList({"/root", "start-test", "result-analysis"}));
    }

    // Closing the window while a test runs asks first, above the test and nothing else: "Stay"
    // keeps the window, the test and its answers (and Esc is a stay too); "Leave" closes the
    // window, submitting nothing.
    void closingTheWindowAsks()
    {
        start();
        openList();
        openTest("9004", "45");
        OnlineTestBloc *b = bloc();
        click("option:0:B");
        QTRY_COMPARE(b->answerAt(0), QStringList({"B"}));
        const bool quits = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const auto restore = qScopeGuard([quits] { QGuiApplication::setQuitOnLastWindowClosed(quits); });

        for (const char *stay : {"button", "escape"}) {
            window->close();
            QTRY_VERIFY(popupOpen("leaveTestDialog"));
            QVERIFY(window->isVisible());
            QTRY_VERIFY(shown(find("leaveTestStayButton")));
            QCOMPARE(textOf("leaveTestQuestion"), QString("Leave the test? Your answers will be lost."));
            QVERIFY(!popupVisible("finishExamDialog"));
            QVERIFY(!popupVisible("examTimeoutDialog"));
            QVERIFY(!popupVisible("reportQuestionDialog"));
            QVERIFY(!popupVisible("questionPalette"));
            if (std::string_view(stay) == "button") {
                screenshot("online_test_leave_dialog.png");
                click("leaveTestStayButton");
            } else {
                pressKey(Qt::Key_Escape);
            }
            QTRY_VERIFY(!popupVisible("leaveTestDialog"));
            QVERIFY(window->isVisible());
            QCOMPARE(stack(), QStringList({"/root", "start-test", "online-test"}));
            QCOMPARE(b->answerAt(0), QStringList({"B"}));
            QCOMPARE(b->currentIndexValue(), 0);
        }

        window->close();
        QTRY_VERIFY(popupOpen("leaveTestDialog"));
        QTRY_VERIFY(shown(find("leaveTestLeaveButton")));
        click("leaveTestLeaveButton");
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(requests("validateexam"), 0);
    }

    // No test running (no question loaded), nothing asks: the window closes.
    void closingTheWindowWithoutATest()
    {
        start();
        openList();
        const bool quits = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const auto restore = qScopeGuard([quits] { QGuiApplication::setQuitOnLastWindowClosed(quits); });
        fx->server->setOverride("exampage", {500, std::nullopt, 0});
        openTest("9004", "45", false);
        QTRY_COMPARE_WITH_TIMEOUT(bloc()->stateKind(), OnlineTestBloc::Kind::Error, 5000);
        window->close();
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(!popupOpen("leaveTestDialog"));
    }

    // The report dialog: no reason sends nothing, "Cancel" clears, a failure keeps dialog and reason.
    void reportRules()
    {
        start();
        openList();
        openTest("9004", "45");
        OnlineTestBloc *b = bloc();
        click("option:0:A");
        QTRY_COMPARE(b->answerAt(0), QStringList({"A"}));
        click("reportButton:0");
        QTRY_VERIFY(popupOpen("reportQuestionDialog"));
        QTRY_VERIFY(shown(find("reportSendButton")));
        click("reportSendButton");
        QTest::qWait(200);
        QCOMPARE(requests("reportquestion"), 0);
        QVERIFY(popupOpen("reportQuestionDialog"));
        QVERIFY(successBars.isEmpty() && errorBars.isEmpty());

        click("reportReason:wrong-question");
        QTRY_COMPARE(b->reportTypeValue().toString(), QString("wrong-question"));
        click("reportCancelButton");
        QTRY_VERIFY(!popupVisible("reportQuestionDialog"));
        QCOMPARE(b->answerAt(0), QStringList({"A"}));
        QVERIFY(!b->reportTypeValue().isValid());
        QCOMPARE(requests("reportquestion"), 0);

        click("reportButton:0");
        QTRY_VERIFY(popupOpen("reportQuestionDialog"));
        QTRY_VERIFY(shown(find("reportReason:other-issues")));
        QVERIFY(!find("reportReason:wrong-question")->property("checked").toBool());
        click("reportReason:other-issues");
        fx->server->setOverride("reportquestion", {500, std::nullopt, 0, 1});
        click("reportSendButton");
        QTRY_COMPARE_WITH_TIMEOUT(errorBars.size(), 1, 5000);
        QVERIFY(errorBars.first().startsWith("Oops!\n"));
        QVERIFY(popupOpen("reportQuestionDialog"));
        QCOMPARE(b->reportTypeValue().toString(), QString("other-issues"));
        QVERIFY(find("reportReason:other-issues")->property("checked").toBool());
        // The attempt is unchanged.
        QCOMPARE(b->answerAt(0), QStringList({"A"}));
        QCOMPARE(b->statusAt(0), int(OnlineTestBloc::Status::NotAnswered));
        QCOMPARE(b->reviewAt(0), int(OnlineTestBloc::Review::NotMarked));
    }
};

QTEST_MAIN(TestOnlineTestScreen)
#include "tst_online_test_screen.moc"
