// A whole attempt through the engine against the stand-in: test 9001 in both languages, every kind
// of question and footer road, a report on the way, one submission, and the list afterwards.
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "service_fixture.h"

#include <QTest>

using namespace zen;
using namespace zen::series;
using zen::test::ServiceFixture;

// One slot plays a whole attempt against a local test server: load, answer, report, submit, and
// fetch the list again. Every step builds on the engine and server state left by the one before,
// so the steps can't be reordered or run alone. The checks look at three places: what the engine
// exposes, what the last request carried, and what the server stored.
class TestOnlineTestAttempt : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ServiceFixture>(3000);
        // Without a listening server the waits further down would run into their five-second
        // limits; this fails at once instead.
        QVERIFY(fx->server->baseUrl().port() > 0);
        // The user has to be stored before the test takes its engine from the locator. The id
        // comes back as the userid of the load and of the submission, the phone from userPhone().
        fx->prefs->setString("CACHED_USER", R"({"id":"1001","name":"Asha Verma","phone":"5550101001"})");
    }
    void cleanup() { fx.reset(); }

    void wholeAttempt()
    {
        const auto bloc = sl.get<OnlineTestBloc>();
        QVERIFY(sl.get<OnlineTestBloc>() != bloc); // a new one per route
        QCOMPARE(bloc->userPhone(), QString("5550101001"));
        bloc->loadExamData("9001");
        QTRY_COMPARE_WITH_TIMEOUT(bloc->stateKind(), OnlineTestBloc::Kind::LoadedExamData, 5000);
        const QList<QPair<QString, QString>> load{{"examid", "9001"}, {"userid", "1001"}};
        // The form is compared as a list of pairs, so the order of the fields counts as well as
        // their values.
        QCOMPARE(fx->lastRequest("exampage").form, load);
        QCOMPARE(bloc->subjectNames(), QStringList({"Reasoning", "Mathematics", "English", "General Awareness"}));
        QCOMPARE(bloc->getTotalQuestions(), 8);
        QCOMPARE(bloc->questionIds(), (QList<QString>{"101", "102", "103", "4a", "201", "202", "203", "301"}));
        // Index 7 is the last of the eight questions and belongs to English, so General Awareness,
        // listed after it, is a subject without questions.
        QCOMPARE(bloc->subjectOf(7), QString("English"));

        // Hindi option texts; the letters and the answers stay as they are.
        bloc->toggleLanguage();
        QCOMPARE(bloc->languageValue(), QString("HI"));
        const QVariantList options = bloc->question(1).value("options").toList();
        QCOMPARE(options.size(), 4);
        QCOMPARE(options.first().toMap().value("textHindi").toString(), QString::fromUtf8("दो"));
        QCOMPARE(bloc->question(4).value("options").toList().size(), 3); // a "NULL" option is left out
        QCOMPARE(bloc->question(5).value("options").toList().last().toMap().value("letter").toString(), "F");

        // A tap takes two calls: tappedAnswer() works out the new answer from the letter and the
        // present choice, and chooseAnswer() stores it. Saving is a separate step that sets the
        // status.
        const auto tap = [&](int g, const QString &letter) { bloc->chooseAnswer(g, bloc->tappedAnswer(g, letter)); };
        const auto save = [&](int g) { bloc->saveAnswer(g, int(OnlineTestBloc::Status::Answered)); };
        tap(0, "B");
        save(0);
        bloc->changePage(1);
        // On this question taps add up in the order they are made, so "C,A" is submitted, not the
        // sorted "A,C".
        tap(1, "C");
        tap(1, "A");
        save(1);
        bloc->changePage(2);
        // A typed answer is stored as a list of one text and does not go through tappedAnswer().
        bloc->chooseAnswer(2, {"12.5"});
        save(2);
        bloc->changePage(3);
        // This question's id is "4a", which is no number; its answer goes out with qId 0.
        tap(3, "D");
        save(3);
        bloc->changePage(4);
        tap(4, "B");
        bloc->skipQuestion(4); // the choice is dropped
        bloc->changePage(5);
        tap(5, "F"); // chosen, never saved: still part of the submission
        bloc->toggleLanguage();
        bloc->changePage(6);
        tap(6, "A");
        tap(6, "C");
        save(6);
        // Marking after saving keeps the answer and the Answered status. The question still counts
        // as attempted, is still submitted, and shows as marked and answered.
        bloc->markForReviewQuestion(6);
        bloc->changePage(7);
        tap(7, "B");
        save(7);
        bloc->chooseAnswer(7, {}); // "Clear"
        bloc->saveAnswer(7, int(OnlineTestBloc::Status::NotAnswered));

        // Saved are 0, 1, 2, 3 and 6, which makes five. Question 4 was skipped and 7 cleared,
        // which makes two not attempted. Question 5 was chosen but not saved, so it counts as not
        // visited, and 5 + 2 + 1 gives the eight questions.
        QCOMPARE(bloc->getAttemptedQuestions(), 5);
        QCOMPARE(bloc->getNotAttemptedQuestions(), 2);
        QCOMPARE(bloc->getNotVisitedQuestions(), 1);
        QCOMPARE(bloc->progressAt(6), int(OnlineTestBloc::Progress::ProgressMarkedAnswered));

        // A report on the way, which leaves the attempt as it is.
        bloc->changeReportType("wrong-options");
        // The reason is not an argument: it is taken from what changeReportType() stored, so that
        // call has to come first.
        bloc->reportQuestion("9001", "102");
        QTRY_COMPARE_WITH_TIMEOUT(bloc->stateKind(), OnlineTestBloc::Kind::QuestionReported, 5000);
        QCOMPARE(bloc->fields().value("message").toString(), QString("Thank you! The question has been reported."));
        const Json reports = fx->server->state()["test_series"]["reports"];
        QCOMPARE(reports.size(), size_t(1));
        QCOMPARE(fx->lastRequest("reportquestion").value("report_type"), QString("wrong-options"));
        QCOMPARE(bloc->getAttemptedQuestions(), 5);

        bloc->finishExam("9001");
        QTRY_COMPARE_WITH_TIMEOUT(bloc->stateKind(), OnlineTestBloc::Kind::ExamFinished, 5000);
        // The body is compared byte for byte, in question order. The skipped 201 and the cleared
        // 301 are missing, and the unsaved 202 is present.
        const QByteArray expected = R"({"data":[{"qId":101,"cAnswer":"B"},{"qId":102,"cAnswer":"C,A"},)"
                                    R"({"qId":103,"cAnswer":"12.5"},{"qId":0,"cAnswer":"D"},)"
                                    R"({"qId":202,"cAnswer":"F"},{"qId":203,"cAnswer":"A,C"}]})";
        const auto sent = fx->lastRequest("validateexam");
        QCOMPARE(sent.value("quizarray").toUtf8(), expected);
        QCOMPARE(sent.value("quizid"), QString("9001"));
        QCOMPARE(sent.value("userid"), QString("1001"));
        // The stored copy shows that the quotes and commas of the JSON survived the trip through
        // the form.
        const Json stored = fx->server->state()["test_series"]["attempts"].back();
        QCOMPARE(QByteArray::fromStdString(stored["quizarray"].get<std::string>()), expected);
        QCOMPARE(bloc->fields().value("resultId").toString(), QString("5006"));
        const ValidateExamResponse &report = std::get<online_test::ExamFinished>(bloc->state()).response;
        // Right: 101, 102 in another order, 103 inside its range, 202; wrong: 203; 4a matches nothing.
        QCOMPARE(report.result->first().obtainMarks, std::optional<QString>("7.5"));
        QCOMPARE(report.result->first().correctAnswer, std::optional<qint64>(4));
        QCOMPARE(report.result->first().wrongAnswer, std::optional<qint64>(1));
        bloc->finishExam("9001"); // accepted once: nothing more is sent
        // A request that must not happen can't be waited for, so a short pause gives a wrong one
        // time to arrive before the attempts are counted.
        QTest::qWait(50);
        QCOMPARE(fx->server->state()["test_series"]["attempts"].size(), size_t(6));

        // The list shows one more used attempt and the new result, last first on the card.
        const auto list = sl.get<StartTestBloc>();
        // Fetched after the submission, so the row carries what the server has just recorded.
        list->add(start_test::FetchContentTopicEvent{{"regular", "1111", "11", "111", "101", "1001"}});
        QTRY_COMPARE_WITH_TIMEOUT(list->stateKind(), StartTestBloc::Kind::StartTestLoaded, 5000);
        const StartData test = list->tests.value()->value().data->first();
        QCOMPARE(test.id, std::optional<QString>("9001"));
        QCOMPARE(test.userAttempt, std::optional<QString>("2"));
        QCOMPARE(test.result->size(), 2);
        // The new result stands at the end of the list as received; its id is the resultId the
        // engine reported.
        QCOMPARE(test.result->last().id, std::optional<QString>("5006"));
        QCOMPARE(test.result->last().markObtain, std::optional<QString>("7.5"));
        QCOMPARE(test.result->last().questionAttemptNo, std::optional<QString>("2"));
    }
};

QTEST_GUILESS_MAIN(TestOnlineTestAttempt)
#include "tst_online_test_attempt.moc"
