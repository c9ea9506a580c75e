// The test-series repository over the stand-in: the success rule of every endpoint, the questions'
// own rule, the locator's rows, and the stand-in's catalogue, subscription, tree and report answers.
#include "core/network/api_request.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/online_test_series/data/repositories/series_repository_impl.h"
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QTest>
#include <functional>

using namespace zen;
namespace ts = zen::series;
using zen::test::ServiceFixture;

namespace {

// What a repository operation gave, in a form the tables can compare.
struct CallOutcome {
    // Value, Failure and Escaped become 0, 1 and 2 when the tables cast them to int. The default
    // is Escaped, so an outcome nobody filled in can't pass for a value.
    enum Kind { Value, Failure, Escaped } kind = Escaped;
    QString message; // the failure's message
    // Only a value can set this, through the check its table entry supplies. A failure or an
    // escape leaves it false.
    bool listsAbsent = false;
};

// Folds the three states of a Result into one comparable record. The value is read only after
// hasValue(), and the absent check runs on it there, so a check may look at the value's fields
// without testing the state itself.
template <typename T, typename AbsentCheck>
CallOutcome outcomeOf(const zen::Result<T> &r, AbsentCheck absent)
{
    if (r.hasValue())
        return {CallOutcome::Value, {}, absent(r.value())};
    if (r.isFailure())
        return {CallOutcome::Failure, r.failure().message(), false};
    // With value and failure ruled out, what remains is an error that escaped the repository's own
    // handling. Its message is carried along, but the tests compare only the kind for these.
    return {CallOutcome::Escaped, r.escaped().message, false};
}

using Call = std::function<CallOutcome(ts::SeriesRepository &)>;

// Runs a coroutine to its end from ordinary test code. waitFor spins an event loop until the task
// finishes, so network replies are still handled while the caller stands still. The task can only
// be moved, hence the std::move.
template <typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// One ready-made call per endpoint, keyed by the endpoint's name. The same name selects the server
// override and the recorded request, so a key has to match the path exactly. A new entry joins
// successRule by itself, but formFieldsInOrder needs its row written by hand.
const QHash<QString, Call> &calls()
{
    // Built on the first use and kept for the whole run. The lambdas take the repository as an
    // argument and capture nothing, because init() fetches a new one for each row while this table
    // lives on.
    static const QHash<QString, Call> table = {
        {"getcategoriesseries",
         [](ts::SeriesRepository &repo) {
             return outcomeOf(wait(repo.getseriesData({"1", "combo", "1001"})), [](const auto &v) { return !v.data; });
         }},
        {"subscribe",
         [](ts::SeriesRepository &repo) {
             // The reply has no list to look for, so the check is a constant true. That lets the
             // value row of successRule treat all endpoints alike.
             return outcomeOf(wait(repo.subscribeTestSeries({"101", "1001", "series", "Pack"})),
                              [](const auto &) { return true; });
         }},
        {"getexamgroupsbyseries",
         [](ts::SeriesRepository &repo) {
             return outcomeOf(wait(repo.getExamGroups({"101"})), [](const auto &v) { return !v.examGroups; });
         }},
        {"getexamunitsbygroup",
         [](ts::SeriesRepository &repo) {
             // Units arrive in a field named examGroups, just as the groups do. Only the endpoint
             // tells the two apart.
             return outcomeOf(wait(repo.getExamUnits({"101", "11"})), [](const auto &v) { return !v.examGroups; });
         }},
        {"gettopicbyseries",
         [](ts::SeriesRepository &repo) {
             return outcomeOf(wait(repo.getExamTopics({"101", "11", "111"})),
                              [](const auto &v) { return !v.examTopics; });
         }},
        {"gettestbytopic",
         [](ts::SeriesRepository &repo) {
             // The ids do not follow the tree here: topic 1111 comes before group 11 and unit 111,
             // and series 101 comes after them. All are plain strings, so a swapped pair would
             // still compile.
             return outcomeOf(wait(repo.getTests({"regular", "1111", "11", "111", "101", "1001"})),
                              [](const auto &v) { return !v.data; });
         }},
        {"startexam",
         [](ts::SeriesRepository &repo) {
             // Named fields set the quiz, user and series only. The form also carries a "type",
             // which the request fills without help from this call.
             return outcomeOf(wait(repo.getExamDetail({.quizId = "9001", .userId = "1001", .seriesId = "101"})),
                              [](const auto &v) { return !v.data; });
         }},
        {"validateexam",
         [](ts::SeriesRepository &repo) {
             // An empty QuizData is enough, since the callers look at the request's shape and the
             // verdict and not at any marking. Absent means that all three parts of the report are
             // missing.
             return outcomeOf(wait(repo.validateExam({ts::QuizData{}, "9001", "1001"})),
                              [](const auto &v) { return !v.result && !v.analysis && !v.examExplanation; });
         }},
        {"reportquestion",
         [](ts::SeriesRepository &repo) {
             return outcomeOf(wait(repo.reportQuestion({"9001", "1001", "101", "wrong-options"})),
                              [](const auto &) { return true; });
         }},
        {"viewreport",
         [](ts::SeriesRepository &repo) {
             return outcomeOf(wait(repo.getResult({"9001", "1001", "5001"})),
                              [](const auto &v) { return !v.result && !v.analysis && !v.examExplanation; });
         }},
        {"submitfeedback",
         [](ts::SeriesRepository &repo) {
             // User first, then quiz, the reverse of the submission and report calls above.
             return outcomeOf(wait(repo.submitQuizFeedback({"1001", "9001", "ok"})), [](const auto &) { return true; });
         }},
    };
    return table;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so overrides, subscriptions and reports
// made in one row don't reach the next. The _data functions run before init(), so they must not
// touch fx or repo.
class TestSeriesRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<ts::SeriesRepository> repo;

private Q_SLOTS:
    void init()
    {
        // The fixture has to stand before the lookup below, as nothing in this class registers a
        // repository with sl itself.
        fx = std::make_unique<ServiceFixture>(3000);
        repo = sl.get<ts::SeriesRepository>();
    }
    void cleanup()
    {
        // Let go of the repository before the fixture. The other way round, this pointer would
        // keep it alive past the fixture it was fetched under.
        repo.reset();
        fx.reset();
    }

    void locatorRows()
    {
        // Every use case is one shared instance over the one repository and its data source.
        QCOMPARE(sl.get<ts::GetUserSeriesContentData>(), sl.get<ts::GetUserSeriesContentData>());
        // Kept as the one pointer the rows below are measured against. Shared pointers compare by
        // address, so a use case holding a second, equally configured repository would fail.
        const auto repository = sl.get<ts::SeriesRepository>();
        // A dynamic_cast on a pointer gives null for any other class, so this checks which
        // implementation the interface is bound to.
        QVERIFY(dynamic_cast<ts::SeriesRepositoryImpl *>(repository.get()));
        QVERIFY(dynamic_cast<ts::SeriesContentDataSourceImpl *>(sl.get<ts::SeriesContentDataSource>().get()));
        QCOMPARE(sl.get<ts::SubscribeTestSeries>()->repository(), repository);
        QCOMPARE(sl.get<ts::SubmitQuizFeedback>()->repository(), repository);
        QCOMPARE(sl.get<ts::ContentTopicContentData>()->repository(), repository);
        QCOMPARE(sl.get<ts::ContentSubTopicContentData>()->repository(), repository);
        QCOMPARE(sl.get<ts::ContentTestContentData>()->repository(), repository);
        QCOMPARE(sl.get<ts::StartTestData>()->repository(), repository);
        QCOMPARE(sl.get<ts::ExamInstructionData>()->repository(), repository);
        QCOMPARE(sl.get<ts::ReportExamQuestion>()->repository(), repository);
        QCOMPARE(sl.get<ts::GetExamData>()->repository(), repository);
        QCOMPARE(sl.get<ts::ValidateExam>()->repository(), repository);
        QCOMPARE(sl.get<ts::GetExamResult>()->repository(), repository);
    }

    // Every endpoint but "exampage": "Success" must be exactly true, else the "Message" (or
    // "Server Failure"); a status other than 200 is "Server Failure" whatever the body; a
    // mistyped "Success" escapes.
    void successRule_data()
    {
        // Every row must stream its values in this column order and with these types. A bare
        // string literal is stored as a QString, but the bodies need an explicit QByteArray.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // Seven rows for each of the eleven entries in calls(), 77 in all. The endpoint's name
        // goes into the row name, so a failing line says which one broke.
        for (const QString &endpoint : calls().keys()) {
            const QByteArray e = endpoint.toUtf8();
            QTest::addRow("%s declined with message", e.constData())
                << endpoint << 200 << QByteArray(R"({"Success":false,"Message":"Not now"})")
                << int(CallOutcome::Failure) << "Not now";
            QTest::addRow("%s declined without message", e.constData())
                << endpoint << 200 << QByteArray(R"({"Success":false})") << int(CallOutcome::Failure)
                << "Server Failure";
            // A missing "Success" counts as not true, so this is a failure with the service's
            // text, not an escape.
            QTest::addRow("%s no verdict", e.constData())
                << endpoint << 200 << QByteArray(R"({"Message":"Hm"})") << int(CallOutcome::Failure) << "Hm";
            // The same body escapes at status 200, two rows below. Getting a plain failure here
            // shows that the status is judged before the body is read.
            QTest::addRow("%s 500 with a body that would not read", e.constData())
                << endpoint << 500 << QByteArray(R"({"Success":"true"})") << int(CallOutcome::Failure)
                << "Server Failure";
            // The bare verdict is a value even with every list missing. The model must leave those
            // lists absent, which successRule checks through listsAbsent.
            QTest::addRow("%s Success alone", e.constData())
                << endpoint << 200 << QByteArray(R"({"Success":true})") << int(CallOutcome::Value) << "";
            QTest::addRow("%s Success as text", e.constData())
                << endpoint << 200 << QByteArray(R"({"Success":"true"})") << int(CallOutcome::Escaped) << "";
            // A body that can't be parsed escapes; it is not turned into "Server Failure".
            QTest::addRow("%s not JSON", e.constData())
                << endpoint << 200 << QByteArray("<html>") << int(CallOutcome::Escaped) << "";
        }
    }
    void successRule()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // Has to be in place before the call, which goes out at once.
        fx->server->setOverride(endpoint, {status, body, 0});
        // Created before the call so that it sees what is logged during it.
        zentest::LogCapture logs;
        // The name comes from calls() itself. An unknown one would give an empty std::function,
        // and calling that throws.
        const CallOutcome got = calls().value(endpoint)(*repo);
        QCOMPARE(int(got.kind), kind);
        // Checked for every kind of outcome, since the request has reached the server even when
        // its answer is declined or unreadable.
        QCOMPARE(fx->lastRequest(endpoint).method, QString("POST"));
        if (kind == CallOutcome::Failure) {
            QCOMPARE(got.message, message);
            // A failure must also leave its trace in the log, whether it came from a declined
            // verdict or from a status of 500.
            QVERIFY(logs.contains("ServerException"));
        }
        if (kind == CallOutcome::Value)
            QVERIFY(got.listsAbsent);
    }

    void formFieldsInOrder_data()
    {
        // One row for each entry in calls(). The keys are in the order they are sent, and their
        // spelling belongs to the endpoint: startexam takes "quiz_id" where validateexam takes
        // "quizid".
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("catalogue") << "getcategoriesseries" << QStringList{"catid", "type", "user_id"};
        QTest::newRow("subscribe") << "subscribe"
                                   << QStringList{"product_id", "user_id", "product_type", "product_name"};
        QTest::newRow("groups") << "getexamgroupsbyseries" << QStringList{"series_id"};
        QTest::newRow("units") << "getexamunitsbygroup" << QStringList{"series_id", "group_id"};
        QTest::newRow("topics") << "gettopicbyseries" << QStringList{"series_id", "group_id", "unit_id"};
        QTest::newRow("tests") << "gettestbytopic"
                               << QStringList{"exam_type", "topic_id", "group_id", "unit_id", "series_id", "user_id"};
        QTest::newRow("figures") << "startexam" << QStringList{"type", "quiz_id", "user_id", "series_id"};
        QTest::newRow("submission") << "validateexam" << QStringList{"quizarray", "quizid", "userid"};
        QTest::newRow("report") << "reportquestion" << QStringList{"quiz_id", "user_id", "question_id", "report_type"};
        QTest::newRow("viewreport") << "viewreport" << QStringList{"quizid", "userid", "result_id"};
        QTest::newRow("feedback") << "submitfeedback" << QStringList{"userid", "quizid", "feedback"};
    }
    void formFieldsInOrder()
    {
        QFETCH(QString, endpoint);
        QFETCH(QStringList, keys);
        calls().value(endpoint)(*repo);
        const auto req = fx->lastRequest(endpoint);
        QStringList sent;
        // The form is a list of pairs and not a map, so this keeps the order on the wire and would
        // also show a key sent twice.
        for (const auto &[key, value] : req.form)
            sent << key;
        QCOMPARE(sent, keys);
        // Only the start is compared, which leaves room for a charset after the type.
        QVERIFY(req.contentType.startsWith("application/x-www-form-urlencoded"));
    }

    // The questions succeed when any subject is named; the service's message never shows.
    void examPageRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("subjects");
        // One fixed text for both a declined verdict and an empty subject list. The "Closed" in
        // the first row must not come through.
        const QString none = "Question bank not available at this moment.";
        QTest::newRow("declined") << 200 << QByteArray(R"({"Success":false,"Message":"Closed"})")
                                  << int(CallOutcome::Failure) << none << QStringList{};
        QTest::newRow("no subjects") << 200 << QByteArray(R"({"Success":true,"subjects":[]})")
                                     << int(CallOutcome::Failure) << none << QStringList{};
        // The subject has no entry of its own in the body and still counts, because the names are
        // taken from the "subjects" list.
        QTest::newRow("a name without key") << 200 << QByteArray(R"({"Success":true,"subjects":["Biology"]})")
                                            << int(CallOutcome::Value) << "" << QStringList{"Biology"};
        // The body holds Chemistry before Physics, while the list says Physics first, and the list
        // wins. Physics is also a bare array here instead of an object with "data", which must not
        // make the answer escape.
        QTest::newRow("two in list order")
            << 200
            << QByteArray(R"({"Success":true,"subjects":["Physics","Chemistry"],"Chemistry":{"data":[]},"Physics":[]})")
            << int(CallOutcome::Value) << "" << QStringList{"Physics", "Chemistry"};
        // A subject is named, yet the status decides first, and the message is "Server Failure"
        // and not the question bank text.
        QTest::newRow("500") << 500 << QByteArray(R"({"Success":true,"subjects":["A"]})") << int(CallOutcome::Failure)
                             << "Server Failure" << QStringList{};
        QTest::newRow("Success as text") << 200 << QByteArray(R"({"Success":"true","subjects":["A"]})")
                                         << int(CallOutcome::Escaped) << "" << QStringList{};
    }
    void examPageRule()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QStringList, subjects);
        fx->server->setOverride("exampage", {status, body, 0});
        // Goes through the use case, as calls() has no entry for this endpoint: its rule differs
        // from the one successRule applies.
        const auto r = wait(sl.get<ts::GetExamData>()->call({"9001", "1001"}));
        // listsAbsent isn't looked at here, so the check can be a constant.
        const CallOutcome got = outcomeOf(r, [](const auto &) { return false; });
        QCOMPARE(int(got.kind), kind);
        if (kind == CallOutcome::Failure)
            QCOMPARE(got.message, message);
        if (r.hasValue())
            QCOMPARE(r.value().names(), subjects);
    }

    void seededQuestions()
    {
        const auto r = wait(sl.get<ts::GetExamData>()->call({"9001", "1001"}));
        QVERIFY(r.hasValue());
        const auto &subjects = r.value();
        QCOMPARE(subjects.names(), QStringList({"Reasoning", "Mathematics", "English", "General Awareness"}));
        // 4 + 3 + 1 + 0 = 8 questions. The same 8 is expected as totalquestion in testsAndFigures
        // and as the number of explanations in viewReport, so a change to the seeded quiz has to
        // reach all three. The subject without questions keeps its place with a 0.
        QCOMPARE(subjects.counts(), QList<int>({4, 3, 1, 0}));
        // find() is dereferenced unchecked. The comparison of names above leaves the function when
        // it fails, so this line is reached only if the subject is there.
        const auto &reasoning = subjects.find("Reasoning")->data;
        QCOMPARE(reasoning[1].questiontype, std::optional<QString>("MultiAnswer"));
        QVERIFY(reasoning[2].isRangeAnswer());
        // An id that is not a number must survive as text.
        QCOMPARE(reasoning[3].id, std::optional<QString>("4a"));
        QCOMPARE(reasoning[3].optionIndexes(), QList<int>({0, 1, 2, 3, 4, 5}));
        QCOMPARE(reasoning[0].optionText(1, true), QString::fromUtf8("सोलह"));
        // Marks stay text, so "2.00" keeps its zeros and is not equal to "2".
        QCOMPARE(reasoning[0].questionMark, std::optional<QString>("2.00"));
        QCOMPARE(reasoning[0].negativeMark, std::optional<QString>("0.50"));
        // The answer key and the explanations stay with the service.
        const HttpResponse raw =
            wait(fx->http->postForm(apiUrl(*fx->http, "exampage"), {{"examid", "9001"}, {"userid", "1001"}}));
        // The raw body is searched because the model could quietly drop a field that had been
        // sent. The status comes first: an error page would hold none of these words and would
        // pass the three checks below.
        QCOMPARE(raw.status, 200);
        QVERIFY(!raw.body.contains("\"key\""));
        QVERIFY(!raw.body.contains("\"range\""));
        QVERIFY(!raw.body.contains("explanation"));
        const auto &maths = subjects.find("Mathematics")->data;
        QCOMPARE(maths[0].optionIndexes(), QList<int>({0, 1, 2})); // "NULL" is no option

        // totalQuestions() counts the questions of all subjects, size() the subjects themselves:
        // 1000 questions spread over 3.
        const auto big = wait(sl.get<ts::GetExamData>()->call({"9003", "1001"}));
        QVERIFY(big.hasValue());
        QCOMPARE(big.value().totalQuestions(), 1000);
        QCOMPARE(big.value().size(), 3);
    }

    // The steps share one server state and depend on their order: read the standing, subscribe,
    // then read it again.
    void catalogueAndSubscription()
    {
        const auto list = wait(sl.get<ts::GetUserSeriesContentData>()->call({"1", "combo", "1001"}));
        QVERIFY(list.hasValue());
        // A hash compares without regard to order, so an extra or missing series is caught
        // wherever it stands. The checks after it do rely on order, with 101 first and 102 second.
        QHash<QString, qint64> standing;
        for (const auto &s : *list.value().data)
            standing.insert(*s.id, *s.isSubscribed);
        QCOMPARE(standing, (QHash<QString, qint64>{{"101", 0}, {"102", 1}}));
        const auto &free = list.value().data->first();
        QCOMPARE(free.videoDuration->size(), 5);
        // A duration without a price must read as absent, not as zero or as empty text.
        QCOMPARE(free.videoDuration->at(1).price, std::nullopt);
        QCOMPARE(free.discountCoupon->percent, std::optional<QString>("12.75"));
        QVERIFY(free.image->startsWith(fx->server->baseUrl().toString()));
        QVERIFY(list.value().data->at(1).expiryDate.has_value());
        QVERIFY(!list.value().data->at(1).discountCoupon->percent->isEmpty());

        const auto topicWise = wait(sl.get<ts::GetUserSeriesContentData>()->call({"1", "indivisual", "1001"}));
        QCOMPARE(topicWise.value().data->size(), 2);

        const auto subscribe = sl.get<ts::SubscribeTestSeries>();
        // Series 101 stood at 0 above, so this subscription is what the second reading further
        // down has to show.
        QVERIFY(wait(subscribe->call({"101", "1001", "series", "SSC CGL Complete Test Pack"})).hasValue());
        const auto paid = wait(subscribe->call({"104", "1001", "series", "English"}));
        QVERIFY(paid.isFailure());
        // The refusal's wording is left open. It only has to be there and differ from the fallback
        // text, which proves that the service's own message came through.
        QVERIFY(!paid.failure().message().isEmpty());
        QVERIFY(paid.failure().message() != "Server Failure");
        // An id outside the catalogue, a product type other than a series, and user 0 are all
        // turned away.
        QVERIFY(wait(subscribe->call({"999", "1001", "series", ""})).isFailure());
        QVERIFY(wait(subscribe->call({"101", "1001", "video", ""})).isFailure());
        QVERIFY(wait(subscribe->call({"101", "0", "series", ""})).isFailure());

        const auto after = wait(sl.get<ts::GetUserSeriesContentData>()->call({"1", "combo", "1001"}));
        // 0 in the first reading, 1 now. The refused calls in between have not undone it.
        QCOMPARE(after.value().data->first().isSubscribed, std::optional<qint64>(1));
        // Another student's standing is her own.
        const auto rohan = wait(sl.get<ts::GetUserSeriesContentData>()->call({"1", "combo", "1002"}));
        QCOMPARE(rohan.value().data->first().isSubscribed, std::optional<qint64>(0));
        // Series 102 was held by 1001 from the start and is 0 for 1002, so the seeded standing is
        // per user too, not just the one made in this test.
        QCOMPARE(rohan.value().data->at(1).isSubscribed, std::optional<qint64>(0));

        // An unknown category is a failure and not an empty list.
        QVERIFY(wait(sl.get<ts::GetUserSeriesContentData>()->call({"99", "combo", "1001"})).isFailure());
    }

    // The stand-in's series detail in the lower-case envelope that the home lookups read.
    void studyTypeDetails_data()
    {
        QTest::addColumn<QString>("studyType");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("status");
        // For rows whose status is false this value is never read, since the test returns before
        // it.
        QTest::addColumn<qint64>("subscribed"); // -1: no series
        QTest::newRow("held paid series") << "series"
                                          << "102" << true << qint64(1);
        QTest::newRow("free series not held") << "series"
                                              << "101" << true << qint64(0);
        QTest::newRow("unknown id") << "series"
                                    << "999" << false << qint64(-1);
        QTest::newRow("class series not here yet") << "video_series"
                                                   << "101" << false << qint64(-1);
    }
    void studyTypeDetails()
    {
        QFETCH(QString, studyType);
        QFETCH(QString, id);
        QFETCH(bool, status);
        QFETCH(qint64, subscribed);
        // Posted directly, without a use case, so that the envelope itself can be examined.
        const HttpResponse raw = wait(fx->http->postForm(apiUrl(*fx->http, "study_type_details"),
                                                         {{"study_type", studyType}, {"id", id}, {"user_id", "1001"}}));
        // Holds for the unknown ids as well: the refusal is in the envelope, not in the HTTP
        // status.
        QCOMPARE(raw.status, 200);
        const Json answer = parseJsonObject(raw.body);
        // The default is the opposite of what is expected, so a missing "status" fails in every
        // row. Expecting false, for instance, an absent key would read as true.
        QCOMPARE(answer.value("status", !status), status);
        QVERIFY(answer.contains("message") && answer.at("message").is_string());
        if (!status)
            return;
        const auto list = answer.at("data");
        QCOMPARE(list.size(), size_t(1));
        // Read with the model the catalogue uses, so both answers have to give a series the same
        // field names and types.
        const auto series = ts::SeriesContentData::fromJson(list.at(0));
        QCOMPARE(series.id, std::optional<QString>(id));
        QCOMPARE(series.isSubscribed, std::optional<qint64>(subscribed));
    }

    // The detail lookup's own rule, through the use case the detail screen holds: "status" alone
    // decides; a "Success"-only envelope is a failure; a mistyped "status" escapes.
    void testSeriesDetailRule_data()
    {
        // Named apart from the envelope's own "status", which is inside the body.
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count"); // series in the value's list, -1 for none
        // An empty list is still a value here, with count 0. The questions treat an empty subject
        // list as a failure.
        QTest::newRow("status true, data []")
            << 200 << QByteArray(R"({"status":true,"data":[]})") << int(CallOutcome::Value) << "" << 0;
        QTest::newRow("status true, one series")
            << 200 << QByteArray(R"({"status":true,"data":[{"id":"101","is_subscribed":0}]})")
            << int(CallOutcome::Value) << "" << 1;
        // Neither "Success" nor the capitalised "Message" is read, so the text is the fallback and
        // not "ok".
        QTest::newRow("Success-only envelope") << 200 << QByteArray(R"({"Success":true,"Message":"ok","data":[]})")
                                               << int(CallOutcome::Failure) << "Server Failure" << -1;
        QTest::newRow("status false with message")
            << 200 << QByteArray(R"({"status":false,"message":"Series not found"})") << int(CallOutcome::Failure)
            << "Series not found" << -1;
        QTest::newRow("status as text") << 200 << QByteArray(R"({"status":"true","data":[]})")
                                        << int(CallOutcome::Escaped) << "" << -1;
        QTest::newRow("500") << 500 << QByteArray(R"({"status":true,"data":[]})") << int(CallOutcome::Failure)
                             << "Server Failure" << -1;
    }
    void testSeriesDetailRule()
    {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, count);
        fx->server->setOverride("study_type_details", {httpStatus, body, 0});
        const auto r = wait(sl.get<home::GetTestSeriesDetail>()->call({"series", "101", "1001"}));
        // The same sorting as outcomeOf: what is neither a value nor a failure has escaped.
        const int got = r.hasValue()    ? int(CallOutcome::Value)
                        : r.isFailure() ? int(CallOutcome::Failure)
                                        : int(CallOutcome::Escaped);
        QCOMPARE(got, kind);
        // Checked for every row, values and order together, because the request must be the same
        // whatever the answer turns out to be.
        QCOMPARE(fx->lastRequest("study_type_details").form,
                 (QList<QPair<QString, QString>>{{"study_type", "series"}, {"id", "101"}, {"user_id", "1001"}}));
        if (r.isFailure())
            QCOMPARE(r.failure().message(), message);
        // -1 keeps an absent list distinct from an empty one, which gives 0.
        if (r.hasValue())
            QCOMPARE(r.value().data ? int(r.value().data->size()) : -1, count);
    }

    void tree()
    {
        const auto groups = wait(sl.get<ts::ContentTopicContentData>()->call({"101"}));
        QVERIFY(groups.hasValue());
        const auto &g = *groups.value().examGroups;
        // The size is settled before g[2] is indexed below. g refers into groups, which therefore
        // has to stay in scope.
        QCOMPARE(g.size(), 3);
        QCOMPARE(ts::countText(g[0].count), QString("3"));
        QCOMPARE(ts::countText(g[2].count), QString("1")); // seeded without a count
        const auto units = wait(sl.get<ts::ContentSubTopicContentData>()->call({"101", "11"}));
        QCOMPARE(units.value().examGroups->first().unitname, std::optional<QString>("Analogy"));
        // Group 13 is known but has no units, which is a value with an empty list. The unknown
        // series at the end of this test is a failure.
        QCOMPARE(wait(sl.get<ts::ContentSubTopicContentData>()->call({"101", "13"})).value().examGroups->size(), 0);
        const auto topics = wait(sl.get<ts::ContentTestContentData>()->call({"101", "11", "111"}));
        // The ids used throughout lead down one branch: series 101, group 11, unit 111, topic
        // 1111.
        QCOMPARE(topics.value().examTopics->first().id, std::optional<QString>("1111"));
        QVERIFY(wait(sl.get<ts::ContentTopicContentData>()->call({"999"})).isFailure());
    }

    void testsAndFigures()
    {
        const auto tests = wait(sl.get<ts::StartTestData>()->call({"regular", "1111", "11", "111", "101", "1001"}));
        QVERIFY(tests.hasValue());
        const auto &list = *tests.value().data;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].userAttempt, std::optional<QString>("1"));
        QVERIFY(list[0].hasResults());
        QCOMPARE(list[1].noOfAttempt, list[1].userAttempt); // used up
        QCOMPARE(list[1].result->size(), 2);
        // Attempts are numbered from 1, so the result at index 1 carries "2".
        QCOMPARE(list[1].result->at(1).questionAttemptNo, std::optional<QString>("2"));
        QCOMPARE(list[2].totalquestion, std::optional<QString>("1000"));
        QCOMPARE(list[0].startdate, std::optional<QString>("2024-03-05"));
        QCOMPARE(list[0].starttime, std::optional<QString>("14:05:00"));
        // The same topic with another exam type gives its own list, so the type has to reach the
        // service as a filter.
        const auto live = wait(sl.get<ts::StartTestData>()->call({"live", "1111", "11", "111", "101", "1001"}));
        QCOMPARE(live.value().data->size(), 1);
        QCOMPARE(live.value().data->first().examType, std::optional<QString>("live"));

        const auto figures =
            wait(sl.get<ts::ExamInstructionData>()->call({.quizId = "9001", .userId = "1001", .seriesId = "101"}));
        QCOMPARE(figures.value().data->deauration, std::optional<QString>("90"));
        // The 4 + 3 + 1 + 0 questions counted in seededQuestions.
        QCOMPARE(figures.value().data->totalquestion, std::optional<QString>("8"));
        QVERIFY(wait(sl.get<ts::ExamInstructionData>()->call({.quizId = "0"})).isFailure());
    }

    // An attempt of another user and one that doesn't exist give the same message, so the answer
    // doesn't reveal which of the two it was.
    void viewReport_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("resultId");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("message");
        QTest::newRow("her own attempt") << "1001"
                                         << "5001" << 200 << true << "";
        QTest::newRow("another student's attempt") << "1001"
                                                   << "5004" << 200 << false << "No report found for this attempt.";
        QTest::newRow("unknown attempt") << "1001"
                                         << "7777" << 200 << false << "No report found for this attempt.";
        QTest::newRow("500") << "1001"
                             << "5001" << 500 << false << "Server Failure";
    }
    void viewReport()
    {
        QFETCH(QString, userId);
        QFETCH(QString, resultId);
        QFETCH(int, status);
        QFETCH(bool, found);
        QFETCH(QString, message);
        if (status != 200)
            fx->server->setOverride("viewreport", {status, std::nullopt, 0});
        const auto r = wait(sl.get<ts::GetExamResult>()->call({"9001", userId, resultId}));
        QCOMPARE(r.hasValue(), found);
        if (!found) {
            // Not having a value could also mean an escape, so the failure is checked for itself
            // before its message is read.
            QVERIFY(r.isFailure());
            QCOMPARE(r.failure().message(), message);
            return;
        }
        const auto &report = r.value();
        // From here on the figures are those of attempt 5001, the only row that is found. A second
        // found row would need its own columns for them.
        QCOMPARE(report.firstResultId(), std::optional<qint64>(5001));
        const auto &score = report.result->first();
        // Fits the marks seededQuestions reads from the first question: 4 right at 2.00 less 2
        // wrong at 0.50 is 8 - 1 = 7, and 8 questions at 2.00 make the total of 16.
        QCOMPARE(score.obtainMarks, std::optional<QString>("7"));
        QCOMPARE(score.totalMarks, std::optional<qint64>(16));
        // 4 right and 2 wrong. The other 2 of the 8 are the explanations at index 3 and 7, which
        // have no user answer.
        QCOMPARE(score.attempedQuestion, std::optional<qint64>(6));
        QCOMPARE(score.correctAnswer, std::optional<qint64>(4));
        QCOMPARE(score.wrongAnswer, std::optional<qint64>(2));
        QCOMPARE(score.userRank, std::optional<QString>("2")); // Rohan scored 14
        QCOMPARE(score.totalUser, std::optional<QString>("3"));
        // The best score reached by any of the three users, not the 16 that could be had.
        QCOMPARE(score.maxMarks, std::optional<QString>("14"));
        QCOMPARE(report.analysis->size(), 4);
        QCOMPARE(report.analysis->at(3).attemped, std::optional<qint64>(0));
        QCOMPARE(report.examExplanation->size(), 8);
        // Letters become option numbers counted from 1 and are put in ascending order: "C,A" is
        // 3,1 and then "1,3". Without the sorting it would not match the correct answer's text.
        const auto &multi = report.examExplanation->at(1);
        QCOMPARE(multi.useranswer, std::optional<QString>("1,3")); // sent as "C,A"
        QCOMPARE(multi.correctanswer, std::optional<QString>("1,3"));
        // For a range question the first two answer fields hold the lower and upper bound, and
        // 12.5 lies between 12 and 13.
        const auto &range = report.examExplanation->at(2);
        QCOMPARE(range.correctanswer, std::optional<QString>("12.5"));
        QCOMPARE(range.answers[0], std::optional<QString>("12"));
        QCOMPARE(range.answers[1], std::optional<QString>("13"));
        QCOMPARE(range.useranswer, std::optional<QString>("12.5"));
        QCOMPARE(report.examExplanation->at(3).useranswer, std::nullopt); // "4a" can't be answered
        QCOMPARE(report.examExplanation->at(7).useranswer, std::nullopt); // left out
        QVERIFY(report.youtubeUrl->contains("ZenvaroRev1"));
        QVERIFY(report.exampdf->startsWith(fx->server->baseUrl().toString()));
        QCOMPARE(report.examname, std::optional<QString>("Reasoning Practice Set 1"));
    }

    void reportAndFeedback()
    {
        const auto report = sl.get<ts::ReportExamQuestion>();
        const auto ok = wait(report->call({"9001", "1001", "101", "wrong-options"}));
        QVERIFY(ok.hasValue());
        QVERIFY(!ok.value().message->isEmpty());
        QVERIFY(wait(report->call({"9001", "1001", "101", ""})).isFailure());
        QVERIFY(wait(report->call({"9001", "1001", "101", "rude"})).isFailure());
        // Read after all three calls. A size of 1 shows that the accepted report was stored once
        // and the two refused ones not at all.
        const Json reports = fx->server->state()["test_series"]["reports"];
        QCOMPARE(reports.size(), size_t(1));
        QCOMPARE(reports[0]["report_type"].get<std::string>(), std::string("wrong-options"));

        // Each part of this text would suffer from careless form encoding: a bare "+" is decoded
        // as a space, a bare "&" ends the field, and the Hindi word needs its UTF-8 bytes escaped.
        // The outer spaces would show any trimming.
        const QString typed = QString::fromUtf8("  Good test + & अच्छा  ");
        QVERIFY(wait(sl.get<ts::SubmitQuizFeedback>()->call({"1001", "9001", typed})).hasValue());
        const Json feedback = fx->server->state()["test_series"]["feedback"];
        // back() takes the newest entry, so the check doesn't depend on how many were there
        // before.
        QCOMPARE(QString::fromStdString(feedback.back()["feedback"].get<std::string>()), typed);
    }
};

// Gives the tests a QCoreApplication, whose event loop wait() needs, without asking for a display.
// The moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSeriesRepository)
#include "tst_series_repository.moc"
