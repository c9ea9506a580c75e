// The classroom's data layer against the in-process stand-in: every operation's outcome for each
// kind of answer (status, success flag, null, HTML, refused connection, time-out), the raw bodies on
// the wire, the log lines of each operation and the secrets that never reach them.
#include "core/network/api_request.h"
#include "features/classroom/data/datasources/classroom_remote_datasource.h"
#include "features/classroom/data/repositories/classroom_repository_impl.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/result_names.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTest>

using namespace zen;
using namespace zen::classroom;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

using zen::test::closedPort;

namespace {

// The names are the key that ties the tables together: endpointOf() maps each to a path, call()
// dispatches on it and the row tags print it. A new operation needs an entry in all of these
// places, and in PurchaseOperations if its errors end up as failures.
const QStringList AllOperations = {
    u"getClassSeriesList"_s, u"getGroupList"_s,         u"getUnitList"_s,        u"getTopicList"_s,
    u"getTopicVideos"_s,     u"startStudentSession"_s,  u"getZoomCredentials"_s, u"addToCart"_s,
    u"applyDiscountCode"_s,  u"generatePaymentToken"_s, u"buyCourse"_s,
};
// For these operations an error such as a time-out is expected as a ServerFailure; for the others
// it is expected to escape. applyDiscountCode belongs to the others although it is part of paying.
const QStringList PurchaseOperations = {u"addToCart"_s, u"generatePaymentToken"_s, u"buyCourse"_s};

// The same path name serves to override an answer and to look up the recorded request, so one
// wrong entry affects both.
QString endpointOf(const QString &op)
{
    static const QHash<QString, QString> endpoints = {
        {u"getClassSeriesList"_s, u"getvideo_series"_s},
        {u"getGroupList"_s, u"getgroupbyseries"_s},
        {u"getUnitList"_s, u"getunitbygroup"_s},
        {u"getTopicList"_s, u"gettopicbyunit"_s},
        {u"getTopicVideos"_s, u"gettopicvideos"_s},
        {u"startStudentSession"_s, u"start_session_url"_s},
        {u"getZoomCredentials"_s, u"get_zoom_credential"_s},
        {u"addToCart"_s, u"addtocart"_s},
        {u"applyDiscountCode"_s, u"applydiscount"_s},
        {u"generatePaymentToken"_s, u"getPaymentToken"_s},
        {u"buyCourse"_s, u"buynow_response"_s},
    };
    // An unlisted name gives an empty string, not an error.
    return endpoints.value(op);
}

// "value", "<FailureKind>: <message>" or "escaped <kind>".
template <typename T>
QString outcome(const Result<T> &r)
{
    // The value itself is dropped, so a test that compares outcomes checks only that the call
    // succeeded, not what it decoded.
    if (r.hasValue())
        return u"value"_s;
    // The suffix separates two failures of the same kind: a 500 gives "ServerFailure: Server
    // Failure", a time-out of addToCart gives "ServerFailure: <error text>, from an error".
    if (r.isFailure())
        return r.failure().toString() + u": "_s + r.failure().message() +
               (r.failure().madeFromError() ? u", from an error"_s : QString());
    // Reached only when there is neither a value nor a failure; the kind then reads, for example,
    // "escaped Timeout".
    return u"escaped "_s + zen::test::escapedName(r.escaped().kind);
}

// The bodies every operation sends in these tests: what the seeded student (1001) would send.
const ClassSeriesListBody SeriesBody{u"11"_s, u"combo"_s, u"1001"_s};
const FreeCourceRequestModel GroupBody{u"201"_s};
// Members are filled by position: series_id 201, then groupid 301. The ids use a different hundred
// per level, so a swapped pair shows up in the raw body.
const TopicsRequestModel UnitBody{u"201"_s, u"301"_s};
const TopicbyunitRequestModel TopicBody{u"201"_s, u"301"_s, u"401"_s};
// The series id comes last here, unlike in the two bodies above: groupid 301, unitid 401, topicid
// 501, id 201.
const TopicsVidioRequestModel VideoBody{u"301"_s, u"401"_s, u"501"_s, u"201"_s};
const StartSessionBody SessionBody{u"208"_s, u"1001"_s};
// The series, study material and support notes ids are left out on purpose: they are still sent,
// as keys with empty values, which rawBodies() checks.
const AddToCartBody CartBody{.videoSeriesId = u"206"_s,
                             .userId = u"1001"_s,
                             .catId = u"11"_s,
                             .durationType = u"Months"_s,
                             .duration = u"6"_s,
                             .price = u"999"_s,
                             .discount = u"10"_s,
                             .productType = u"video"_s};
const ApplyDiscountBody DiscountBody{u"SAVE50"_s, u"1001"_s, u"500"_s};
// Order 1027 is the first one the stand-in hands out; `prepare` puts it in the cart.
const GeneratePaymentTokenBody TokenBody{u"1001"_s,
                                         u"450.0"_s,
                                         u"http://127.0.0.1/payment/paymentsuccess"_s,
                                         u"ZENVAR00000000000001"_s,
                                         u"asha.verma@example.com"_s,
                                         u"1027"_s,
                                         u"6"_s,
                                         u"Months"_s,
                                         u""_s,
                                         u""_s,
                                         u""_s,
                                         u"windows"_s,
                                         u"machine-0001"_s};
// By position the platform precedes the machine id, while on the wire device_id precedes platform.
// The order and transaction ids are also what prepare() records on the server, so they have to
// stay in step with it.
const BuyCourseBody ReportBody{u"1001"_s, u"TXN-77"_s, u"2"_s, u"1027"_s, u"windows"_s, u"machine-0001"_s, u"SAVE50"_s};

// Turns results of different types into one comparable string. QCoro::waitFor() runs an event loop
// until the task ends, which lets the server in this same process answer while the test waits.
QString call(ClassroomRepository &repo, const QString &op)
{
    if (op == "getClassSeriesList"_L1)
        return outcome(QCoro::waitFor(repo.getClassSeriesList(SeriesBody)));
    if (op == "getGroupList"_L1)
        return outcome(QCoro::waitFor(repo.getGroupList(GroupBody)));
    if (op == "getUnitList"_L1)
        return outcome(QCoro::waitFor(repo.getUnitList(UnitBody)));
    if (op == "getTopicList"_L1)
        return outcome(QCoro::waitFor(repo.getTopicList(TopicBody)));
    if (op == "getTopicVideos"_L1)
        return outcome(QCoro::waitFor(repo.getTopicVideos(VideoBody)));
    if (op == "startStudentSession"_L1)
        return outcome(QCoro::waitFor(repo.startStudentSession(SessionBody)));
    if (op == "getZoomCredentials"_L1)
        return outcome(QCoro::waitFor(repo.getZoomCredentials()));
    if (op == "addToCart"_L1)
        return outcome(QCoro::waitFor(repo.addToCart(CartBody)));
    if (op == "applyDiscountCode"_L1)
        return outcome(QCoro::waitFor(repo.applyDiscountCode(DiscountBody)));
    if (op == "generatePaymentToken"_L1)
        return outcome(QCoro::waitFor(repo.generatePaymentToken(TokenBody)));
    if (op == "buyCourse"_L1)
        return outcome(QCoro::waitFor(repo.buyCourse(ReportBody)));
    // A mistyped name matches no expected outcome, so a test that compares the result fails
    // visibly. logLines() and secretsNeverLogged() discard this string and would not show it.
    return u"unknown operation "_s + op;
}

// The payment steps need an order in the cart; the report also needs the gateway's callback to have
// received the transaction as successful.
void prepare(ServiceFixture &fx, ClassroomRepository &repo, const QString &op)
{
    // The result is ignored on purpose: with a repository on a closed port this call fails too,
    // and the tested call must still go ahead.
    if (op == "generatePaymentToken"_L1 || op == "buyCourse"_L1)
        QCoro::waitFor(repo.addToCart(CartBody));
    // Written straight into the server's state and not through `repo`, so it works whatever host
    // the repository points to. It has to follow addToCart, which creates order 1027.
    if (op == "buyCourse"_L1)
        devserver::paymentRecordSuccess(*fx.server, ReportBody.orderId, ReportBody.transactionId, TokenBody.price);
}

// The request and answer lines of a log, each reduced to its kind.
QStringList lineKinds(const zentest::LogCapture &log)
{
    // Kinds are collected in logging order and repeats are kept, so a body logged twice gives two
    // "BODY" entries.
    QStringList kinds;
    for (const zentest::LogLine &l : log.all()) {
        // Error lines are critical messages and are skipped here; answers() checks those.
        if (l.category != "zenvaro.network"_L1 || l.type != QtDebugMsg)
            continue;
        // The order of the prefixes matters: the general "RESPONSE: " would also match the 200 and
        // 500 lines, and "response: " would match raw JSON. Raw text starts with a quoted key,
        // {"data", a decoded map with a bare one, {video_units. Matching is case-sensitive, and a
        // line with no known prefix is left out.
        if (l.text.startsWith("BODY: "_L1))
            kinds << u"BODY"_s;
        else if (l.text.startsWith("RESPONSE: 200 || "_L1))
            kinds << u"RESPONSE 200"_s;
        else if (l.text.startsWith("RESPONSE: 500 || "_L1))
            kinds << u"RESPONSE 500"_s;
        else if (l.text.startsWith("RESPONSE: "_L1))
            kinds << u"RESPONSE body"_s;
        else if (l.text.startsWith("response: {\""_L1))
            kinds << u"response raw"_s;
        else if (l.text.startsWith("response: "_L1))
            kinds << u"response decoded"_s;
    }
    return kinds;
}

// Builds the layers by hand instead of taking the registered repository, so that a test can choose
// the host and a short time-out.
std::shared_ptr<ClassroomRepository> repositoryAt(const QUrl &host, int timeoutMs)
{
    return std::make_shared<ClassroomRepositoryImpl>(
        std::make_shared<ClassroomRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(host, timeoutMs)));
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so overrides, recorded requests and
// orders do not carry over from one row to the next. The fixed order id 1027 relies on this.
class TestClassroomData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<ClassroomRepository> repo;

private Q_SLOTS:
    void init()
    {
        // The fixture comes first, and only then is the repository looked up, so `repo` belongs to
        // this row's setup.
        fx = std::make_unique<ServiceFixture>(5000);
        repo = sl.get<ClassroomRepository>();
    }
    void cleanup()
    {
        // Reverse order of init(): the test's own reference to the repository goes before the
        // fixture does. Qt Test calls this after a failed row as well.
        repo.reset();
        fx.reset();
    }

    // Qt Test pairs a test with its "_data" slot by name, so the two have to be renamed together.
    void answers_data();
    void answers();
    void rawBodies_data();
    void rawBodies();
    void logLines_data();
    void logLines();
    void secretsNeverLogged_data();
    void secretsNeverLogged();
    void formEncoding();
    void buyCourseNowSendsNothing();
    void useCasesAreSingletons();
};

// Crosses the eleven operations with eleven kinds of answer, then adds five rows for single
// operations: 126 rows in all. What differs between operations is decided by `purchase` and by the
// null case of the group list.
void TestClassroomData::answers_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("mode"); // "seed", "override", "refused" or "timeout"
    // Status and body count only in "override" mode; in the other modes they are fillers that
    // answers() does not read.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // A "%1" in this text makes answers() fill in the logged error text before comparing; without
    // it the text is compared as it stands.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("logged"); // the start of an error line that must be there; "" for none

    const QString serverFailure = u"ServerFailure: Server Failure"_s;
    // A purchase operation's failure made from an error carries the error's text: "%1" stands for
    // the text of the error line logged for it.
    const QString fromError = u"ServerFailure: %1, from an error"_s;
    const QString serverException = u"ServerException: Server Failure"_s;
    // Given in full because it is predictable: the HTML body's first byte, "<", is already invalid
    // JSON. The next two are only prefixes, as the text after them varies with the case.
    const QString undecodable = u"Undecodable reply: The reply is not valid JSON (syntax error at byte 1)"_s;
    const QString mistyped = u"Mistyped reply: "_s;
    const QString requestFailed = u"Request failed: "_s;
    for (const QString &op : AllOperations) {
        const bool purchase = PurchaseOperations.contains(op);
        // What escapes from the other operations is a ServerFailure of the purchase ones, one that
        // says it was made from an error (unlike the service's own "Server Failure" of a 500) and
        // carries the error's text.
        const auto escaped = [&](const char *kind) { return purchase ? fromError : u"escaped "_s + kind; };
        const QByteArray name = op.toLatin1();
        // The empty last column is a check of its own: a successful call must log no error line at
        // all.
        QTest::addRow("%s: seeded answer", name.constData()) << op << "seed" << 200 << QByteArray() << "value"
                                                             << "";
        // The body claims success, so this row shows that the status alone makes the call fail.
        QTest::addRow("%s: 500", name.constData())
            << op << "override" << 500 << R"({"Success":true})"_ba << serverFailure << serverException;
        QTest::addRow("%s: Success false with a message", name.constData())
            << op << "override" << 200 << R"({"Success":false,"Message":"Not for you"})"_ba
            << "ServerFailure: Not for you"
            << "ServerException: Not for you";
        QTest::addRow("%s: Success false without a message", name.constData())
            << op << "override" << 200 << R"({"Success":false})"_ba << serverFailure << serverException;
        // A missing flag counts as false: the outcome is the same as for "Success":false, and in
        // the next row the message is still used.
        QTest::addRow("%s: no Success", name.constData())
            << op << "override" << 200 << "{}"_ba << serverFailure << serverException;
        QTest::addRow("%s: no Success, a message", name.constData())
            << op << "override" << 200 << R"({"Message":"Unflagged"})"_ba
            << "ServerFailure: Unflagged"
            << "ServerException: Unflagged";
        // Only the group list reads a null answer (as an empty reply, which has no "Success").
        if (op == "getGroupList"_L1)
            QTest::addRow("%s: null", name.constData())
                << op << "override" << 200 << "null"_ba << serverFailure << serverException;
        else
            QTest::addRow("%s: null", name.constData())
                << op << "override" << 200 << "null"_ba << escaped("Decode") << mistyped;
        // section() drops the first part up to ": ", leaving "The reply is not valid JSON (syntax
        // error at byte 1)". Filling it in here removes the "%1", so answers() compares a purchase
        // operation's text literally instead of taking it from the log.
        QTest::addRow("%s: HTML", name.constData())
            << op << "override" << 200 << "<html><body><h1>502 Bad Gateway</h1></body></html>"_ba
            << (purchase ? fromError.arg(undecodable.section(u": "_s, 1, -1)) : escaped("Decode")) << undecodable;
        // Valid JSON of the wrong shape, hence "Mistyped" and not "Undecodable".
        QTest::addRow("%s: a list instead of an object", name.constData())
            << op << "override" << 200 << "[]"_ba << escaped("Decode") << mistyped;
        QTest::addRow("%s: refused connection", name.constData())
            << op << "refused" << 0 << QByteArray() << escaped("Connection") << requestFailed;
        QTest::addRow("%s: time-out", name.constData())
            << op << "timeout" << 200 << QByteArray() << escaped("Timeout") << requestFailed;
    }
    // A well-formed list does not make up for the missing flag.
    QTest::newRow("getClassSeriesList: a list without Success")
        << u"getClassSeriesList"_s << "override" << 200 << R"({"data":[]})"_ba << serverFailure << serverException;
    // The count is text where a number is expected. One bad item fails the whole reply, even with
    // "Success" true.
    QTest::newRow("getUnitList: a mistyped item")
        << u"getUnitList"_s << "override" << 200 << R"({"video_units":[{"count":"4"}],"Success":true})"_ba
        << "escaped Decode" << mistyped;
    // The same kind of type error as above, but in a purchase operation, so it comes back as a
    // failure carrying the error's text instead of escaping.
    QTest::newRow("addToCart: a mistyped order id")
        << u"addToCart"_s << "override" << 200 << R"({"Success":true,"data":{"ORDER_ID":"1027"}})"_ba << fromError
        << mistyped;
    QTest::newRow("generatePaymentToken: a numeric amount")
        << u"generatePaymentToken"_s << "override" << 200 << R"({"Success":true,"data":{"TXN_AMOUNT":499}})"_ba
        << fromError << mistyped;
    // Not a purchase operation, so the decode error escapes here, unlike in the two rows before.
    QTest::newRow("applyDiscountCode: a text price")
        << u"applyDiscountCode"_s << "override" << 200 << R"({"Success":true,"data":{"price":"50"}})"_ba
        << "escaped Decode" << mistyped;
}

void TestClassroomData::answers()
{
    QFETCH(QString, op);
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, logged);

    std::shared_ptr<ClassroomRepository> target = repo;
    if (mode == "refused"_L1)
        target = repositoryAt(closedPort(), 3000);
    // The client gives up after 300 ms while the override below holds the answer back for 3000 ms,
    // so the time-out is certain to come first.
    if (mode == "timeout"_L1)
        target = repositoryAt(fx->server->baseUrl(), 300);
    // Runs before the override and before the log capture, so the preparing calls get normal
    // answers and their lines are not taken for those of the tested call.
    prepare(*fx, *target, op);
    if (mode == "override"_L1)
        fx->server->setOverride(endpointOf(op), {status, body, 0});
    if (mode == "timeout"_L1)
        fx->server->setOverride(endpointOf(op), {200, std::nullopt, 3000});

    zentest::LogCapture log;
    const QString got = call(*target, op);
    // An empty prefix matches every critical line, so this is the full list of logged errors.
    const QStringList errors = log.startingWith(QString(), QtCriticalMsg);
    // The error's text is not known in advance, so it is read from the log: "Request failed: X"
    // has to match "ServerFailure: X, from an error". Taking sections 1 to -1 keeps any further ":
    // " inside X.
    if (expected.contains(u"%1"_s)) {
        const QStringList line = log.startingWith(logged, QtCriticalMsg);
        QVERIFY2(!line.isEmpty(), qPrintable(log.joined()));
        const QString text = line.first().section(u": "_s, 1, -1);
        // Without this an empty error text would pass, with "ServerFailure: , from an error" on
        // both sides.
        QVERIFY(!text.isEmpty());
        QCOMPARE(got, expected.arg(text));
    } else {
        QCOMPARE(got, expected);
    }
    if (logged.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    else
        QVERIFY2(!log.startingWith(logged, QtCriticalMsg).isEmpty(), qPrintable(log.joined()));
}

// The bodies are compared byte for byte, so field order, empty fields and escaping are all fixed
// by these rows.
void TestClassroomData::rawBodies_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("raw");

    QTest::newRow("getClassSeriesList") << u"getClassSeriesList"_s << "catid=11&type=combo&user_id=1001"_ba;
    QTest::newRow("getGroupList") << u"getGroupList"_s << "series_id=201"_ba;
    QTest::newRow("getUnitList") << u"getUnitList"_s << "series_id=201&groupid=301"_ba;
    QTest::newRow("getTopicList") << u"getTopicList"_s << "series_id=201&groupid=301&unitid=401"_ba;
    QTest::newRow("getTopicVideos") << u"getTopicVideos"_s << "groupid=301&unitid=401&topicid=501&id=201"_ba;
    QTest::newRow("startStudentSession") << u"startStudentSession"_s << "series_id=208&user_id=1001"_ba;
    QTest::newRow("getZoomCredentials: no body at all") << u"getZoomCredentials"_s << QByteArray();
    QTest::newRow("addToCart") << u"addToCart"_s
                               << "video_series_id=206&series_id=&study_material_id=&support_notes_id=&user_id=1001"
                                  "&cat_id=11&duration_type=Months&duration=6&price=999&discount=10"
                                  "&product_type=video"_ba;
    QTest::newRow("applyDiscountCode") << u"applyDiscountCode"_s << "name=SAVE50&user_id=1001&price=500"_ba;
    // Shows the escaping inside real fields: ":" becomes %3A, "/" becomes %2F and "@" becomes %40,
    // while dots and hyphens stay. City, state and address are sent although empty.
    QTest::newRow("generatePaymentToken")
        << u"generatePaymentToken"_s
        << "user_id=1001&price=450.0&callback_url=http%3A%2F%2F127.0.0.1%2Fpayment%2Fpaymentsuccess"
           "&mid=ZENVAR00000000000001&email=asha.verma%40example.com&order_id=1027&duration=6&duration_type=Months"
           "&city=&state=&address=&platform=windows&device_id=machine-0001"_ba;
    QTest::newRow("buyCourse: device_id before platform")
        << u"buyCourse"_s
        << "user_id=1001&transaction_id=TXN-77&response=2&order_id=1027&device_id=machine-0001&platform=windows"
           "&discount_code=SAVE50"_ba;
}

void TestClassroomData::rawBodies()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, raw);
    prepare(*fx, *repo, op);
    // Checked first so that the request examined below belongs to a call that completed and was
    // accepted.
    QCOMPARE(call(*repo, op), u"value"_s);
    const auto request = fx->lastRequest(endpointOf(op));
    QCOMPARE(request.method, u"POST"_s);
    QCOMPARE(request.body, raw);
    // getZoomCredentials sends no body, so no content type is required of it.
    if (!raw.isEmpty())
        QCOMPARE(request.contentType, "application/x-www-form-urlencoded"_ba);
}

void TestClassroomData::logLines_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");

    const QStringList plainOk{"BODY", "RESPONSE 200"};
    const QStringList plain500{"BODY", "RESPONSE 500"};
    QTest::newRow("series list: body twice, then the answer")
        << u"getClassSeriesList"_s << 200 << QStringList{"BODY", "BODY", "RESPONSE 200"};
    QTest::newRow("series list, 500") << u"getClassSeriesList"_s << 500 << QStringList{"BODY", "BODY", "RESPONSE 500"};
    // The list looks like that of an operation that logs its body before sending, because BODY
    // still precedes RESPONSE. Only the refused rows below tell the two apart.
    QTest::newRow("groups: body after the answer") << u"getGroupList"_s << 200 << plainOk;
    QTest::newRow("groups, 500") << u"getGroupList"_s << 500 << plain500;
    QTest::newRow("units: the decoded reply") << u"getUnitList"_s << 200 << QStringList{"BODY", "response decoded"};
    QTest::newRow("units, 500: no answer line") << u"getUnitList"_s << 500 << QStringList{"BODY"};
    QTest::newRow("topics: the decoded reply") << u"getTopicList"_s << 200 << QStringList{"BODY", "response decoded"};
    QTest::newRow("topics, 500: no answer line") << u"getTopicList"_s << 500 << QStringList{"BODY"};
    QTest::newRow("videos: the body text") << u"getTopicVideos"_s << 200 << QStringList{"BODY", "response raw"};
    QTest::newRow("videos, 500: the body text too")
        << u"getTopicVideos"_s << 500 << QStringList{"BODY", "response raw"};
    QTest::newRow("credentials: no request line") << u"getZoomCredentials"_s << 200 << QStringList{"RESPONSE body"};
    QTest::newRow("credentials, 500: nothing") << u"getZoomCredentials"_s << 500 << QStringList{};
    for (const QString &op : {u"startStudentSession"_s, u"addToCart"_s, u"applyDiscountCode"_s,
                              u"generatePaymentToken"_s, u"buyCourse"_s}) {
        QTest::addRow("%s", qPrintable(op)) << op << 200 << plainOk;
        QTest::addRow("%s, 500", qPrintable(op)) << op << 500 << plain500;
    }
    // No answer at all (status 0: a refused connection) tells a body logged before sending from one
    // logged after the answer.
    for (const QString &op : AllOperations) {
        // Both expect an empty list, for different reasons: the group list logs its body only once
        // an answer is there, and the credentials call has no request line. The series list
        // expects one BODY here against two above, so its second one follows the answer.
        const bool after = op == "getGroupList"_L1 || op == "getZoomCredentials"_L1;
        QTest::addRow("%s, refused", qPrintable(op)) << op << 0 << (after ? QStringList{} : QStringList{"BODY"});
    }
}

void TestClassroomData::logLines()
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    // Status 0 stands for no answer and sends the call to a closed port. The override below is
    // then set as well, but the request does not reach it.
    const auto target = status == 0 ? repositoryAt(closedPort(), 3000) : repo;
    prepare(*fx, *target, op);
    // For 200 the server's seeded answer is used, which the exact text for getUnitList further
    // down depends on.
    if (status != 200)
        fx->server->setOverride(endpointOf(op), {status, R"({"Success":false})"_ba, 0});
    zentest::LogCapture log;
    call(*target, op);
    QCOMPARE(lineKinds(log), lines);
    // The request line is the body's writer map.
    const QStringList bodies = log.startingWith(u"BODY: "_s, QtDebugMsg);
    // value(0) gives an empty string when nothing was logged, so a missing line fails the
    // comparison instead of reading past the end of the list.
    if (op == "getClassSeriesList"_L1)
        QCOMPARE(bodies.value(0), u"BODY: {catid: 11, type: combo, user_id: 1001}"_s);
    // The decoded reply must appear exactly once, with numbers as they were received (4 and 2.0)
    // and with no series_id for the second unit, which has none.
    if (op == "getUnitList"_L1 && status == 200)
        QVERIFY2(log.startingWith(u"response: {video_units: [{id: 401, unitname: Arithmetic, series_id: 201, "
                                  u"count: 4}, {id: 402, unitname: Algebra basics, count: 2.0}], "
                                  u"Success: true, Message: Units found}"_s)
                         .size() == 1,
                 qPrintable(log.joined()));
}

void TestClassroomData::secretsNeverLogged_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // empty: the stand-in's own answer
    QTest::addColumn<QStringList>("secrets");

    QTest::newRow("seeded credentials") << u"getZoomCredentials"_s << 200 << QByteArray()
                                        << QStringList{"dummy-app-key-not-real-0001", "dummy-app-secret-not-real-0001",
                                                       "dummy-jwt-key-not-real-0001"};
    QTest::newRow("seeded live session") << u"startStudentSession"_s << 200 << QByteArray()
                                         << QStringList{"dummy-meeting-pass-7Q2x", "dummy-signature-not-valid-0001"};
    // The token is random, so the row holds a marker that secretsNeverLogged() replaces after the
    // call.
    QTest::newRow("seeded payment token")
        << u"generatePaymentToken"_s << 200 << QByteArray() << QStringList{"<the order's token>"};
    QTest::newRow("credentials in a 500 answer")
        << u"startStudentSession"_s << 500 << R"({"data":{"appKey":"K-500","appSecret":"S-500"}})"_ba
        << QStringList{"K-500", "S-500"};
    // This operation logs the decoded reply and the next one logs the body text even on a 500, so
    // secrets in these answers would otherwise go straight into the log.
    QTest::newRow("secrets in a decoded unit list")
        << u"getUnitList"_s << 200 << R"({"video_units":[],"Success":true,"jwt_key":"J-1","signature":"SIG-1"})"_ba
        << QStringList{"J-1", "SIG-1"};
    QTest::newRow("secrets in a video list body")
        << u"getTopicVideos"_s << 500 << R"({"data":[{"id":"1"}],"zoom_meeting_pass":"MP-1"})"_ba
        << QStringList{"MP-1"};
    // There are no JSON keys to go by here: the token has to be kept out of plain text that fails
    // to decode.
    QTest::newRow("a token in an HTML page")
        << u"generatePaymentToken"_s << 200 << "<html>TXN_TOKEN=tok-html-1&amp;x</html>"_ba
        << QStringList{"tok-html-1"};
    // The numeric amount makes decoding fail, so this row covers the error path, where the log
    // line describes a reply that contains the token.
    QTest::newRow("a token in a mistyped reply")
        << u"generatePaymentToken"_s << 200
        << R"({"Success":true,"data":{"TXN_TOKEN":"tok-typed-1","TXN_AMOUNT":5}})"_ba << QStringList{"tok-typed-1"};
}

void TestClassroomData::secretsNeverLogged()
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, secrets);
    prepare(*fx, *repo, op);
    if (!body.isEmpty())
        fx->server->setOverride(endpointOf(op), {status, body, 0});
    zentest::LogCapture log;
    call(*repo, op);
    // An empty log would pass every check below without proving anything.
    QVERIFY(!log.all().isEmpty());
    // Taken by value because the marker is replaced inside the loop.
    for (QString secret : secrets) {
        // Read only after call(), which is what issues the token; prepare() has put order 1027 in
        // place.
        if (secret == "<the order's token>"_L1) {
            // The random token the stand-in keeps with the order.
            secret = toQString(fx->server->state()["classroom"]["orders"]["1027"].value("txn_token", std::string()));
            // Also catches a missing token: value() would then give an empty string, and searching
            // the log for that would say nothing about the secret.
            QCOMPARE(secret.size(), 32);
        }
        QVERIFY2(!log.contains(secret), qPrintable(secret + u" in\n"_s + log.joined()));
    }
}

// Every byte outside the unreserved set is percent-encoded from UTF-8 and a space is "+", so "+",
// "&" and "=" inside a value reach the service as typed.
void TestClassroomData::formEncoding()
{
    // Traced: the space becomes "+", then "+&=%" becomes %2B%26%3D%25 and the two UTF-8 bytes of
    // "é" become %C3%A9. The spaces around the price are sent too, not trimmed.
    QCoro::waitFor(repo->applyDiscountCode({u"SAVE 50+&=%é"_s, u"1001"_s, u" 1,299.50 "_s}));
    QCOMPARE(fx->lastRequest(u"applydiscount"_s).body,
             "name=SAVE+50%2B%26%3D%25%C3%A9&user_id=1001&price=+1%2C299.50+"_ba);
    // The way back: decoding the recorded body gives exactly the text that was typed.
    QCOMPARE(fx->lastRequest(u"applydiscount"_s).value(u"name"_s), u"SAVE 50+&=%é"_s);
}

void TestClassroomData::buyCourseNowSendsNothing()
{
    // Clears what was recorded so far, so the emptiness check below speaks for this call alone.
    fx->server->clearRequests();
    const auto r = QCoro::waitFor(sl.get<BuyCourseNow>()->call(BuyNowBody{}));
    // There is no ", from an error" suffix, so the failure is a plain one and not the result of an
    // attempted request.
    QCOMPARE(outcome(r), u"ServerFailure: Server Failure"_s);
    QVERIFY(fx->server->requests().isEmpty());
}

void TestClassroomData::useCasesAreSingletons()
{
    // Compares pointers: two lookups must give the same object, not two equal ones.
    QCOMPARE(sl.get<AddCourseToCart>(), sl.get<AddCourseToCart>());
    QCOMPARE(sl.get<GeneratePaymentTokenData>(), sl.get<GeneratePaymentTokenData>());
    QCOMPARE(sl.get<UpdatePaymentResponse>(), sl.get<UpdatePaymentResponse>());
    // All twelve hold the one repository.
    const auto repository = sl.get<ClassroomRepository>();
    // Again identity: a use case built on a second repository would fail here even if it behaved
    // the same.
    QCOMPARE(sl.get<GetClassSeriesList>()->repository(), repository);
    QCOMPARE(sl.get<GetGroupList>()->repository(), repository);
    QCOMPARE(sl.get<GetUnitList>()->repository(), repository);
    QCOMPARE(sl.get<GetTopicList>()->repository(), repository);
    QCOMPARE(sl.get<GetTopicVideos>()->repository(), repository);
    QCOMPARE(sl.get<StartStudentSession>()->repository(), repository);
    QCOMPARE(sl.get<GetZoomCredentials>()->repository(), repository);
    QCOMPARE(sl.get<AddCourseToCart>()->repository(), repository);
    QCOMPARE(sl.get<ApplyDiscountCode>()->repository(), repository);
    QCOMPARE(sl.get<GeneratePaymentTokenData>()->repository(), repository);
    QCOMPARE(sl.get<UpdatePaymentResponse>()->repository(), repository);
    QCOMPARE(sl.get<BuyCourseNow>()->repository(), repository);
    // And a use case forwards the repository's result unchanged.
    const auto r = QCoro::waitFor(sl.get<GetZoomCredentials>()->call(NoParams{}));
    // QVERIFY leaves the function on failure, so the value below is read only when there is one.
    QVERIFY(r.hasValue());
    QCOMPARE(r.value().data->appKey, std::optional<QString>(u"dummy-app-key-not-real-0001"_s));
}

// Runs with a QCoreApplication and no GUI, which is enough for the event loop that networking and
// QCoro::waitFor() need.
QTEST_GUILESS_MAIN(TestClassroomData)
#include "tst_classroom_data.moc"
