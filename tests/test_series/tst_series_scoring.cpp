// The stand-in's scoring of a submission ("validateexam") against the seeded keys of test 9001:
// every question is worth 2.00 and costs 0.50 when wrong; 101 single (key B), 102 MultiAnswer
// (A and C), 103 RangeAnswer (12 to 13), "4a" (can't be numbered), 201 single with a "NULL" option
// (B), 202 single with E and F (F), 203 MultiAnswer (A, C, E), 301 single (B).
#include "core/network/api_request.h"
#include "features/online_test_series/data/models/validate_exam.response.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "service_fixture.h"

#include <QCoroTask>
#include <QTest>

using namespace zen;
namespace ts = zen::series;
using zen::test::ServiceFixture;

namespace {

// Runs the event loop until the coroutine has finished and hands back its result, so the tests can
// treat each network call as a plain function.
template <typename T>
T waitTask(QCoro::Task<T> task)
{
    // A QCoro task can be moved but not copied, hence the move into waitFor.
    return QCoro::waitFor(std::move(task));
}

} // namespace

// Each test sends a submission through submit() and judges it twice: by the reply and by what the
// server's state then holds. storedAttempts() taken before and after shows whether an attempt was
// kept.
class TestSeriesScoring : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

    // Read from the server's state directly, so the count doesn't depend on any reply.
    size_t storedAttempts() const { return fx->server->state()["test_series"]["attempts"].size(); }

    // Posts a raw "quizarray" as the client's form would carry it.
    Json submit(const QString &quizarray, const QString &quizId = "9001", const QString &userId = "1001")
    {
        // The reply is parsed without looking at the HTTP status; the tests read a refusal from
        // "Success" in the body.
        const HttpResponse r = waitTask(fx->http->postForm(
            apiUrl(*fx->http, "validateexam"), {{"quizarray", quizarray}, {"quizid", quizId}, {"userid", userId}}));
        return parseJsonObject(r.body);
    }

private Q_SLOTS:
    // Runs before each data row too, so an attempt stored by one row can't shift the counts or ids
    // of the next. The argument is the client's time-out in milliseconds.
    void init() { fx = std::make_unique<ServiceFixture>(3000); }
    void cleanup() { fx.reset(); }

    // Each row gives the expected marks, the three counts and the answer reported for one
    // question. Answers by letter come back as option numbers, A as 1 up to F as 6, while range
    // answers come back as typed.
    void scoring_data()
    {
        QTest::addColumn<QString>("quizarray");
        QTest::addColumn<QString>("obtained");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("question");   // whose "useranswer" is checked
        QTest::addColumn<QString>("useranswer"); // "-": left out
        // Builds a submission with one answer. The qId goes in without quotes, as a JSON number,
        // because a text there is refused; the answer is quoted.
        const auto one = [](const char *qId, const char *answer) {
            return QStringLiteral(R"({"data":[{"qId":%1,"cAnswer":"%2"}]})").arg(qId, answer);
        };
        // The marks come back in their shortest form, "2" rather than "2.00".
        QTest::newRow("single right") << one("101", "B") << "2" << 1 << 1 << 0 << "101"
                                      << "2";
        QTest::newRow("single wrong") << one("101", "A") << "-0.5" << 1 << 0 << 1 << "101"
                                      << "1";
        // The right letter B among others doesn't save a single-choice answer, and both letters
        // are still reported.
        QTest::newRow("single with two letters") << one("101", "B,C") << "-0.5" << 1 << 0 << 1 << "101"
                                                 << "2,3";
        QTest::newRow("unanswered") << R"({"data":[]})"
                                    << "0" << 0 << 0 << 0 << "101"
                                    << "-";
        // An empty answer costs nothing and isn't counted as attempted, unlike a wrong one.
        QTest::newRow("empty answer counts as none") << one("101", "") << "0" << 0 << 0 << 0 << "101"
                                                     << "-";
        QTest::newRow("multi in order") << one("102", "A,C") << "2" << 1 << 1 << 0 << "102"
                                        << "1,3";
        // The order of the letters doesn't matter for the marks, and the report gives them sorted.
        QTest::newRow("multi reversed") << one("102", "C,A") << "2" << 1 << 1 << 0 << "102"
                                        << "1,3";
        // The key must be matched exactly: this row has too few letters and the next one too many,
        // and both lose 0.50 with no part marks.
        QTest::newRow("multi part of the key") << one("102", "A") << "-0.5" << 1 << 0 << 1 << "102"
                                               << "1";
        QTest::newRow("multi beyond the key") << one("102", "A,C,D") << "-0.5" << 1 << 0 << 1 << "102"
                                              << "1,3,4";
        QTest::newRow("multi with E") << one("203", "E,C,A") << "2" << 1 << 1 << 0 << "203"
                                      << "1,3,5";
        QTest::newRow("range inside") << one("103", "12.5") << "2" << 1 << 1 << 0 << "103"
                                      << "12.5";
        // Both bounds belong to the range.
        QTest::newRow("range at the lower bound") << one("103", "12") << "2" << 1 << 1 << 0 << "103"
                                                  << "12";
        // The answer is compared as a number, so "13.00" equals the bound 13, but the report keeps
        // the text as typed.
        QTest::newRow("range at the upper bound") << one("103", "13.00") << "2" << 1 << 1 << 0 << "103"
                                                  << "13.00";
        QTest::newRow("range outside") << one("103", "13.01") << "-0.5" << 1 << 0 << 1 << "103"
                                       << "13.01";
        // An answer that can't be read as a number is wrong, not ignored: it counts as attempted
        // and costs 0.50.
        QTest::newRow("range not a number") << one("103", "abc") << "-0.5" << 1 << 0 << 1 << "103"
                                            << "abc";
        QTest::newRow("letter F") << one("202", "F") << "2" << 1 << 1 << 0 << "202"
                                  << "6";
        QTest::newRow("letter E") << one("202", "E") << "-0.5" << 1 << 0 << 1 << "202"
                                  << "5";
        // An answer to a question the test doesn't have changes no count; question 101 is looked
        // at only to see that it stayed unanswered.
        QTest::newRow("unknown qId ignored") << one("999", "A") << "0" << 0 << 0 << 0 << "101"
                                             << "-";
        // Guards against reading the id "4a" as 0 when it fails to convert, which would let qId 0
        // answer that question.
        QTest::newRow("qId 0 of the id 4a matches nothing") << one("0", "D") << "0" << 0 << 0 << 0 << "4a"
                                                            << "-";
        // 101 and 202 are right for 4.00, 201 and the incomplete 203 are wrong for -1.00, and 999
        // is left out: 3 marks from 4 attempted.
        QTest::newRow("fractions and negatives summed")
            << R"({"data":[{"qId":101,"cAnswer":"B"},{"qId":201,"cAnswer":"A"},{"qId":203,"cAnswer":"A"},{"qId":202,"cAnswer":"F"},{"qId":999,"cAnswer":"B"}]})"
            << "3" << 4 << 2 << 2 << "201"
            << "1";
        // Three wrong answers give 3 * -0.5 = -1.5; the total isn't held at zero.
        QTest::newRow("all wrong goes below zero")
            << R"({"data":[{"qId":101,"cAnswer":"A"},{"qId":102,"cAnswer":"B"},{"qId":103,"cAnswer":"99"}]})"
            << "-1.5" << 3 << 0 << 3 << "103"
            << "99";
        // B is right and counts; the later A neither replaces it nor adds a second attempt.
        QTest::newRow("a repeated qId keeps its first answer")
            << R"({"data":[{"qId":101,"cAnswer":"B"},{"qId":101,"cAnswer":"A"}]})"
            << "2" << 1 << 1 << 0 << "101"
            << "2";
    }
    void scoring()
    {
        QFETCH(QString, quizarray);
        QFETCH(QString, obtained);
        QFETCH(int, attempted);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(QString, question);
        QFETCH(QString, useranswer);
        const size_t before = storedAttempts();
        const auto report = ts::ValidateExamResponse::fromJson(submit(quizarray));
        // A failed QCOMPARE leaves the function, so the result below is read only from a
        // successful report.
        QCOMPARE(report.success, std::optional<bool>(true));
        const auto &score = report.result->first();
        QCOMPARE(score.obtainMarks, std::optional<QString>(obtained));
        QCOMPARE(score.attempedQuestion, std::optional<qint64>(attempted));
        QCOMPARE(score.correctAnswer, std::optional<qint64>(correct));
        QCOMPARE(score.wrongAnswer, std::optional<qint64>(wrong));
        // The total covers the whole test whatever was answered, and it includes "4a".
        QCOMPARE(score.totalQuestion, std::optional<qint64>(8));
        // Without this flag, a question missing from the explanations would let the loop end
        // without having checked anything.
        bool seen = false;
        for (const auto &e : *report.examExplanation) {
            if (e.id != question)
                continue;
            seen = true;
            QCOMPARE(e.useranswer.value_or("-"), useranswer);
        }
        QVERIFY(seen);
        // Stored under a new integer id, the submission as it was sent.
        QCOMPARE(storedAttempts(), before + 1);
        // New attempts are added at the end, so the last one is this submission.
        const Json stored = fx->server->state()["test_series"]["attempts"].back();
        QCOMPARE(stored["id"].get<qint64>(), *score.id);
        QVERIFY(stored["id"].get<qint64>() > 5005);
        // Compared as text, which also shows that the JSON wasn't parsed and written out anew
        // before storing.
        QCOMPARE(QString::fromStdString(stored["quizarray"].get<std::string>()), quizarray);
        QCOMPARE(QString::fromStdString(stored["user_id"].get<std::string>()), QString("1001"));
    }

    // One fault anywhere refuses the whole submission. The rows go inward, from text that isn't
    // JSON to the type of a single field.
    void malformedSubmissionStoresNothing_data()
    {
        QTest::addColumn<QString>("quizarray");
        QTest::newRow("not JSON") << "{data:[";
        QTest::newRow("empty") << "";
        QTest::newRow("a list") << R"([{"qId":101,"cAnswer":"B"}])";
        QTest::newRow("data not a list") << R"({"data":{}})";
        // "101" would read as a number, but only a JSON integer is accepted.
        QTest::newRow("qId a text") << R"({"data":[{"qId":"101","cAnswer":"B"}]})";
        QTest::newRow("qId a fraction") << R"({"data":[{"qId":101.5,"cAnswer":"B"}]})";
        QTest::newRow("no cAnswer") << R"({"data":[{"qId":101}]})";
        QTest::newRow("cAnswer a list") << R"({"data":[{"qId":101,"cAnswer":["B"]}]})";
        QTest::newRow("an item not an object") << R"({"data":[101]})";
    }
    void malformedSubmissionStoresNothing()
    {
        QFETCH(QString, quizarray);
        const size_t before = storedAttempts();
        const Json answer = submit(quizarray);
        // The default of true makes a reply without "Success" fail here instead of passing for a
        // refusal.
        QVERIFY(answer.value("Success", true) == false);
        QVERIFY(answer.contains("Message") && answer.at("Message").is_string());
        QCOMPARE(storedAttempts(), before);
    }

    // The empty answer list is accepted in scoring(), so these refusals can only come from the
    // ids: a test 8888 that isn't there and the user "0".
    void refusedSubmissions()
    {
        const size_t before = storedAttempts();
        QVERIFY(submit(R"({"data":[]})", "8888").value("Success", true) == false);
        QVERIFY(submit(R"({"data":[]})", "9001", "0").value("Success", true) == false);
        QCOMPARE(storedAttempts(), before);
    }

    // The client's own body: "+", "&" and Devanagari in a typed answer arrive as typed, and the
    // attempt shows on the list with one more used attempt and a result row.
    void attemptThroughTheClient()
    {
        const auto tests = sl.get<ts::StartTestData>();
        const ts::StartTestRequestModel list{"regular", "1111", "11", "111", "101", "1001"};
        // The first entry is copied out, because the result it belongs to is gone at the end of
        // this statement.
        const auto before = waitTask(tests->call(list)).value().data->first();
        QCOMPARE(before.userAttempt, std::optional<QString>("1"));

        // In a form body a bare "+" means a space and "&" starts the next field, so each must be
        // escaped on the way; the Devanagari digits take several bytes each.
        const QString typed = QString::fromUtf8("12.5 + & १२");
        // 101 and 102 are right and 103 is wrong: 2 + 2 - 0.5 gives the 3.5 expected below.
        const ts::QuizData quiz{{{101, "B"}, {102, "C,A"}, {103, typed}}};
        const auto r = waitTask(sl.get<ts::ValidateExam>()->call({quiz, "9001", "1001"}));
        QVERIFY(r.hasValue());
        const qint64 id = *r.value().firstResultId();
        const Json stored = fx->server->state()["test_series"]["attempts"].back();
        // The text is checked both as stored and as received in the request, so a change on either
        // side of the server's form reading would show.
        QCOMPARE(QByteArray::fromStdString(stored["quizarray"].get<std::string>()), quiz.toText());
        QCOMPARE(fx->lastRequest("validateexam").value("quizarray").toUtf8(), quiz.toText());
        QCOMPARE(r.value().result->first().obtainMarks, std::optional<QString>("3.5")); // range "12.5 + ..." is wrong

        // The list is asked for again; the copy in "before" doesn't change with the server.
        const auto after = waitTask(tests->call(list)).value().data->first();
        QCOMPARE(after.userAttempt, std::optional<QString>("2"));
        QCOMPARE(after.result->size(), 2);
        QCOMPARE(after.result->last().id, std::optional<QString>(QString::number(id)));
        QCOMPARE(after.result->last().markObtain, std::optional<QString>("3.5"));
        QCOMPARE(after.result->last().questionAttemptNo, std::optional<QString>("2"));

        // Her report is hers alone.
        QVERIFY(waitTask(sl.get<ts::GetExamResult>()->call({"9001", "1001", QString::number(id)})).hasValue());
        // The id is the same as in the line above and only the user differs, so the failure comes
        // from the owner check.
        QVERIFY(waitTask(sl.get<ts::GetExamResult>()->call({"9001", "1002", QString::number(id)})).isFailure());
    }
};

QTEST_GUILESS_MAIN(TestSeriesScoring)
#include "tst_series_scoring.moc"
