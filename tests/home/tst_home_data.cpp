// The home data layer over the stand-in: the dashboard's and the categories' status rules (with the
// dashboard's "Session Expired"), the strict readers, the field order of the bodies and writers,
// the lower-case series-detail envelope over test records, the stand-in's seeds and sessions, and
// the locator rows.
#include "core/clock/manual_clock.h"
#include "core/navigation/router.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/home/data/datasources/home_remote_datasource.h"
#include "features/home/data/repositories/home.repository.impl.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/shared/media/domain/video_hosting_link.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <climits>

using namespace zen;
using namespace zen::home;
using zen::test::ServiceFixture;

// Allows a Json to be a column type: writerKeyOrder_data stores records under this type and QFETCH
// takes them out again by the same type. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(zen::Json)

namespace {

// Two small records standing in for the series kinds: the envelope must read any element with
// that element's own reader.
struct ProbeSeries {
    // An optional with no value stands for a key that the reply left out, so tests can tell that
    // apart from an empty text.
    std::optional<QString> id;
    std::optional<QString> title;

    // The brace list fills the fields in the order they are declared, so moving a field means
    // moving its reader here too. The reading is strict: {"id":7} is a decode error, not the text
    // "7".
    static ProbeSeries fromJson(const Json &json)
    {
        const JsonReader r(json, "ProbeSeries");
        return {r.text("id"), r.text("title")};
    }
    // Writes the same keys that fromJson reads. seriesEnvelope depends on this when it writes an
    // envelope, reads it back and compares the two.
    Json toJson() const { return JsonWriter().text("id", id).text("title", title).take(); }
    bool operator==(const ProbeSeries &) const = default;
};

// Reads a key that ProbeSeries does not know. One reply element holding both title and questions
// therefore shows which reader the envelope used.
struct ProbeTest {
    std::optional<qint64> questions;

    static ProbeTest fromJson(const Json &json)
    {
        const JsonReader r(json, "ProbeTest");
        return {r.integer("questions")};
    }
    Json toJson() const { return JsonWriter().integer("questions", questions).take(); }
    bool operator==(const ProbeTest &) const = default;
};

// "value", "server: <message>", "unauthorized: <message>" or "escaped: <kind>".
template <typename T>
QString describe(const Result<T> &r)
{
    if (r.hasValue())
        return QStringLiteral("value");
    if (r.isFailure()) {
        switch (r.failure().kind()) {
        case Failure::Kind::Server:
            return QStringLiteral("server: ") + r.failure().message();
        case Failure::Kind::UnAuthorized:
            return QStringLiteral("unauthorized: ") + r.failure().message();
        // No row expects this text, so a failure of some further kind makes the comparison fail
        // with its message visible in the output.
        default:
            return QStringLiteral("other failure: ") + r.failure().message();
        }
    }
    // Reached only when the result is neither a value nor a failure, which is when escaped() may
    // be read. These are errors that the repository did not turn into a Failure.
    switch (r.escaped().kind) {
    case EscapedError::Kind::Connection:
        return QStringLiteral("escaped: connection");
    case EscapedError::Kind::Timeout:
        return QStringLiteral("escaped: timeout");
    case EscapedError::Kind::Decode:
        return QStringLiteral("escaped: decode");
    default:
        return QStringLiteral("escaped: other");
    }
}

// Returns the keys in the order the object iterates them. The check on writers has meaning because
// Json keeps the order of insertion; a sorting map would put "Message" before "data" whatever the
// writer did.
QStringList keys(const Json &object)
{
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

// Turns the recorded form into "key=value" texts in the order received. Comparing the whole list
// then checks names, values, order and the absence of extra fields in one step.
QStringList formOf(const devserver::DevServer::RecordedRequest &request)
{
    QStringList out;
    for (const auto &[key, value] : request.form)
        out << key + QLatin1Char('=') + value;
    return out;
}

// Runs an event loop until the coroutine ends, so a test can call asynchronous code as if it were
// plain code. The task is moved in because a QCoro task cannot be copied.
template <typename T>
Result<T> wait(QCoro::Task<Result<T>> task)
{
    return QCoro::waitFor(std::move(task));
}

// Looks at critical messages that begin with the exception's name. The capture has to exist before
// the call under test, or the line is not in it.
bool serverExceptionLogged(const zentest::LogCapture &logs)
{
    return !logs.startingWith(QStringLiteral("ServerException"), QtCriticalMsg).isEmpty();
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so overrides,
// expired sessions and request counts start afresh every time. The private helpers wrap the use
// cases and the data source behind a Result, and describe turns that Result into a text the tables
// can hold.
class TestHomeData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // Used by controlPost alone, which keeps the control commands apart from the HTTP client under
    // test.
    QNetworkAccessManager nam;

    // The same three values that dashboardFor sends for user 1001, for the test that builds its
    // own repository instead of asking the locator.
    HomeBody asha() const { return HomeBody{QStringLiteral("1001"), QStringLiteral("windows"), QStringLiteral("m-1")}; }

    // Platform and device are fixed and only the student varies. bodiesGoOutInOrder and
    // requestLogLines expect exactly "windows" and "m-1", so a change here has to be made there as
    // well.
    Result<HomeResponse> dashboardFor(const QString &userId)
    {
        return wait(
            sl.get<GetUserHomeData>()->call(HomeBody{userId, QStringLiteral("windows"), QStringLiteral("m-1")}));
    }

    Result<MainCategoriesResponse> categories(const QString &type)
    {
        return wait(sl.get<GetActiveMainCategoriesData>()->call(MainCategoriesBody{type}));
    }

    // The cast to the concrete class is needed because seriesDetail is a member template, and a
    // template cannot be virtual in the interface. The result is null if another implementation is
    // registered; locatorRows checks that it is not.
    std::shared_ptr<HomeRemoteDataSourceImpl> remote()
    {
        return std::dynamic_pointer_cast<HomeRemoteDataSourceImpl>(sl.get<HomeRemoteDataSource>());
    }

    // Goes from the data source straight into the repository's static rule, without a use case.
    // That lets the rule run over a probe record in place of a real series type.
    template <typename Element>
    Result<SeriesDetailEnvelope<Element>> seriesDetail(SeriesDetailBody body)
    {
        return wait(HomeRepositoryImpl::seriesDetailRule(remote()->seriesDetail<Element>(std::move(body))));
    }

    int controlPost(const QString &action, const QByteArray &json)
    {
        QNetworkRequest request(fx->server->baseUrl().resolved(QUrl(QStringLiteral("/__control/") + action)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // The caller owns a reply from QNetworkAccessManager, so the smart pointer frees it on
        // both return paths.
        std::unique_ptr<QNetworkReply> reply(nam.post(request, json));
        // The spy's wait needs a signal that arrives after it starts. None can be lost between the
        // post and this line, because the event loop does not run in between.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!finished.wait(5000))
            return 0;
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ServiceFixture>(3000);
        // Confirms that the server is listening. If this fails, Qt Test does not go on to the test
        // function.
        QVERIFY(fx->server->baseUrl().port() > 0);
    }
    // Qt Test calls this after a failed test too, so one failing row leaves no server behind for
    // the next.
    void cleanup() { fx.reset(); }

    // The status rules of both endpoints, with the dashboard's "Session Expired", and the errors that
    // escape the repositories (undecodable and mistyped replies).
    void statusRules_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("errorLogged"); // a ServerException at error level

        const QString d = QStringLiteral("dashboard");
        const QString c = QStringLiteral("getactivemaincategories");
        // The values must follow the order and types of the columns above. The body is wrapped in
        // a QByteArray for that reason, since a bare const char pointer would be stored as a
        // QString.
        auto row = [](const char *name, const QString &endpoint, int status, const char *body, const char *outcome,
                      bool logged) {
            QTest::newRow(name) << endpoint << status << QByteArray(body) << outcome << logged;
        };

        row("dashboard: success", d, 200, R"({"data":{},"Success":true,"Message":"ok"})", "value", false);
        row("dashboard: success without data", d, 200, R"({"Success":true})", "value", false);
        // The flag is looked at before the message: with Success true, even the text "Session
        // Expired" is a value.
        row("dashboard: success says Session Expired", d, 200, R"({"Success":true,"Message":"Session Expired"})",
            "value", false);
        // The HTTP status comes before the body, so a 500 fails although its body says Success
        // true. The body is not used for the message either, which is why the 401 below gives
        // "Server Failure" and not an expired session.
        row("dashboard: 500 with a success body", d, 500, R"({"Success":true})", "server: Server Failure", true);
        row("dashboard: 401 Session Expired body unread", d, 401, R"({"Message":"Session Expired"})",
            "server: Server Failure", true);
        row("dashboard: false with message", d, 200, R"({"Success":false,"Message":"Try again later"})",
            "server: Try again later", true);
        // A missing flag counts like false, and the reply's own message is then passed on. Without
        // a message the fallback text is "Server Failure".
        row("dashboard: flag absent with message", d, 200, R"({"Message":"Try again later"})",
            "server: Try again later", true);
        row("dashboard: false without message", d, 200, R"({"Success":false})", "server: Server Failure", true);
        row("dashboard: empty object", d, 200, R"({})", "server: Server Failure", true);
        // The one message that becomes an unauthorized failure. It is also the failure that leaves
        // no ServerException in the log, whether the flag is false, absent or null.
        row("dashboard: Session Expired", d, 200, R"({"Success":false,"Message":"Session Expired"})",
            "unauthorized: Session Expired", false);
        row("dashboard: Session Expired, flag absent", d, 200, R"({"Message":"Session Expired"})",
            "unauthorized: Session Expired", false);
        row("dashboard: Session Expired, flag null", d, 200, R"({"Success":null,"Message":"Session Expired"})",
            "unauthorized: Session Expired", false);
        // The comparison is exact, with no trimming and no folding of case. The blank makes the
        // text 16 characters instead of 15, so it stays an ordinary server failure and keeps its
        // blank.
        row("dashboard: Session Expired with a trailing blank", d, 200,
            R"({"Success":false,"Message":"Session Expired "})", "server: Session Expired ", true);
        row("dashboard: session expired in lower case", d, 200, R"({"Success":false,"Message":"session expired"})",
            "server: session expired", true);
        // From here on the replies cannot be read as the expected records. Such errors leave the
        // repository as a decode error, not as a Failure, and no ServerException is logged.
        row("dashboard: not JSON", d, 200, "<html>busy</html>", "escaped: decode", false);
        row("dashboard: a JSON list", d, 200, "[]", "escaped: decode", false);
        row("dashboard: Success as text", d, 200, R"({"Success":"true"})", "escaped: decode", false);
        row("dashboard: Message as number", d, 200, R"({"Success":false,"Message":5})", "escaped: decode", false);
        row("dashboard: data as list", d, 200, R"({"data":[],"Success":true})", "escaped: decode", false);
        // The percent is a text in the record, as in "10.00", so the number 10 is refused instead
        // of being converted.
        row("dashboard: discount percent as number", d, 200,
            R"({"data":{"rank_achievers":[{"discount_coupon":{"percent":10}}]},"Success":true})", "escaped: decode",
            false);
        // The whole body is read before the status rule is applied. The text "3" for the count
        // stops the reading, so the expired session in the same reply is never reported.
        row("dashboard: mistyped even when declined", d, 200,
            R"({"data":{"notification_count":"3"},"Success":false,"Message":"Session Expired"})", "escaped: decode",
            false);
        row("dashboard: a tag that is a number", d, 200,
            R"({"data":{"trending_courses":[{"tags":["A",1]}]},"Success":true})", "escaped: decode", false);
        row("dashboard: tags as text", d, 200, R"({"data":{"trending_courses":[{"tags":"A"}]},"Success":true})",
            "escaped: decode", false);
        row("dashboard: a slide that is text", d, 200, R"({"data":{"top_slider":["slide"]},"Success":true})",
            "escaped: decode", false);
        row("dashboard: a link as number", d, 200, R"({"data":{"help_section":[{"link":5}]},"Success":true})",
            "escaped: decode", false);
        row("dashboard: connect details as list", d, 200, R"({"data":{"connect_details":[]},"Success":true})",
            "escaped: decode", false);
        row("dashboard: count as text", d, 200, R"({"data":{"notification_count":"3"},"Success":true})",
            "escaped: decode", false);

        row("categories: success with an empty list", c, 200, R"({"Success":true,"data":[]})", "value", false);
        row("categories: 500", c, 500, R"({"Success":true,"data":[]})", "server: Server Failure", true);
        row("categories: false with message", c, 200, R"({"Success":false,"Message":"None here"})", "server: None here",
            true);
        row("categories: flag absent, no message", c, 200, R"({"data":[]})", "server: Server Failure", true);
        // The same body gives an unauthorized failure on the dashboard. Here the special rule does
        // not apply, so the text is an ordinary server message and the exception is logged.
        row("categories: Session Expired is an ordinary failure", c, 200,
            R"({"Success":false,"Message":"Session Expired"})", "server: Session Expired", true);
        row("categories: courses as text", c, 200, R"({"Success":true,"data":[{"id":"1","courses":"5"}]})",
            "escaped: decode", false);
        row("categories: data as object", c, 200, R"({"Success":true,"data":{}})", "escaped: decode", false);
        row("categories: not JSON", c, 200, "Success", "escaped: decode", false);
    }
    void statusRules()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(bool, errorLogged);
        fx->server->setOverride(endpoint, {status, body, 0});
        // Created just before the request so that it holds the lines of this call.
        zentest::LogCapture logs;
        const QString got =
            endpoint == QLatin1String("dashboard") ? describe(dashboardFor("1001")) : describe(categories("2"));
        QCOMPARE(got, outcome);
        QCOMPARE(serverExceptionLogged(logs), errorLogged);
        // Exactly one request, whatever the outcome: neither a 500 nor an unreadable body leads to
        // a second attempt.
        QCOMPARE(fx->server->requestCount(QStringLiteral("/v_123_new_api/") + endpoint), 1);
    }

    void refusedConnectionEscapes()
    {
        // The address is copied first, because the server object that supplies it is destroyed on
        // the next line.
        const QUrl closed = fx->server->baseUrl();
        fx->server.reset(); // nothing listens on the port any more
        // Builds the client, data source and repository by hand around the closed address. The
        // refusal must come out as a connection error and not as a timeout or a Failure.
        const auto r = wait(
            HomeRepositoryImpl(std::make_shared<HomeRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(closed, 2000)))
                .getHomeData(asha()));
        QCOMPARE(describe(r), QStringLiteral("escaped: connection"));
    }

    void notificationCount_data()
    {
        QTest::addColumn<QByteArray>("count"); // the JSON value, or empty for no key
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("present");
        // The fraction is dropped, not rounded: 3.7 gives 3. The next row shows that this goes
        // toward zero, as rounding down would turn -2.9 into -3.
        QTest::newRow("3.7 keeps its whole part") << QByteArray("3.7") << 3 << true;
        QTest::newRow("-2.9 toward zero") << QByteArray("-2.9") << -2 << true;
        QTest::newRow("whole number") << QByteArray("1000") << 1000 << true;
        QTest::newRow("as a real") << QByteArray("4.0") << 4 << true;
        // Numbers outside the range of int stop at its nearest end instead of wrapping. A plain
        // cut to 32 bits would turn 2147483648, one above INT_MAX, into INT_MIN.
        QTest::newRow("above int") << QByteArray("1e12") << INT_MAX << true;
        QTest::newRow("below int") << QByteArray("-1e12") << INT_MIN << true;
        // This is 2^64 - 1, which does not fit a signed 64-bit number. Read as one it would become
        // -1, so the unsigned case has to be handled before the limit is applied.
        QTest::newRow("largest unsigned") << QByteArray("18446744073709551615") << INT_MAX << true;
        QTest::newRow("just above int") << QByteArray("2147483648") << INT_MAX << true;
        // Null and an absent key both mean no count, which differs from a count of 0. The 0 in
        // these two rows is a filler that is not compared.
        QTest::newRow("null") << QByteArray("null") << 0 << false;
        QTest::newRow("absent") << QByteArray() << 0 << false;
    }
    void notificationCount()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, expected);
        QFETCH(bool, present);
        // The number is pasted in without quotes so that the JSON parser sees it as sent. For 3.7
        // the data becomes {"notification_count":3.7}; for an empty column it is {}, with no such
        // key.
        const QByteArray data = count.isEmpty() ? QByteArray("{}") : "{\"notification_count\":" + count + "}";
        fx->server->setOverride("dashboard", {200, R"({"Success":true,"data":)" + data + "}", 0});
        const auto r = dashboardFor("1001");
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        QVERIFY(r.value().data);
        QCOMPARE(r.value().data->notificationCount.has_value(), present);
        // The optional may be dereferenced only when it holds a count; the check above has already
        // settled whether it should.
        if (present)
            QCOMPARE(*r.value().data->notificationCount, expected);
    }

    // An absent key and a null both give no list, while [] gives a list with no entries. Blank
    // entries stay in their place, so ["A","","B"] keeps three elements.
    void tagsAbsentNullEmpty()
    {
        fx->server->setOverride("dashboard", {200,
                                              R"({"Success":true,"data":{"rank_achievers":[
                                    {"id":"1"},{"id":"2","tags":null},{"id":"3","tags":[]},{"id":"4","tags":["A","","B"]}]}})",
                                              0});
        const auto r = dashboardFor("1001");
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        const QList<Course> courses = *r.value().data->rankAchievers;
        QCOMPARE(courses.size(), 4);
        QCOMPARE(courses[0].tags, std::nullopt);
        QCOMPARE(courses[1].tags, std::nullopt);
        QVERIFY(courses[2].tags && courses[2].tags->isEmpty());
        QCOMPARE(courses[3].tags, std::optional<QList<QString>>(QList<QString>{"A", "", "B"}));
        // Lists that are absent stay absent, not empty.
        QCOMPARE(r.value().data->topSlider, std::nullopt);
    }

    void bodiesGoOutInOrder()
    {
        QVERIFY(dashboardFor("1001").hasValue());
        auto sent = fx->lastRequest("dashboard");
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QVERIFY(sent.contentType.startsWith("application/x-www-form-urlencoded"));
        // The whole list is compared, so a renamed, added or reordered field fails here.
        QCOMPARE(formOf(sent), QStringList({"user_id=1001", "platform=windows", "device_id=m-1"}));

        QVERIFY(categories("2").hasValue());
        sent = fx->lastRequest("getactivemaincategories");
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(formOf(sent), QStringList({"type=2"}));
    }

    // The records are default-constructed, yet all their keys are expected. A writer therefore may
    // not leave out a key because its field has no value.
    void writerKeyOrder_data()
    {
        QTest::addColumn<Json>("written");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("HomeBody") << HomeBody{}.toJson() << QStringList{"user_id", "platform", "device_id"};
        QTest::newRow("MainCategoriesBody") << MainCategoriesBody{}.toJson() << QStringList{"type"};
        QTest::newRow("SeriesDetailBody") << SeriesDetailBody{}.toJson() << QStringList{"study_type", "id", "user_id"};
        QTest::newRow("HomeResponse") << HomeResponse{}.toJson() << QStringList{"data", "Success", "Message"};
        QTest::newRow("HomeData") << HomeData{}.toJson()
                                  << QStringList{"top_slider",        "rank_achievers", "trending_courses",
                                                 "success_mantra",    "help_section",   "connect_details",
                                                 "notification_count"};
        QTest::newRow("Slider") << Slider{}.toJson() << QStringList{"id", "url", "title", "description", "link"};
        QTest::newRow("Course") << Course{}.toJson()
                                << QStringList{"id",          "thumbnail", "cat_id", "type",       "title",
                                               "description", "tags",      "price",  "study_type", "discount_coupon"};
        QTest::newRow("ConnectDetail") << ConnectDetail{}.toJson()
                                       << QStringList{"youtube", "whatsapp", "telegram", "instagram", "location"};
        QTest::newRow("MainCategoriesResponse")
            << MainCategoriesResponse{}.toJson() << QStringList{"data", "Success", "Message"};
        QTest::newRow("MainCategory") << MainCategory{}.toJson()
                                      << QStringList{"id",          "title",  "image", "colorcode", "display_order",
                                                     "description", "courses"};
        // The series envelope uses the lower-case status and message, where the two responses
        // above use Success and Message.
        QTest::newRow("series envelope") << SeriesDetailEnvelope<ProbeSeries>{}.toJson()
                                         << QStringList{"data", "status", "message"};
    }
    void writerKeyOrder()
    {
        QFETCH(Json, written);
        QFETCH(QStringList, order);
        QCOMPARE(keys(written), order);
    }

    // What a reader takes, its writer gives back (values unchanged, nested records as objects).
    void seededDashboardRoundTrip()
    {
        const auto r = dashboardFor("1001");
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        const Json written = r.value().toJson();
        // Compares the record read from the server with the one read from its own output, so a
        // field that reader and writer treat differently shows up here.
        QCOMPARE(HomeResponse::fromJson(written), r.value());
        // The percent has to stay the text "10.00". Passing through a number would lose the zeros.
        QCOMPARE(QString::fromStdString(
                     written["data"]["rank_achievers"][0]["discount_coupon"]["percent"].get<std::string>()),
                 QStringLiteral("10.00"));
        // The printed form has no quotes around keys or texts. Only the beginning is compared, as
        // the rest depends on the seeded content.
        QVERIFY(r.value().toString().startsWith(QStringLiteral("{data: {top_slider: [{id: 1, ")));
    }

    void requestLogLines()
    {
        zentest::LogCapture logs;
        QVERIFY(dashboardFor("1001").hasValue());
        QStringList network;
        // Keeps the network category alone, so lines logged by other parts of the program do not
        // disturb the count or the positions below.
        for (const auto &line : logs.all())
            if (line.category == QLatin1String("zenvaro.network"))
                network << line.text;
        QCOMPARE(network.size(), 3);
        QCOMPARE(network[0], QStringLiteral("Dashboard request"));
        QCOMPARE(network[1], QStringLiteral("BODY: {user_id: 1001, platform: windows, device_id: m-1}"));
        // Only the start is fixed: the status, the separator and the opening brace. The body after
        // it is the seeded dashboard.
        QVERIFY(network[2].startsWith(QStringLiteral("RESPONSE: 200 || {")));
    }

    // The lower-case envelope, read over a test record.
    void seriesEnvelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("count");       // elements of "data", -1 for no list
        QTest::addColumn<QString>("firstId"); // of the first series, empty for none
        // In rows that end in a failure or an escaped error, the count and the first id are
        // fillers; the test returns before it compares them.
        auto row = [](const char *name, int status, const char *body, const char *outcome, int count,
                      const char *first) {
            QTest::newRow(name) << status << QByteArray(body) << outcome << count << first;
        };
        row("status true, data []", 200, R"({"data":[],"status":true})", "value", 0, "");
        row("status true, two series", 200,
            R"({"data":[{"id":"7","title":"Seven"},{"id":"8"}],"status":true,"message":"found"})", "value", 2, "7");
        // A successful reply without data is still a value. The -1 keeps it apart from the first
        // row, where the list is present and empty.
        row("status true, no data", 200, R"({"status":true})", "value", -1, "");
        // Keys are matched with their case. Success and Message are not seen here, so the status
        // counts as absent and the text "found" is not used.
        row("upper-case envelope only", 200, R"({"Success":true,"Message":"found","data":[{"id":"7"}]})",
            "server: Server Failure", 0, "");
        row("status false with message", 200, R"({"status":false,"message":"Series not found"})",
            "server: Series not found", 0, "");
        // The message keeps its outer and inner blanks. After "server:" come two blanks, one from
        // describe and one from the message.
        row("status false, message kept as sent", 200, R"({"status":false,"message":" Not  yours "})",
            "server:  Not  yours ", 0, "");
        row("status false, no message", 200, R"({"status":false})", "server: Server Failure", 0, "");
        row("status absent with message", 200, R"({"message":"Later"})", "server: Later", 0, "");
        row("status null", 200, R"({"status":null,"data":[]})", "server: Server Failure", 0, "");
        row("status 500", 500, R"({"status":true,"data":[]})", "server: Server Failure", 0, "");
        row("status as text", 200, R"({"status":"true","data":[]})", "escaped: decode", 0, "");
        row("message as number", 200, R"({"status":false,"message":404})", "escaped: decode", 0, "");
        row("data as object", 200, R"({"status":true,"data":{"id":"7"}})", "escaped: decode", 0, "");
        row("an element that is text", 200, R"({"status":true,"data":["7"]})", "escaped: decode", 0, "");
        // The envelope is well formed, but the id of its element is a number. The strict element
        // reader makes the whole reply undecodable; the element is not skipped.
        row("an element of the wrong type", 200, R"({"status":true,"data":[{"id":7}]})", "escaped: decode", 0, "");
        row("not JSON", 200, "status: true", "escaped: decode", 0, "");
    }
    void seriesEnvelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        QFETCH(int, count);
        QFETCH(QString, firstId);
        fx->server->setOverride("study_type_details", {status, body, 0});
        zentest::LogCapture logs;
        const auto r = seriesDetail<ProbeSeries>(SeriesDetailBody{"video_series", "7", "1001"});
        QCOMPARE(describe(r), outcome);
        // A ServerException must be logged exactly when the expected outcome begins with "server".
        // Values and decode errors leave none.
        QCOMPARE(serverExceptionLogged(logs), outcome.startsWith(QLatin1String("server")));
        if (!r.hasValue())
            return;
        QCOMPARE(r.value().data ? int(r.value().data->size()) : -1, count);
        // There is no first series when the list is absent or empty, and the expected id is then
        // the empty text. With two series the first in the reply's order is taken, here "7".
        const auto first = r.value().firstSeries();
        QCOMPARE(first ? first->id.value_or(QString()) : QString(), firstId);
        // Writing and reading back must give an equal envelope, which also covers the difference
        // between no data and an empty list.
        QCOMPARE(SeriesDetailEnvelope<ProbeSeries>::fromJson(r.value().toJson()), r.value());
    }

    // Both kinds post the same body to the same endpoint; only the reading of "data" differs.
    void seriesKindsShareTheRequest()
    {
        // One element carries the keys of both probe records. Each reader takes its own and passes
        // over the rest without an error.
        fx->server->setOverride("study_type_details",
                                {200, R"({"data":[{"id":"7","title":"Seven","questions":40}],"status":true})", 0});
        const SeriesDetailBody body{"test_series", "7", "1001"};
        const auto series = seriesDetail<ProbeSeries>(body);
        // The request is kept now because the next call replaces it as the last one.
        const auto first = fx->lastRequest("study_type_details");
        const auto tests = seriesDetail<ProbeTest>(body);
        const auto second = fx->lastRequest("study_type_details");
        QVERIFY(series.hasValue() && tests.hasValue());
        QCOMPARE(series.value().firstSeries()->title, std::optional<QString>("Seven"));
        QCOMPARE(tests.value().firstSeries()->questions, std::optional<qint64>(40));
        QCOMPARE(formOf(first), QStringList({"study_type=test_series", "id=7", "user_id=1001"}));
        QCOMPARE(formOf(second), formOf(first));
        QCOMPARE(second.method, QStringLiteral("POST"));
        // Two requests for the same body show that the second call was not answered from a stored
        // reply.
        QCOMPARE(fx->server->requestCount("/v_123_new_api/study_type_details"), 2);
    }

    // The columns hold the sizes of the seeded sections. A changed seed has to be matched here,
    // and for user 1001 also in firstStudentSeedCoversTheCases.
    void seededStudents_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<int>("slides");
        QTest::addColumn<int>("count"); // -1: none
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("trending");
        QTest::newRow("Asha: five slides, badge 3") << "1001" << true << 5 << 3 << 5 << 2;
        QTest::newRow("Rohan: 1000, empty sections") << "1002" << true << 2 << 1000 << 0 << 0;
        QTest::newRow("Priya: no count") << "1003" << true << 3 << -1 << 1 << 1;
        QTest::newRow("Kabir: no data") << "1004" << false << 0 << -1 << 0 << 0;
    }
    void seededStudents()
    {
        QFETCH(QString, userId);
        QFETCH(bool, hasData);
        QFETCH(int, slides);
        QFETCH(int, count);
        QFETCH(int, rank);
        QFETCH(int, trending);
        const auto r = dashboardFor(userId);
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        QCOMPARE(r.value().success, std::optional<bool>(true));
        QCOMPARE(r.value().data.has_value(), hasData);
        // Without data there is nothing to dereference below. The remaining columns of that row
        // are fillers.
        if (!hasData)
            return;
        const HomeData &data = *r.value().data;
        QCOMPARE(data.topSlider.value_or(QList<Slider>{}).size(), slides);
        QCOMPARE(data.notificationCount.value_or(-1), count);
        QCOMPARE(data.rankAchievers.value_or(QList<Course>{}).size(), rank);
        QCOMPARE(data.trendingCourses.value_or(QList<Course>{}).size(), trending);
        // The sizes above use an empty list for an absent one, so they cannot tell the two apart.
        // This line demands that the sections are present, even for the student whose two course
        // lists have no entries.
        QVERIFY(data.rankAchievers && data.trendingCourses && data.successMantra && data.helpSection);
        QVERIFY(data.connectDetails);
    }

    void newStudentGetsTheDefaultDashboard()
    {
        // Adds a user straight to the server's state, with no dashboard to go with it. Being a
        // known user is enough: an id that is not known gets "Session Expired", as
        // sessionByStudent shows.
        fx->server->state()["users"].push_back({{"id", "2001"}, {"email", "new@example.com"}});
        const auto r = dashboardFor("2001");
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        QVERIFY(r.value().data && r.value().data->topSlider);
        QVERIFY(!r.value().data->topSlider->isEmpty());
    }

    // The seed of the first student holds every case the dashboard must show.
    void firstStudentSeedCoversTheCases()
    {
        const auto r = dashboardFor("1001");
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        // A reference into r, which therefore has to live until the end of the test.
        const HomeData &data = *r.value().data;

        QList<std::optional<QString>> links;
        for (const Slider &s : *data.topSlider)
            links << s.link;
        QCOMPARE(links.size(), 5);
        // The first slide has no link and the second has an empty one. Both cases are kept in the
        // seed because the record tells them apart.
        QCOMPARE(links[0], std::nullopt);
        QCOMPARE(links[1], std::optional<QString>(""));
        // The two video links are written in different forms, a watch address with a v parameter
        // and a short youtu.be address. The helper must find the id in both.
        QCOMPARE(media::VideoHostingLink::videoIdFromLink(links[2].value_or("")),
                 std::optional<QString>("ZnvDemo0001"));
        QVERIFY(links[2]->contains("watch?v="));
        QCOMPARE(media::VideoHostingLink::videoIdFromLink(links[3].value_or("")),
                 std::optional<QString>("ZnvClip0002"));
        QVERIFY(links[3]->contains("youtu.be/"));
        // A link that is neither empty nor an address, kept as the plain text it is.
        QCOMPARE(links[4], std::optional<QString>("word"));

        QSet<QString> studyTypes, percents, prices;
        QList<std::optional<QList<QString>>> tags;
        bool priceAbsent = false;
        // Joins both course lists, five and two by the counts in seededStudents. The loop keeps
        // the joined temporary list alive while it runs.
        for (const Course &c : *data.rankAchievers + *data.trendingCourses) {
            // A course without a study type adds an empty text to the set, and the comparison
            // below then fails.
            studyTypes << c.studyType.value_or("");
            tags << c.tags;
            if (c.discountCoupon)
                percents << c.discountCoupon->percent.value_or("");
            if (c.price)
                prices << *c.price;
            else
                priceAbsent = true;
        }
        QCOMPARE(studyTypes, QSet<QString>({"video_series", "test_series"}));
        QVERIFY(tags.contains(QList<QString>{"A", "", "B"}));
        QVERIFY(tags.contains(QList<QString>{"", "A"}));
        QCOMPARE(percents, QSet<QString>({"10.00", "12.5"}));
        // The prices are texts, so "499" and "499.00" are two members of the set. Sets are used
        // because the order and number of courses do not matter here.
        QCOMPARE(prices, QSet<QString>({"499", "499.00", "0"}));
        QVERIFY(priceAbsent);

        // The descriptions of a section are joined before the search, so the link and the picture
        // may be in different slides, but each of the two sections needs both.
        for (const QList<Slider> &section : {*data.successMantra, *data.helpSection}) {
            QString html;
            for (const Slider &s : section)
                html += s.description.value_or("");
            QVERIFY(html.contains("<a href="));
            QVERIFY(html.contains("<img "));
        }
    }

    // Every picture the seeds point at is served by the stand-in.
    void seedPicturesAreServed()
    {
        QSet<QString> addresses;
        // Walks the JSON down to its texts. The lambda receives itself as an argument because it
        // cannot refer to its own name while its type is still being deduced.
        const auto collect = [&](const Json &value, auto &&self) -> void {
            if (value.is_string()) {
                // Stops at a quote or a blank, so it also finds addresses inside the HTML of a
                // description. The port may be any number, and one text may hold several matches.
                static const QRegularExpression url(QStringLiteral("http://127\\.0\\.0\\.1:\\d+/files/[^\"\\s]+"));
                auto it = url.globalMatch(QString::fromStdString(value.get<std::string>()));
                while (it.hasNext())
                    addresses << it.next().captured();
            } else if (value.is_structured()) {
                for (const Json &child : value)
                    self(child, self);
            }
        };
        for (const char *key : {"dashboard", "main_categories"}) {
            // Reads the addresses from a reply the server has built, not from the raw state, so
            // they are checked in the form in which a client receives them.
            const auto reply = fx->server->jsonReply(fx->server->state()[key]);
            collect(Json::parse(reply.body.toStdString()), collect);
        }
        // Without this lower limit the loop below would pass with nothing to check, for example if
        // the pattern no longer matched the seeds.
        QVERIFY(addresses.size() >= 10);
        for (const QString &address : addresses) {
            const HttpResponse got = QCoro::waitFor(fx->http->get(QUrl(address)));
            // The size is checked as well as the status, so that a reply of 200 with an empty or
            // tiny body does not count as a picture.
            QVERIFY2(got.status == 200 && got.body.size() > 100, qPrintable(address));
        }
    }

    void sessionByStudent_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("seeded student") << "1002"
                                        << "value";
        QTest::newRow("unknown student") << "999999"
                                         << "unauthorized: Session Expired";
        QTest::newRow("no student") << ""
                                    << "unauthorized: Session Expired";
        QTest::newRow("id with a blank") << "1001 "
                                         << "unauthorized: Session Expired";
    }
    void sessionByStudent()
    {
        QFETCH(QString, userId);
        QFETCH(QString, outcome);
        QCOMPARE(describe(dashboardFor(userId)), outcome);
    }

    void expiredSessionUntilNextLogin()
    {
        QCOMPARE(controlPost("expire-session", R"({"user_id":"1001"})"), 200);
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("unauthorized: Session Expired"));
        // Asked a second time on purpose: reporting the expiry does not end it.
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("unauthorized: Session Expired"));
        // The expiry belongs to one student and leaves the others alone.
        QCOMPARE(describe(dashboardFor("1002")), QStringLiteral("value"));
        // The categories do not check the session.
        QCOMPARE(describe(categories("1")), QStringLiteral("value"));

        // A successful login by the same student is what makes the session valid again, as the
        // next dashboard call shows.
        const auto login = wait(sl.get<auth::LoginUser>()->call(
            auth::LoginBody{"asha.verma@example.com", "Pass +&word 1", "windows", "m-1"}));
        QVERIFY(login.hasValue() && login.value().success.value_or(false));
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("value"));

        // A wrong key and an empty id are both refused with 400. The last line confirms that
        // neither of them expired the session that the login had just renewed.
        QCOMPARE(controlPost("expire-session", R"({"user":"1001"})"), 400);
        QCOMPARE(controlPost("expire-session", R"({"user_id":""})"), 400);
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("value"));
    }

    void expiryClearedByReset()
    {
        fx->server->expireSession("1001");
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("unauthorized: Session Expired"));
        // The server goes on listening at the same address after its reset, so the next call works
        // through the same client.
        fx->server->reset();
        QCOMPARE(describe(dashboardFor("1001")), QStringLiteral("value"));
    }

    void seededCategories_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count"); // -1: the stand-in declines the type
        QTest::newRow("test series") << "1" << 3;
        QTest::newRow("classroom") << "2" << 4;
        QTest::newRow("modules") << "4" << 2;
        QTest::newRow("free content has none") << "3" << -1;
        QTest::newRow("unknown") << "9" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void seededCategories()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        const auto r = categories(type);
        // A type without categories is a declined request with a message, not a success with an
        // empty list.
        if (count < 0) {
            QCOMPARE(describe(r), QStringLiteral("server: No categories found for this type"));
            return;
        }
        QVERIFY2(r.hasValue(), qPrintable(describe(r)));
        const QList<MainCategory> list = *r.value().data;
        QCOMPARE(list.size(), count);
        for (const MainCategory &c : list) {
            QVERIFY(c.id && c.title && !c.title->isEmpty());
            // The picture address has to begin with this run's base URL, since the port is known
            // only once the server listens.
            QVERIFY(c.image && c.image->startsWith(fx->server->baseUrl().toString() + "/files/"));
            QVERIFY(c.colorcode && c.colorcode->startsWith('#'));
            QVERIFY(c.description && !c.description->isEmpty());
            // An absent number of courses counts as 0 and fails here too.
            QVERIFY(c.courses.value_or(0) > 0);
        }
    }

    void locatorRows()
    {
        const auto home = sl.get<GetUserHomeData>();
        // Shared pointers are compared by address, so this proves that the locator returns the
        // same object each time, not merely an equal one.
        QCOMPARE(sl.get<GetUserHomeData>(), home);
        const auto cats = sl.get<GetActiveMainCategoriesData>();
        // Both use cases must share one repository instance.
        QCOMPARE(cats->repository(), home->repository());
        QVERIFY(std::dynamic_pointer_cast<HomeRepositoryImpl>(home->repository()));
        QVERIFY(remote());
        QCOMPARE(sl.get<HomeRemoteDataSource>(), sl.get<HomeRemoteDataSource>());
        QCOMPARE(sl.get<Clock>(), sl.get<Clock>());
        // The clock of the system applies when none is handed in. The part below replaces it.
        QVERIFY(std::dynamic_pointer_cast<SystemClock>(sl.get<Clock>()));

        // A clock handed to init is the clock of the process.
        auto manual = std::make_shared<ManualClock>(42);
        // The locator is emptied before init runs a second time. The preferences and the HTTP
        // client of the fixture are passed in again, so only the device and the clock are new.
        sl.reset();
        zen::init(PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>("m"), manual});
        QCOMPARE(sl.get<Clock>(), std::shared_ptr<Clock>(manual));
        // processClock has to follow the new registration as well; the 42 given to the manual
        // clock shows that it is the same one.
        QCOMPARE(processClock()->nowMs(), qint64(42));
    }

    // The records that travel as router extras.
    void extrasAreMetatypes()
    {
        // Fields not named in the initialiser stay without a value, and the comparison after the
        // trip through QVariant covers them too.
        const MainCategoriesResponse response{QList<MainCategory>{MainCategory{.id = "1", .courses = 3}}, true, "ok"};
        const QVariant v = QVariant::fromValue(response);
        // QVariant gives a default-constructed record when the type does not match, so comparing
        // with a filled record also proves that the type was kept.
        QCOMPARE(v.value<MainCategoriesResponse>(), response);
        QVERIFY(extraOf<MainCategoriesResponse>().accepts(v));

        const QList<Slider> slides{Slider{.id = "1", .link = "word"}};
        QVERIFY(extraOf<QList<Slider>>().accepts(QVariant::fromValue(slides)));
        // The check goes by the stored type: a response is not accepted as a list of slides,
        // although it holds a list itself. The last line does the same for lists of two different
        // records.
        QVERIFY(!extraOf<QList<Slider>>().accepts(v));
        QVERIFY(extraOf<Slider>().accepts(QVariant::fromValue(slides.first())));
        // The tags are an empty list here, not an absent one, and must still be so after the trip
        // through QVariant.
        const QList<Course> courses{Course{.id = "11", .tags = QList<QString>{}}};
        QCOMPARE(QVariant::fromValue(courses).value<QList<Course>>(), courses);
        QVERIFY(!extraOf<QList<Course>>().accepts(QVariant::fromValue(slides)));
    }
};

// Starts a core application without a graphical interface, which is enough for the event loop and
// the network. The moc file is included after it because a class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(TestHomeData)
#include "tst_home_data.moc"
