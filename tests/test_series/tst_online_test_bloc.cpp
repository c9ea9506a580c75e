// The attempt engine against use cases that answer what the test says: numbering across subjects,
// what each footer action sends and counts, reports, the one submission, and what QML reads.
#include "fake_calls.h"
#include "features/online_test_series/presentation/bloc/online_test/online_test_bloc.h"
#include "support/log_capture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace zen::series;
using namespace zen::series::online_test;
using seriestest::FakeCall;

namespace {

using ExamFake = FakeCall<ExamSubjects, ExamPageBody>;
using ReportFake = FakeCall<SubscribeResponse, ReportQuestionBody>;
using ValidateFake = FakeCall<ValidateExamResponse, ValidateExamBody>;

// The handlers' order is the events' order.
template <size_t I>
using EventAt = std::variant_alternative_t<I, OnlineTestEvent>;
// Pins four events to their places in the variant. An event inserted at place 3, say, would push
// ChangeReportType from 7 to 8 and stop the build at the assertion below.
constexpr bool eventsInHandlerOrder =
    std::is_same_v<EventAt<0>, ChangePage> && std::is_same_v<EventAt<7>, ChangeReportType> &&
    std::is_same_v<EventAt<9>, LoadExamData> && std::is_same_v<EventAt<10>, FinishExam>;
static_assert(eventsInHandlerOrder);

// Makes a question with six option slots, where the fourth is the text "NULL" and the fifth is
// blank. Both are to be left out on screen while the sixth keeps its letter F. Without a type the
// field stays unset, and such a question behaves as single choice.
QuestionData question(const QString &id, const QString &type = QString())
{
    QuestionData q;
    q.id = id;
    if (!type.isEmpty())
        q.questiontype = type;
    q.question = QStringLiteral("<p>Q ") + id + QStringLiteral("</p>");
    q.answers = {QStringLiteral("a"),    QStringLiteral("b"), QStringLiteral("c"),
                 QStringLiteral("NULL"), QStringLiteral(" "), QStringLiteral("f")};
    q.answersHindi = {QStringLiteral("क"), QStringLiteral("ख"), QStringLiteral("ग"),
                      std::nullopt,        std::nullopt,        QStringLiteral("च")};
    return q;
}

// Subjects with the given questions; an empty id list makes a subject without questions.
ExamSubjects exam(const QList<QPair<QString, QList<QuestionData>>> &subjects)
{
    // The subjects are added in the order given, and that order decides the global index of each
    // question.
    ExamSubjects out;
    for (const auto &[name, questions] : subjects)
        out.set(name, ExamPageResponse{questions});
    return out;
}

// S1: 100 single (left alone), 101 single, 102 MultiAnswer, 103 RangeAnswer; S2: "4a", " 42 ".
ExamSubjects sixQuestions()
{
    // Global indexes run 0 to 3 in S1 and 4 to 5 in S2. The ids of S1 are 100 plus the index,
    // which the expected bodies further down depend on. The two ids of S2 test the conversion to a
    // number: "4a" fails and becomes 0, " 42 " is trimmed to 42.
    return exam(
        {{"S1", {question("100"), question("101"), question("102", "MultiAnswer"), question("103", "RangeAnswer")}},
         {"S2", {question("4a"), question(" 42 ")}}});
}

ValidateExamResponse accepted(qint64 id)
{
    // A successful reply with a single result, whose id the engine then exposes as the resultId
    // field.
    ValidateExamResponse r;
    r.success = true;
    zen::series::Result first;
    first.id = id;
    r.result = QList<zen::series::Result>{first};
    return r;
}

auth::UserModel asha()
{
    // The default user of make(). The id goes into the request bodies; passing std::nullopt to
    // make() instead means nobody is signed in.
    auth::UserModel u;
    u.id = QStringLiteral("1001");
    u.phone = QStringLiteral("5550101001");
    return u;
}

QString kindName(int kind)
{
    // Gives the enumerator's name, so that lists of states read as words in the expectations and
    // in failure output.
    return QString::fromLatin1(QMetaEnum::fromType<OnlineTestBloc::Kind>().valueToKey(kind));
}

} // namespace

// Drives the attempt engine without a network. A slot calls make() to build the engine on three
// fake use cases, usually load() to bring the questions in, and then acts on it directly or
// through act(). The fakes record their calls, reply through a replaceable function, and can hold
// a reply until release(), which is how overlapping requests are played out. The states the engine
// emits are collected in `seen`.
class TestOnlineTestBloc : public QObject {
    Q_OBJECT

    std::shared_ptr<ExamFake> examCall;
    // The fakes are shared with the engine, so a test can replace `answer`, set `hold` or read
    // `calls` after the engine has been built.
    std::shared_ptr<ReportFake> reportCall;
    std::shared_ptr<ValidateFake> validateCall;
    std::unique_ptr<OnlineTestBloc> bloc;
    // Names of the emitted states in order. Tests that care about a later stretch clear it first.
    QStringList seen;

    void make(ExamSubjects subjects, std::optional<auth::UserModel> user = asha())
    {
        // The subjects are captured by value because the fake replies long after this function and
        // its parameter are gone.
        examCall = std::make_shared<ExamFake>([subjects](const ExamPageBody &) { return zen::Result(subjects); });
        reportCall = std::make_shared<ReportFake>([](const ReportQuestionBody &) {
            SubscribeResponse r;
            r.success = true;
            r.message = QStringLiteral("Reported");
            return zen::Result(r);
        });
        validateCall =
            std::make_shared<ValidateFake>([](const ValidateExamBody &) { return zen::Result(accepted(5006)); });
        // A new engine for each call, so no answers, statuses or finished submission carry over
        // between tests.
        bloc = std::make_unique<OnlineTestBloc>(examCall, reportCall, validateCall, std::move(user));
        seen.clear();
        // Connected after construction, so the initial state is not part of the list. The first
        // entry after a load is "Loading".
        connect(bloc.get(), &BlocBase::stateEmitted, this,
                [this](int kind, const QVariantMap &) { seen << kindName(kind); });
    }
    void load(const QString &examId = QStringLiteral("9001"))
    {
        // Passes through Loading and waits until the questions are in place. The status, review
        // and answer holders have no value before that.
        bloc->loadExamData(examId);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::LoadedExamData);
    }
    // Reads the holder without a check, so it needs a finished load. It returns a copy, which lets
    // a test compare the statuses before and after an action.
    QList<QuestionStatus> statuses() const { return *bloc->questionStatus.value(); }
    QByteArray submitted()
    {
        // Finishes the attempt and returns the body handed to the use case, without waiting for
        // the reply. An empty result means that no call was made, which differs from the body
        // {"data":[]} of an attempt without answers.
        bloc->finishExam(QStringLiteral("9001"));
        if (validateCall->calls.isEmpty())
            return {};
        return validateCall->calls.last().quizarray.toText();
    }

    // One footer or option action, as the test screen sends it.
    void act(int g, const QString &action)
    {
        // The verb is what stands before the first colon, and the argument is everything behind
        // it. "tap:B" gives "tap" and "B"; "save" has an empty argument.
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        // With an empty argument "type:" stores a list holding one empty text, while "choose:"
        // stores an empty list. The submission tells these two apart.
        const QString arg = action.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("tap"))
            bloc->chooseAnswer(g, bloc->tappedAnswer(g, arg));
        else if (verb == QLatin1String("type"))
            bloc->chooseAnswer(g, {arg});
        else if (verb == QLatin1String("choose"))
            bloc->chooseAnswer(g, arg.isEmpty() ? QStringList() : arg.split(QLatin1Char(',')));
        else if (verb == QLatin1String("save"))
            bloc->saveAnswer(g, int(OnlineTestBloc::Status::Answered));
        else if (verb == QLatin1String("skip"))
            bloc->skipQuestion(g);
        else if (verb == QLatin1String("mark"))
            bloc->markForReviewQuestion(g);
        else if (verb == QLatin1String("clear")) {
            // The footer's "Clear".
            if (bloc->reviewAt(g) == int(OnlineTestBloc::Review::Marked))
                bloc->unMarkForReviewQuestion(g);
            // Clearing takes up to three steps: remove the review mark if there is one, empty the
            // answer, then set the status back. The last step is needed because emptying the
            // answer leaves the status alone, and a saved question would go on counting as
            // attempted.
            bloc->chooseAnswer(g, {});
            bloc->saveAnswer(g, int(OnlineTestBloc::Status::NotAnswered));
        } else
            QFAIL(qPrintable(action));
    }

private Q_SLOTS:
    // The engine goes after each test; the fakes stay in their members until the next make()
    // replaces them.
    void cleanup() { bloc.reset(); }

    void startsEmpty()
    {
        make(sixQuestions());
        QCOMPARE(bloc->stateKind(), OnlineTestBloc::Kind::OnlineTestInitial);
        QCOMPARE(*bloc->currentIndex.value(), 0);
        QCOMPARE(*bloc->language.value(), QString("ENG"));
        QVERIFY(!bloc->timeLeft.hasValue());
        QVERIFY(!bloc->reportType.hasValue());
        QVERIFY(!bloc->questionStatus.hasValue());
        QVERIFY(!bloc->examData.hasValue());
        // There is no pair of index and reviews until the load has delivered a review map.
        QVERIFY(!bloc->markedQuestionWithIndex());
        // No status map: every count is 0, the total too.
        QCOMPARE(bloc->getTotalQuestions(), 0);
        QCOMPARE(bloc->getAttemptedQuestions(), 0);
        QCOMPARE(bloc->getNotAttemptedQuestions(), 0);
        QCOMPARE(bloc->getNotVisitedQuestions(), 0);
        QCOMPARE(bloc->getVisitedQuestions(), 0);
        // Events that need the questions do nothing before they are there.
        bloc->changePage(2);
        // None of these five actions may create a holder's value or move the page. The checks
        // below look at the index, the answers and the review map.
        bloc->chooseAnswer(0, {"A"});
        bloc->saveAnswer(0, int(OnlineTestBloc::Status::Answered));
        bloc->skipQuestion(0);
        bloc->markForReviewQuestion(0);
        QCOMPARE(*bloc->currentIndex.value(), 0);
        QVERIFY(!bloc->answers.hasValue() && !bloc->reviewStatus.hasValue());
        QCOMPARE(bloc->question(0), QVariantMap());
        // -1 is the reading for a question that is not there; the question map is empty and the
        // model has no rows.
        QCOMPARE(bloc->statusAt(0), -1);
        QCOMPARE(bloc->questions()->rowCount(), 0);
        QCOMPARE(bloc->userId(), QString("1001"));
        QCOMPARE(bloc->userPhone(), QString("5550101001"));
    }

    void numbering_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<int>>("firstOfSubject"); // global index of each subject's first question
        QTest::addColumn<int>("notAnswered");           // the index that starts notAnswered, -1: none
        // Each subject starts where the earlier ones end: with 3 and 2 questions S0 starts at 0
        // and S1 at 3. The very first question is the one on screen, so it starts as not answered.
        QTest::newRow("3 + 2") << QList<int>{3, 2} << QList<int>{0, 3} << 0;
        // An empty first subject takes no indexes, so both subjects start at 0. In this case no
        // question starts as not answered, hence -1.
        QTest::newRow("empty first subject") << QList<int>{0, 2} << QList<int>{0, 0} << -1;
        // The starts are 0, 2 and 2: the empty subject shares its start with the one that follows.
        QTest::newRow("empty middle subject") << QList<int>{2, 0, 1} << QList<int>{0, 2, 2} << 0;
        QTest::newRow("one subject without questions") << QList<int>{0} << QList<int>{0} << -1;
    }
    void numbering()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, firstOfSubject);
        QFETCH(int, notAnswered);
        QList<QPair<QString, QList<QuestionData>>> subjects;
        // Counts on across the subjects, so the question at global index g has the id g + 1, which
        // is checked below.
        int id = 1;
        for (int s = 0; s < counts.size(); ++s) {
            QList<QuestionData> qs;
            for (int d = 0; d < counts[s]; ++d)
                qs.push_back(question(QString::number(id++)));
            subjects.push_back({QStringLiteral("S%1").arg(s), qs});
        }
        make(exam(subjects));
        // Attached before the load so that it watches the model while the questions arrive. A
        // broken model signal then fails the test.
        QAbstractItemModelTester tester(bloc->questions(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        load();
        QCOMPARE(seen, QStringList({"Loading", "LoadedExamData"}));
        const int total = std::accumulate(counts.begin(), counts.end(), 0);
        QCOMPARE(bloc->getTotalQuestions(), total);
        QCOMPARE(bloc->subjectCounts().size(), counts.size());
        QCOMPARE(statuses().size(), total);
        QCOMPARE(bloc->reviewStatus.value()->size(), total);
        QCOMPARE(bloc->answers.value()->size(), total);
        QCOMPARE(bloc->questionIds().size(), total);
        QCOMPARE(bloc->questions()->rowCount(), total);
        for (int g = 0; g < total; ++g) {
            QCOMPARE(statuses()[g], g == notAnswered ? QuestionStatus::notAnswered : QuestionStatus::notVisited);
            QCOMPARE(bloc->reviewStatus.value()->at(g), ReviewStatus::notMarked);
            QVERIFY(bloc->answers.value()->at(g).isEmpty());
            QCOMPARE(bloc->questionIds()[g], QString::number(g + 1)); // ids follow the global order
        }
        for (int s = 0; s < counts.size(); ++s) {
            // The start of an empty subject belongs to the next one or lies past the end. For 2,
            // 0, 1 the index 2 is a question of S2, not of S1.
            if (counts[s] == 0)
                continue;
            QCOMPARE(bloc->subjectOf(firstOfSubject[s]), QStringLiteral("S%1").arg(s));
            QCOMPARE(bloc->localIndexOf(firstOfSubject[s]), 0);
            QCOMPARE(bloc->question(firstOfSubject[s]).value("subject").toString(), QStringLiteral("S%1").arg(s));
        }
        // With 3 and 2 questions this is 4 not visited and 1 not attempted. Without a starting
        // question all of them stay not visited.
        QCOMPARE(bloc->getNotVisitedQuestions(), notAnswered < 0 ? total : total - 1);
        QCOMPARE(bloc->getNotAttemptedQuestions(), notAnswered < 0 ? 0 : 1);
    }

    void aQuestionWithoutIdIsZero()
    {
        QuestionData noId = question("x");
        // An absent id reads as "0" in the id list and is sent as the number 0.
        noId.id.reset();
        make(exam({{"S", {noId}}}));
        load();
        QCOMPARE(bloc->questionIds(), QList<QString>{"0"});
        bloc->chooseAnswer(0, {"A"});
        QCOMPARE(submitted(), QByteArray(R"({"data":[{"qId":0,"cAnswer":"A"}]})"));
    }

    // What each road of one question sends and how it counts. The test has six questions; the
    // first starts not answered and is left alone.
    void actionsSendAndCount_data()
    {
        // Every row works on a fresh set of six questions, and its three counts add up to six.
        // Question 0 accounts for one "not attempted" in each row, so a skipped or cleared
        // question makes that count 2.
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("sent");      // the answer's cAnswer; "-": not sent
        QTest::addColumn<QList<int>>("counts"); // attempted, not attempted, not visited
        // Global indexes into sixQuestions(), one for each kind of question.
        const int single = 1, multi = 2, range = 3;
        QTest::newRow("single saved") << single << QStringList{"tap:B", "save"} << "B" << QList<int>{1, 1, 4};
        // The body follows the answer and the counts follow the status. An unsaved choice is
        // therefore sent although its question still counts as not visited.
        QTest::newRow("single unsaved") << single << QStringList{"tap:B"} << "B" << QList<int>{0, 1, 5};
        // On a single choice question a tap on another letter replaces the first one.
        QTest::newRow("single changed") << single << QStringList{"tap:B", "tap:C"} << "C" << QList<int>{0, 1, 5};
        QTest::newRow("single emptied") << single << QStringList{"tap:B", "choose:"} << "-" << QList<int>{0, 1, 5};
        QTest::newRow("single skipped") << single << QStringList{"tap:B", "skip"} << "-" << QList<int>{0, 2, 4};
        QTest::newRow("single cleared") << single << QStringList{"tap:B", "save", "clear"} << "-"
                                        << QList<int>{0, 2, 4};
        // The reverse of the unsaved row: the status alone makes the question count as attempted,
        // while without an answer there is nothing to send.
        QTest::newRow("single saved without an answer") << single << QStringList{"save"} << "-" << QList<int>{1, 1, 4};
        // After saving, a skip neither drops the answer nor lowers the status.
        QTest::newRow("skip after save changes nothing")
            << single << QStringList{"tap:B", "save", "skip"} << "B" << QList<int>{1, 1, 4};
        QTest::newRow("multi C, A") << multi << QStringList{"tap:C", "tap:A", "save"} << "C,A" << QList<int>{1, 1, 4};
        // A second tap on a chosen letter takes it out again, so C, A, C leaves A.
        QTest::newRow("multi C, A, C") << multi << QStringList{"tap:C", "tap:A", "tap:C"} << "A" << QList<int>{0, 1, 5};
        QTest::newRow("multi emptied") << multi << QStringList{"tap:C", "tap:C"} << "-" << QList<int>{0, 1, 5};
        QTest::newRow("multi skipped") << multi << QStringList{"tap:C", "tap:F", "skip"} << "-" << QList<int>{0, 2, 4};
        QTest::newRow("multi marked and cleared")
            << multi << QStringList{"tap:C", "save", "mark", "clear"} << "-" << QList<int>{0, 2, 4};
        QTest::newRow("range saved") << range << QStringList{"type:12.5", "save"} << "12.5" << QList<int>{1, 1, 4};
        QTest::newRow("range unsaved") << range << QStringList{"type:12.5"} << "12.5" << QList<int>{0, 1, 5};
        // Deleting typed text leaves an answer made of one empty text. It is still sent, with an
        // empty cAnswer, unlike an emptied choice.
        QTest::newRow("range deleted") << range << QStringList{"type:1", "type:"} << "" << QList<int>{0, 1, 5};
        QTest::newRow("range skipped") << range << QStringList{"type:12.5", "skip"} << "-" << QList<int>{0, 2, 4};
        QTest::newRow("range cleared") << range << QStringList{"type:12.5", "save", "clear"} << "-"
                                       << QList<int>{0, 2, 4};
        // The plus, the ampersand and the Devanagari digits must reach the body as they are, not
        // escaped.
        QTest::newRow("range with + & and Devanagari") << range << QStringList{QString::fromUtf8("type:12 + & १२")}
                                                       << QString::fromUtf8("12 + & १२") << QList<int>{0, 1, 5};
    }
    void actionsSendAndCount()
    {
        QFETCH(int, index);
        QFETCH(QStringList, actions);
        QFETCH(QString, sent);
        QFETCH(QList<int>, counts);
        make(sixQuestions());
        load();
        for (const QString &a : actions)
            act(index, a);
        QCOMPARE(bloc->getAttemptedQuestions(), counts[0]);
        QCOMPARE(bloc->getNotAttemptedQuestions(), counts[1]);
        QCOMPARE(bloc->getNotVisitedQuestions(), counts[2]);
        // Visited is the sum of the first two counts, so 1, 1, 4 gives 2 visited.
        QCOMPARE(bloc->getVisitedQuestions(), counts[0] + counts[1]);
        // The counts are read before this call, so they describe the attempt before its
        // submission.
        const QByteArray body = submitted();
        // The id is worked out from the index: 2 gives 102. The body holds at most this one answer
        // because question 0 was left alone.
        const QByteArray expected =
            sent == QLatin1String("-")
                ? QByteArray(R"({"data":[]})")
                : QStringLiteral("{\"data\":[{\"qId\":%1,\"cAnswer\":\"%2\"}]}").arg(100 + index).arg(sent).toUtf8();
        QCOMPARE(body, expected);
        QCOMPARE(validateCall->calls.last().quizid, QString("9001"));
        QCOMPARE(validateCall->calls.last().userid, QString("1001"));
    }

    void submissionInQuestionOrder()
    {
        make(sixQuestions());
        load();
        // Capturing starts before the submission, where the ids are turned into numbers and the
        // bad one is reported.
        zentest::LogCapture logs;
        // The answers are given from the last question to the first, so a body built in the order
        // of answering would fail the comparison.
        act(5, "tap:A");
        act(4, "tap:F");
        act(2, "tap:E"); // no such option shown; the engine keeps what it is given
        act(1, "tap:B");
        QCOMPARE(submitted(), QByteArray(R"({"data":[{"qId":101,"cAnswer":"B"},{"qId":102,"cAnswer":"E"},)"
                                         R"({"qId":0,"cAnswer":"F"},{"qId":42,"cAnswer":"A"}]})"));
        QVERIFY(logs.contains("4a")); // the id that can't be numbered is logged at error level
        // contains() accepts a line of any level; the loop makes sure that one naming the id is
        // critical.
        bool critical = false;
        for (const auto &line : logs.all())
            critical |= line.type == QtCriticalMsg && line.text.contains("4a");
        QVERIFY(critical);
    }

    void finishOnceAndRetry()
    {
        make(sixQuestions());
        load();
        act(1, "tap:B");
        // Replies now wait for release(), which leaves a submission open while a second one is
        // tried.
        validateCall->hold = true;
        // Captured by reference, so flipping it later changes the reply without replacing the
        // function.
        bool fail = true;
        validateCall->answer = [&fail](const ValidateExamBody &) {
            return fail ? zen::Result<ValidateExamResponse>(ServerFailure("Closed")) : zen::Result(accepted(5007));
        };
        seen.clear();
        bloc->finishExam("9001");
        // Dropped, not queued: there is still one call, and `seen` below holds no extra "Loading"
        // for it.
        bloc->finishExam("9001"); // while the first is under way
        QCOMPARE(validateCall->calls.size(), 1);
        // The argument is the place of the call in `calls`, counted from 0.
        validateCall->release(0);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::Error);
        QCOMPARE(bloc->fields().value("message").toString(), QString("Closed"));
        // The attempt is unchanged and can be sent again.
        QCOMPARE(bloc->answerAt(1), QStringList{"B"});
        // An error ends the running submission but not the attempt, so the next finish goes out as
        // the second call.
        fail = false;
        bloc->finishExam("9001");
        QCOMPARE(validateCall->calls.size(), 2);
        validateCall->release(1);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::ExamFinished);
        QCOMPARE(bloc->fields().value("resultId").toString(), QString("5007"));
        QCOMPARE(std::get<ExamFinished>(bloc->state()).response, accepted(5007));
        QCOMPARE(seen, QStringList({"Loading", "Error", "Loading", "ExamFinished"}));
        // Once accepted, a later finish sends nothing.
        bloc->finishExam("9001");
        QCOMPARE(validateCall->calls.size(), 2);
    }

    void answersChangedDuringTheSubmissionAreNotPartOfIt()
    {
        make(sixQuestions());
        load();
        act(1, "tap:B");
        validateCall->hold = true;
        bloc->finishExam("9001");
        // Made after the body was built but before the reply. The submission must hold what was
        // chosen at the moment of finishing: B for 101, and nothing for 102.
        act(1, "tap:C");
        act(2, "tap:A");
        validateCall->release(0);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::ExamFinished);
        QCOMPARE(validateCall->calls.first().quizarray.toText(), QByteArray(R"({"data":[{"qId":101,"cAnswer":"B"}]})"));
    }

    void finishedWithoutResults_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("resultId");
        QTest::newRow("no result list") << QByteArray(R"({"Success":true})") << "0";
        QTest::newRow("empty result list") << QByteArray(R"({"Success":true,"result":[]})") << "0";
        // The first result alone is looked at. Its id is missing, so the answer is 0 and not the 8
        // of the second.
        QTest::newRow("first result without id") << QByteArray(R"({"Success":true,"result":[{},{"id":8}]})") << "0";
        QTest::newRow("two results") << QByteArray(R"({"Success":true,"result":[{"id":7},{"id":8}]})") << "7";
    }
    void finishedWithoutResults()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, resultId);
        make(sixQuestions());
        // The reply goes through the real JSON reading, so an absent list and an empty list reach
        // the engine as they would from a server.
        const auto response = ValidateExamResponse::fromJson(Json::parse(answer.toStdString()));
        validateCall->answer = [response](const ValidateExamBody &) { return zen::Result(response); };
        load();
        bloc->finishExam("9001");
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::ExamFinished);
        QCOMPARE(bloc->fields().value("resultId").toString(), resultId);
    }

    void failureTexts_data()
    {
        QTest::addColumn<int>("which");   // 0 load, 1 report, 2 finish
        QTest::addColumn<int>("failure"); // 0 server, 1 cache, 2 internet (escaped), 3 other escaped
        QTest::addColumn<QString>("text");
        // Three operations with four failures each make twelve rows. The text of a server row is
        // also what the test puts into the ServerFailure, so "Closed" goes in and "Closed" must
        // come out. The escaped errors carry "timed out" or "bad JSON" and must show the general
        // text instead.
        for (int which = 0; which < 3; ++which) {
            const char *name = which == 0 ? "load" : which == 1 ? "report" : "finish";
            QTest::addRow("%s server", name)
                << which << 0 << (which == 0 ? "Question bank not available at this moment." : "Closed");
            QTest::addRow("%s cache", name) << which << 1 << "Cache Failure";
            QTest::addRow("%s no connection", name) << which << 2 << "Unexpected error";
            QTest::addRow("%s unreadable answer", name) << which << 3 << "Unexpected error";
        }
    }
    void failureTexts()
    {
        QFETCH(int, which);
        QFETCH(int, failure);
        QFETCH(QString, text);
        make(sixQuestions());
        // Returns a failure or an escaped error, the two forms in which a use case can report that
        // something went wrong.
        const auto fail = [failure, text]() -> std::variant<Failure, EscapedError> {
            switch (failure) {
            case 0:
                return ServerFailure(text);
            case 1:
                return CacheFailure("Cache Failure");
            case 2:
                return EscapedError{EscapedError::Kind::Timeout, "timed out"};
            default:
                return EscapedError{EscapedError::Kind::Decode, "bad JSON"};
            }
        };
        // The three fakes need results of different types. The empty type_identity argument
        // carries the type, and the visitor wraps whichever alternative was chosen into that
        // result.
        const auto asResult = [&]<typename T>(std::type_identity<T>) {
            return std::visit([](auto f) { return zen::Result<T>(f); }, fail());
        };
        // For a failing load the reply is replaced before the first request. The other two
        // operations need a loaded attempt, so they load normally and fail afterwards.
        if (which == 0)
            examCall->answer = [&](const ExamPageBody &) { return asResult(std::type_identity<ExamSubjects>{}); };
        else
            load();
        if (which == 1) {
            reportCall->answer = [&](const ReportQuestionBody &) {
                return asResult(std::type_identity<SubscribeResponse>{});
            };
            // Without a reason the report would not be sent, and the error would not come.
            bloc->changeReportType("other-issues");
            bloc->reportQuestion("9001", "101");
        } else if (which == 2) {
            validateCall->answer = [&](const ValidateExamBody &) {
                return asResult(std::type_identity<ValidateExamResponse>{});
            };
            bloc->finishExam("9001");
        } else {
            bloc->loadExamData("9001");
        }
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::Error);
        QCOMPARE(bloc->fields().value("message").toString(), text);
        if (which == 0) {
            // A failed load leaves nothing to act on.
            QVERIFY(!bloc->examData.hasValue() && !bloc->questionStatus.hasValue());
            QCOMPARE(bloc->getTotalQuestions(), 0);
        }
    }

    void reports()
    {
        make(sixQuestions());
        load();
        // Drops the states of the load, so the list compared at the end holds those of the
        // reports.
        seen.clear();
        // No reason chosen: nothing is sent and nothing emitted.
        bloc->reportQuestion("9001", "101");
        QCOMPARE(reportCall->calls.size(), 0);
        QVERIFY(seen.isEmpty());

        // Counts the changes of the reason. Setting and clearing it make two; sending a report
        // adds none.
        QSignalSpy reasons(bloc.get(), &OnlineTestBloc::reportTypeChanged);
        bloc->changeReportType("wrong-options");
        QCOMPARE(bloc->reportTypeValue(), QVariant("wrong-options"));
        reportCall->hold = true;
        bloc->reportQuestion("9001", "101");
        // Ignored while a report is open, so a double tap does not report twice.
        bloc->reportQuestion("9001", "101"); // while the first is under way
        QCOMPARE(reportCall->calls.size(), 1);
        const ReportQuestionBody sent = reportCall->calls.first();
        // The second field is the signed-in user's id, which the caller does not pass; the last is
        // the stored reason.
        QCOMPARE(sent, (ReportQuestionBody{"9001", "1001", "101", "wrong-options"}));
        reportCall->release(0);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::QuestionReported);
        QCOMPARE(bloc->fields().value("message").toString(), QString("Reported"));
        QCOMPARE(bloc->reportTypeValue(), QVariant("wrong-options")); // the dialog clears it, not the holder

        // Another report once the dialog of this one has gone. Without a message the holder's own
        // text; reporting never touches the attempt.
        QVERIFY(bloc->isBusy());
        // The engine is still busy when it emits QuestionReported, so the next report has to wait
        // until that has passed.
        QTRY_VERIFY(!bloc->isBusy());
        reportCall->hold = false;
        reportCall->answer = [](const ReportQuestionBody &) {
            SubscribeResponse r;
            r.success = true;
            return zen::Result(r);
        };
        const auto before = statuses();
        bloc->reportQuestion("9001", "0");
        // Waits for the text and not for the state: the state is already QuestionReported from the
        // first report, and a wait for it would end at once.
        QTRY_COMPARE(bloc->fields().value("message").toString(), QString("Question reported successfully!"));
        QCOMPARE(statuses(), before);
        QCOMPARE(seen, QStringList({"Loading", "QuestionReported", "Loading", "QuestionReported"}));

        bloc->clearReportType();
        QVERIFY(!bloc->reportTypeValue().isValid());
        QVERIFY(bloc->reportType.hasValue()); // a value of none
        // Clearing the reason blocks reporting again, so the number of calls stays at 2.
        bloc->reportQuestion("9001", "101");
        QCOMPARE(reportCall->calls.size(), 2);
        QCOMPARE(reasons.size(), 2);
    }

    void nobodySignedIn()
    {
        make(sixQuestions(), std::nullopt);
        load();
        // Without a user the id "0" is sent in all three requests, and the phone is empty.
        QCOMPARE(examCall->calls.first(), (ExamPageBody{"9001", "0"}));
        bloc->changeReportType("other-issues");
        bloc->reportQuestion("9001", "101");
        QCOMPARE(reportCall->calls.first().userId, QString("0"));
        bloc->finishExam("9001");
        QCOMPARE(validateCall->calls.first().userid, QString("0"));
        QCOMPARE(bloc->userPhone(), QString());
    }

    void pagesAndLanguage()
    {
        make(sixQuestions());
        // Set up before the load to show that loading does not announce a page change.
        QSignalSpy pages(bloc.get(), &OnlineTestBloc::currentIndexChanged);
        load();
        bloc->changePage(3);
        bloc->changePage(6); // beyond the last question
        bloc->changePage(-1);
        QCOMPARE(bloc->currentIndexValue(), 3);
        bloc->changePage(5);
        QCOMPARE(bloc->currentIndexValue(), 5);
        // The changes to 3 and to 5 count. Pages 6 and -1 lie outside 0 to 5 and are ignored
        // without a signal.
        QCOMPARE(pages.size(), 2);

        bloc->toggleLanguage();
        QCOMPARE(bloc->languageValue(), QString("HI"));
        bloc->toggleLanguage();
        QCOMPARE(bloc->languageValue(), QString("ENG"));

        bloc->setTimeLeft("89:59");
        QCOMPARE(bloc->timeLeftValue(), QString("89:59"));
        QVERIFY(bloc->hasTimeLeft());
    }

    void markedQuestionWithIndex()
    {
        make(sixQuestions());
        QList<MarkedQuestionWithIndex> pairs;
        // The listener gets the current index together with the review map and is called when
        // either changes, provided both have a value.
        bloc->listenMarkedQuestionWithIndex(this, [&](const MarkedQuestionWithIndex &p) { pairs << p; });
        QVERIFY(pairs.isEmpty()); // no review map yet
        load();
        // The index had its value 0 from the start, so the arrival of the review map completes the
        // first pair.
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.last().currentIndex, 0);
        bloc->changePage(2);
        bloc->markForReviewQuestion(2);
        // One pair from the load, one from the page change and one from the mark.
        QCOMPARE(pairs.size(), 3);
        QCOMPARE(pairs.last().currentIndex, 2);
        QCOMPARE(pairs.last().reviews[2], ReviewStatus::marked);
        QVERIFY(bloc->currentMarked());
        QCOMPARE(bloc->progressAt(2), int(OnlineTestBloc::Progress::ProgressNotVisited)); // marked but not visited
        // From here the progress is followed through its combinations of status and mark. Saving
        // an answer on a marked question keeps the mark.
        act(2, "tap:A");
        act(2, "save");
        QCOMPARE(bloc->progressAt(2), int(OnlineTestBloc::Progress::ProgressMarkedAnswered));
        // Clearing also takes the mark away, so the result is plain "not answered" and not its
        // marked form.
        act(2, "clear");
        QCOMPARE(bloc->progressAt(2), int(OnlineTestBloc::Progress::ProgressNotAnswered));
        QVERIFY(!bloc->currentMarked());
        bloc->markForReviewQuestion(2);
        QCOMPARE(bloc->progressAt(2), int(OnlineTestBloc::Progress::ProgressMarkedNotAnswered));
        bloc->unMarkForReviewQuestion(2);
        act(2, "tap:A");
        act(2, "save");
        QCOMPARE(bloc->progressAt(2), int(OnlineTestBloc::Progress::ProgressAnswered));
    }

    // The views hear about the one question that changed; every change publishes the subject again.
    void oneRowPerChange()
    {
        make(sixQuestions());
        load();
        QAbstractItemModelTester tester(bloc->questions(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Shows how much the views are told to redraw; the spy on the answers counts how often the
        // whole holder is published.
        QSignalSpy rows(bloc->questions(), &QAbstractItemModel::dataChanged);
        QSignalSpy published(&bloc->answers, &SubjectSignals::changed);
        bloc->chooseAnswer(4, {"B"});
        QCOMPARE(published.size(), 1);
        QCOMPARE(rows.size(), 1);
        // The first two arguments of dataChanged are the corners of the changed range. Both at row
        // 4 means that a single row is redrawn.
        QCOMPARE(rows.first().at(0).value<QModelIndex>().row(), 4);
        QCOMPARE(rows.first().at(1).value<QModelIndex>().row(), 4);
        // The index stays usable for the checks below because changing an answer alters a row and
        // does not reset the model.
        const QModelIndex four = bloc->questions()->index(4);
        QCOMPARE(four.data(OnlineTestQuestionModel::AnswerRole).toStringList(), QStringList{"B"});
        QCOMPARE(four.data(OnlineTestQuestionModel::SubjectRole).toString(), QString("S2"));
        // Global index 4 is the first question of S2, so its local index is 0, while the number
        // shown is 4 + 1 = 5 across all subjects.
        QCOMPARE(four.data(OnlineTestQuestionModel::LocalIndexRole).toInt(), 0);
        QCOMPARE(four.data(OnlineTestQuestionModel::QuestionIdRole).toString(), QString("4a"));
        QCOMPARE(four.data(OnlineTestQuestionModel::NumberRole).toInt(), 5);
        bloc->chooseAnswer(6, {"B"}); // no such question
        // An index past the end changes nothing, so neither spy moves on.
        QCOMPARE(published.size(), 1);
        QCOMPARE(rows.size(), 1);
        bloc->skipQuestion(4);
        // One signal from the choice and two from the skip.
        QCOMPARE(rows.size(), 3); // its answer, then its status
        QCOMPARE(four.data(OnlineTestQuestionModel::StatusRole).toInt(), int(OnlineTestBloc::Status::NotAnswered));
    }

    void questionForTheScreen()
    {
        make(sixQuestions());
        load();
        const QVariantMap q = bloc->question(2);
        QCOMPARE(q.value("id").toString(), QString("102"));
        QCOMPARE(q.value("number").toInt(), 3);
        QCOMPARE(q.value("multiAnswer").toBool(), true);
        QCOMPARE(q.value("rangeAnswer").toBool(), false);
        QCOMPARE(q.value("question").toString(), QString("<p>Q 102</p>"));
        // A mark that was not delivered stays an invalid value and is not turned into 0 or an
        // empty text.
        QVERIFY(!q.value("questionMark").isValid());
        const QVariantList options = q.value("options").toList();
        QStringList letters;
        for (const QVariant &o : options)
            letters << o.toMap().value("letter").toString();
        // A letter belongs to the slot, not to the place in the shortened list. The sixth option
        // stays F although two before it are gone, so a tapped letter still names the same option.
        QCOMPARE(letters, QStringList({"A", "B", "C", "F"})); // "NULL" and blank left out
        QCOMPARE(options.last().toMap().value("textHindi").toString(), QString::fromUtf8("च"));
        QCOMPARE(bloc->question(6), QVariantMap());
    }

    void aNewerLoadWins()
    {
        make(sixQuestions());
        examCall->hold = true;
        const ExamSubjects small = exam({{"Only", {question("1")}}});
        // The reply depends on the exam asked for: one question for "old", six for "new". The
        // total at the end tells which load won.
        examCall->answer = [&](const ExamPageBody &b) {
            return zen::Result(b.examid == QLatin1String("old") ? small : sixQuestions());
        };
        bloc->loadExamData("old");
        bloc->loadExamData("new");
        // The newer request is answered first, and the older one comes in late.
        examCall->release(1);
        QTRY_COMPARE(bloc->stateKind(), OnlineTestBloc::Kind::LoadedExamData);
        examCall->release(0);
        // Gives the late reply its chance to be delivered. Without this the test could pass before
        // the reply had arrived.
        QCoreApplication::processEvents();
        // A total of 1 would mean that the older load had overwritten the newer one.
        QCOMPARE(bloc->getTotalQuestions(), 6);
    }

    void closedHolderTakesNothing()
    {
        make(sixQuestions());
        examCall->hold = true;
        bloc->loadExamData("9001");
        // Closing the engine must also close its holders, so that their listeners learn that no
        // more values follow.
        QSignalSpy closedSubject(&bloc->answers, &SubjectSignals::closed);
        bloc->close();
        QCOMPARE(closedSubject.size(), 1);
        // The reply arrives after close() and has to be dropped: no questions are stored, and the
        // state stays at Loading because nothing more is emitted.
        examCall->release(0);
        QCoreApplication::processEvents();
        QVERIFY(!bloc->examData.hasValue());
        QCOMPARE(bloc->stateKind(), OnlineTestBloc::Kind::Loading);
        bloc->setTimeLeft("00:01"); // a last frame of the countdown
        QVERIFY(!bloc->timeLeft.hasValue());
    }
};

// No window is involved, so an application object without a GUI is enough; it supplies the event
// loop that the waits depend on.
QTEST_GUILESS_MAIN(TestOnlineTestBloc)
#include "tst_online_test_bloc.moc"
