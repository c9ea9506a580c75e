// The data layers of the about pages, the notifications and the order history against the
// in-process stand-in: each answer's outcome (status, success flag, an empty or absent list, a bare
// null, HTML, mistyped keys, a refused connection, a time-out), the error lines each repository logs
// or keeps quiet, the request and answer lines, and the single form field each request carries.
#include "features/about/data/datasource/about.remote.datasource.h"
#include "features/about/data/repositories/about_repository.impl.h"
#include "features/about/domain/usecases/send_organisation_request.h"
#include "features/my_transaction/data/datasource/transaction.remote.datasource.h"
#include "features/my_transaction/data/repositiories/transaction_repository.impl.h"
#include "features/my_transaction/domain/usecases/send_transaction_request.h"
#include "features/notification/data/datasource/notifaction.remote.datasource.h"
#include "features/notification/data/repositories/notifaction_repository.impl.h"
#include "features/notification/domain/usecases/send_notifiction_request.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/result_names.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

using zen::test::closedPort;

namespace {

// These names select the branch in endpointOf and Layers::call. Both treat any name other than
// "about" and "notification" as the orders, so a fourth feature added here needs its own branch in
// each.
const QStringList Features = {u"about"_s, u"notification"_s, u"transaction"_s};

QString endpointOf(const QString &feature)
{
    if (feature == "about"_L1)
        return u"getallotherpages"_s;
    if (feature == "notification"_L1)
        return u"userNotification"_s;
    return u"myorders"_s;
}

// "value: <n> items", "value: no list", "ServerFailure: <message>", "<kind>Failure: ..." or
// "escaped <kind>".
template <typename T>
QString outcome(const Result<T> &r)
{
    // An absent list and an empty one are told apart: without data the text is "value: no list",
    // with an empty list "value: 0 items".
    if (r.hasValue())
        return r.value().data ? u"value: %1 items"_s.arg(r.value().data->size()) : u"value: no list"_s;
    // Any failure that is not of kind Server shows up as "other failure: ", which no row expects,
    // so a repository that changed its failure kind would be noticed.
    if (r.isFailure())
        return (r.failure().kind() == Failure::Kind::Server ? u"ServerFailure: "_s : u"other failure: "_s) +
               r.failure().message();
    // Neither a value nor a failure is left, so the result carries an escaped error. Only its kind
    // goes into the text; the details are checked through the error log.
    return u"escaped "_s + zen::test::escapedName(r.escaped().kind);
}

// The three data layers, either from `sl` or built against another host.
struct Layers {
    std::shared_ptr<about::AboutRepository> about;
    std::shared_ptr<notification::NotifictionRepository> notification;
    std::shared_ptr<transaction::TransactionRepository> transaction;

    static Layers fromLocator()
    {
        return {sl.get<about::AboutRepository>(), sl.get<notification::NotifictionRepository>(),
                sl.get<transaction::TransactionRepository>()};
    }
    static Layers at(const QUrl &host, int timeoutMs)
    {
        // One client with one host and one time-out serves all three data sources. The chain is
        // built by hand and leaves the registrations in sl as they are.
        const auto http = std::make_shared<QtHttpClient>(host, timeoutMs);
        return {std::make_shared<about::AboutRepositoryImpl>(std::make_shared<about::AboutRemoteDataSourceImpl>(http)),
                std::make_shared<notification::NotifictionRepositoryImpl>(
                    std::make_shared<notification::NotifictionRemoteDataSourceImpl>(http)),
                std::make_shared<transaction::TransactionRepositoryImpl>(
                    std::make_shared<transaction::TransactionRemoteDataSourceImpl>(http))};
    }

    // Asks as the seeded student Asha (1001) does; the about page is the founder's (24).
    QString call(const QString &feature, const QString &value = {}) const
    {
        // Only a null value selects the default id; an empty but non-null string would be sent as
        // given. waitFor spins an event loop until the coroutine has finished, so the test can
        // treat the call as synchronous.
        if (feature == "about"_L1)
            return outcome(QCoro::waitFor(about->sendHelpRequest({value.isNull() ? u"24"_s : value})));
        if (feature == "notification"_L1)
            return outcome(QCoro::waitFor(notification->sendHelpRequest({value.isNull() ? u"1001"_s : value})));
        return outcome(QCoro::waitFor(transaction->sendHelpRequest({value.isNull() ? u"1001"_s : value})));
    }
};

} // namespace

// Each slot with a _data partner runs once per row, and init and cleanup run around every single
// row. Overrides and recorded requests therefore start from a new fixture each time, and rows can
// be run alone or in any order.
class TestInfoData : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

private Q_SLOTS:
    void init() { fx = std::make_unique<ServiceFixture>(5000); }
    // Destroys the fixture before the next init builds another, so two of them are not alive at
    // the same time.
    void cleanup() { fx.reset(); }

    void answers_data();
    void answers();
    void logLines_data();
    void logLines();
    void requestFields_data();
    void requestFields();
    void locatorChains();
};

void TestInfoData::answers_data()
{
    QTest::addColumn<QString>("feature");
    // Decides which layers are used and whether the server is overridden. The status column is
    // read only in "override" mode; the 200 in the time-out rows and the 0 in the refused rows
    // merely fill the cell.
    QTest::addColumn<QString>("mode"); // "seed", "override", "refused" or "timeout"
    QTest::addColumn<int>("status");
    // Cells for this column need the _ba suffix or a QByteArray, since a plain literal would be
    // stored as a QString and not match the column type.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("logged"); // the start of the error line that must be there; "" for none at all

    const QString serverFailure = u"ServerFailure: Server Failure"_s;
    const QString mistyped = u"Mistyped reply: "_s;
    const QString undecodable = u"Undecodable reply: "_s;
    const QString requestFailed = u"Request failed: "_s;
    // Counts of the seeded data for the default ids in Layers::call: page 24 for about, user 1001
    // for the other two. Changing the seed or those defaults means changing these numbers.
    const QHash<QString, QString> seeded = {
        {u"about"_s, u"value: 2 items"_s},
        {u"notification"_s, u"value: 4 items"_s},
        {u"transaction"_s, u"value: 3 items"_s},
    };
    for (const QString &feature : Features) {
        const QByteArray f = feature.toLatin1();
        // The notification repository logs none of its failures; the other two log each one.
        const auto failureLine = [&](const char *message) {
            // For the message "x" this gives "ServerException: x" for about and transaction. For
            // notification it gives an empty string, which makes answers() demand that no error
            // line is logged at all.
            return feature == "notification"_L1 ? QString() : u"ServerException: "_s + QString::fromUtf8(message);
        };
        QTest::addRow("%s: seeded answer", f.constData())
            << feature << "seed" << 200 << QByteArray() << seeded.value(feature) << "";
        // The body claims success, yet the result is a failure: the HTTP status outweighs the
        // flag.
        QTest::addRow("%s: 500", f.constData()) << feature << "override" << 500 << R"({"Success":true,"data":[]})"_ba
                                                << serverFailure << failureLine("Server Failure");
        // An empty body under a 404 is reported as a server failure, not as an undecodable reply,
        // so the status has to be judged before the body is decoded.
        QTest::addRow("%s: 404 without a body", f.constData())
            << feature << "override" << 404 << QByteArray() << serverFailure << failureLine("Server Failure");
        QTest::addRow("%s: Success false with a message", f.constData())
            << feature << "override" << 200 << R"({"Success":false,"Message":"x"})"_ba
            << "ServerFailure: x" << failureLine("x");
        QTest::addRow("%s: Success false without a message", f.constData())
            << feature << "override" << 200 << R"({"Success":false})"_ba << serverFailure
            << failureLine("Server Failure");
        // A missing "Success" counts as false even with status 200 and a list present, and the
        // reply's "Message" becomes the failure text.
        QTest::addRow("%s: no Success, with data", f.constData())
            << feature << "override" << 200 << R"({"data":[],"Message":"Unflagged"})"_ba
            << "ServerFailure: Unflagged" << failureLine("Unflagged");
        QTest::addRow("%s: Success true alone", f.constData())
            << feature << "override" << 200 << R"({"Success":true})"_ba
            << "value: no list"
            << "";
        // Null data is read like a missing key and gives no list, while the empty list in the next
        // row gives a list of size 0.
        QTest::addRow("%s: Success true, null data", f.constData())
            << feature << "override" << 200 << R"({"Success":true,"data":null})"_ba
            << "value: no list"
            << "";
        QTest::addRow("%s: an empty list", f.constData())
            << feature << "override" << 200 << R"({"Success":true,"data":[]})"_ba
            << "value: 0 items"
            << "";
        // Null elements are neither dropped nor rejected; each one still counts, hence 3 items out
        // of [null,{},null].
        QTest::addRow("%s: null elements", f.constData())
            << feature << "override" << 200 << R"({"Success":true,"data":[null,{},null]})"_ba
            << "value: 3 items"
            << "";
        // Only the notifications and the orders read a bare null (as an empty reply: no "Success").
        if (feature == "about"_L1)
            QTest::addRow("%s: a null reply", f.constData()) << feature << "override" << 200 << "null"_ba
                                                             << "escaped Decode" << mistyped;
        else
            QTest::addRow("%s: a null reply", f.constData())
                << feature << "override" << 200 << "null"_ba << serverFailure << failureLine("Server Failure");
        // Valid JSON of the wrong shape is logged as "Mistyped reply", whereas text that is no
        // JSON, such as the HTML below, is logged as "Undecodable reply". Both come out as the
        // same Decode kind, so only the logged column separates them.
        QTest::addRow("%s: a list reply", f.constData()) << feature << "override" << 200 << "[]"_ba
                                                         << "escaped Decode" << mistyped;
        QTest::addRow("%s: a text reply", f.constData()) << feature << "override" << 200 << R"("ok")"_ba
                                                         << "escaped Decode" << mistyped;
        QTest::addRow("%s: HTML", f.constData())
            << feature << "override" << 200 << "<html><body><h1>502 Bad Gateway</h1></body></html>"_ba
            << "escaped Decode" << undecodable;
        QTest::addRow("%s: a cut-off reply", f.constData())
            << feature << "override" << 200 << R"({"Success":true,"data":[{"id":)"_ba
            << "escaped Decode" << undecodable;
        // The text "true" is not converted to a boolean. It fails the decoding, which differs from
        // a missing flag, read as false.
        QTest::addRow("%s: a text Success", f.constData())
            << feature << "override" << 200 << R"({"Success":"true","data":[]})"_ba
            << "escaped Decode" << mistyped;
        // No answer arrives in this row or the next, so the error escapes the repository instead
        // of becoming a ServerFailure. Connection and Timeout share the "Request failed: " line
        // and differ in their kind.
        QTest::addRow("%s: refused connection", f.constData())
            << feature << "refused" << 0 << QByteArray() << "escaped Connection" << requestFailed;
        QTest::addRow("%s: time-out", f.constData())
            << feature << "timeout" << 200 << QByteArray() << "escaped Timeout" << requestFailed;
    }

    // Strict keys fail the whole reply, even with "Success" true; the lenient ones are read.
    QTest::newRow("about: a numeric title")
        << u"about"_s << "override" << 200 << R"({"Success":true,"data":[{"id":"1","title":5}]})"_ba
        << "escaped Decode" << mistyped;
    QTest::newRow("notification: a numeric id")
        << u"notification"_s << "override" << 200 << R"({"Success":true,"data":[{"id":7001,"title":"T"}]})"_ba
        << "escaped Decode" << mistyped;
    QTest::newRow("notification: a numeric read_status")
        << u"notification"_s << "override" << 200 << R"({"Success":true,"data":[{"id":"1","read_status":1}]})"_ba
        << "escaped Decode" << mistyped;
    QTest::newRow("transaction: a numeric orderamount")
        << u"transaction"_s << "override" << 200 << R"({"Success":true,"data":[{"orderid":"1","orderamount":499}]})"_ba
        << "escaped Decode" << mistyped;
    // The orders are decoded before the flag is looked at: the numeric amount wins over "Success"
    // false, and the outcome is a Decode error rather than a ServerFailure.
    QTest::newRow("transaction: a mistyped order behind Success false")
        << u"transaction"_s << "override" << 200 << R"({"Success":false,"data":[{"orderamount":1}]})"_ba
        << "escaped Decode" << mistyped;
    // transaction_id is given as a number, a boolean and a text, fail_reason as an object, a list
    // and not at all. None of these may cost the reply an order, so all 3 are counted.
    QTest::newRow("transaction: lenient keys of every type")
        << u"transaction"_s << "override" << 200
        << R"({"Success":true,"data":[{"transaction_id":12.50,"fail_reason":{"code":51}},{"transaction_id":true,"fail_reason":[1]},{"transaction_id":"T-1"}]})"_ba
        << "value: 3 items"
        << "";
}

void TestInfoData::answers()
{
    QFETCH(QString, feature);
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QFETCH(QString, logged);

    // Stays in place for "seed" and "override"; the other two modes replace it with layers that
    // have their own host or time-out.
    Layers layers = Layers::fromLocator();
    if (mode == "refused"_L1)
        layers = Layers::at(closedPort(), 3000);
    if (mode == "timeout"_L1) {
        // The client gives up after 300 ms, while the override carries 3000 as its last value,
        // where the ordinary overrides have 0. The gap must stay wide, or the row could end with
        // an answer instead of a time-out.
        layers = Layers::at(fx->server->baseUrl(), 300);
        fx->server->setOverride(endpointOf(feature), {200, std::nullopt, 3000});
    }
    if (mode == "override"_L1)
        fx->server->setOverride(endpointOf(feature), {status, body, 0});

    // Starts after the set-up and before the call, so what is collected belongs to the request
    // under test.
    zentest::LogCapture log;
    QCOMPARE(layers.call(feature), expected);
    // The empty prefix matches every line, so this holds all critical lines. The body check at the
    // end uses them too, but leaves out bodies of up to 20 bytes: something as short as "null" or
    // "[]" could turn up in a message by chance.
    const QStringList errors = log.startingWith(QString(), QtCriticalMsg);
    if (logged.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    else
        QVERIFY2(!log.startingWith(logged, QtCriticalMsg).isEmpty(), qPrintable(log.joined()));
    // No reply reaches the error log whole: a failure line names the failure, never the body.
    if (!body.isEmpty() && body.size() > 20)
        QVERIFY2(!errors.join(u'\n').contains(QString::fromUtf8(body)), qPrintable(errors.join(u'\n')));
}

void TestInfoData::logLines_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<int>("status"); // 0: a refused connection
    QTest::addColumn<QStringList>("lines");

    for (const QString &feature : Features) {
        // The orders log no request line at all.
        const bool body = feature != "transaction"_L1;
        const QByteArray f = feature.toLatin1();
        // Lists the expected kinds in the order they must be logged: the request line first, then
        // the answer line cut down to its status.
        QTest::addRow("%s, 200", f.constData())
            << feature << 200 << (body ? QStringList{"BODY", "RESPONSE: 200"} : QStringList{"RESPONSE: 200"});
        QTest::addRow("%s, 500", f.constData())
            << feature << 500 << (body ? QStringList{"BODY", "RESPONSE: 500"} : QStringList{"RESPONSE: 500"});
        // With the connection refused there is no answer to log. The request line remains because
        // it is written before the outcome is known; for the orders nothing is left.
        QTest::addRow("%s, refused", f.constData()) << feature << 0 << (body ? QStringList{"BODY"} : QStringList{});
    }
}

void TestInfoData::logLines()
{
    QFETCH(QString, feature);
    QFETCH(int, status);
    QFETCH(QStringList, lines);

    // Status 0 stands for no server at all. With 200 the seeded answer is used as it is, so only
    // 500 needs an override.
    const Layers layers = status == 0 ? Layers::at(closedPort(), 3000) : Layers::fromLocator();
    if (status == 500)
        fx->server->setOverride(endpointOf(feature), {500, R"({"Success":false})"_ba, 0});
    zentest::LogCapture log;
    // The outcome is ignored, as only the log matters here. No value is passed, so the default ids
    // 24 and 1001 are the ones that must appear in the "BODY: " lines checked below.
    layers.call(feature);

    QStringList kinds;
    QString responseLine;
    // Reduces the debug lines of the network category to short kinds and skips everything else, so
    // error lines do not disturb the comparison.
    for (const zentest::LogLine &l : log.all()) {
        if (l.category != "zenvaro.network"_L1 || l.type != QtDebugMsg)
            continue;
        if (l.text.startsWith("BODY: "_L1)) {
            kinds << u"BODY"_s;
        } else if (l.text.startsWith("RESPONSE: 200 || "_L1) || l.text.startsWith("RESPONSE: 500 || "_L1)) {
            // The first 13 characters are "RESPONSE: 200" or "RESPONSE: 500". The full line is
            // kept as well, for the checks on the body it holds.
            kinds << l.text.left(13);
            responseLine = l.text;
        } else if (l.text.contains("BODY"_L1) || l.text.contains("RESPONSE"_L1) || l.text.contains("response"_L1)) {
            // A line that mentions a body or response in some other form, or with another status,
            // is added instead of skipped. The comparison then fails and shows its text.
            kinds << u"other: "_s + l.text;
        }
    }
    // Comparing whole lists also catches a line logged twice or in the wrong order.
    QCOMPARE(kinds, lines);
    // Whatever the options, nothing else names the request: no "BODY: " line anywhere for the orders.
    if (feature == "transaction"_L1)
        QVERIFY2(!log.contains(u"BODY: "_s), qPrintable(log.joined()));
    else if (!lines.isEmpty())
        QCOMPARE(log.startingWith(u"BODY: "_s, QtDebugMsg),
                 QStringList{feature == "about"_L1 ? u"BODY: {id: 24}"_s : u"BODY: {user_id: 1001}"_s});
    // The answer line holds the body as it came.
    if (status == 500)
        QCOMPARE(responseLine, uR"(RESPONSE: 500 || {"Success":false})"_s);
    if (status == 200)
        QVERIFY2(responseLine.contains(uR"("Success":true)"_s), qPrintable(responseLine));
}

void TestInfoData::requestFields_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("value");
    // The exact bytes of the request body, so a second field, another key or a different encoding
    // makes the row fail.
    QTest::addColumn<QByteArray>("raw");

    QTest::newRow("about: the single field id") << u"about"_s << u"24"_s << "id=24"_ba;
    QTest::newRow("about: another page") << u"about"_s << u"28"_s << "id=28"_ba;
    QTest::newRow("notification: only user_id") << u"notification"_s << u"1001"_s << "user_id=1001"_ba;
    QTest::newRow("notification: nobody") << u"notification"_s << u"0"_s << "user_id=0"_ba;
    QTest::newRow("transaction: only userid") << u"transaction"_s << u"1002"_s << "userid=1002"_ba;
    QTest::newRow("transaction: nobody") << u"transaction"_s << u"0"_s << "userid=0"_ba;
    // Sent unencoded, this value would split into two fields, userid and x. The blank becomes +, &
    // becomes %26 and = becomes %3D, which keeps it a single field.
    QTest::newRow("transaction: an id that needs encoding")
        << u"transaction"_s << u"10 01&x=1"_s << "userid=10+01%26x%3D1"_ba;
}

void TestInfoData::requestFields()
{
    QFETCH(QString, feature);
    QFETCH(QString, value);
    QFETCH(QByteArray, raw);

    // Drops whatever was recorded before, so that the count below covers this one call.
    fx->server->clearRequests();
    Layers::fromLocator().call(feature, value);
    // A copy of the record, kept in a local because the reference taken from it below has to stay
    // valid to the end of the test.
    const auto requests = fx->server->requests();
    // Exactly one request: the call neither repeats itself nor asks another endpoint. It also has
    // to hold before first() may be used.
    QCOMPARE(requests.size(), 1);
    const auto &request = requests.first();
    QCOMPARE(request.endpoint, endpointOf(feature));
    QCOMPARE(request.method, u"POST"_s);
    QCOMPARE(request.contentType, "application/x-www-form-urlencoded"_ba);
    QCOMPARE(request.body, raw);
    QCOMPARE(request.form.size(), 1);
    // The decoded form must give the original value back, so "10 01&x=1" survives the round trip
    // through the encoding.
    QCOMPARE(request.form.first().second, value);
}

// Each use case holds its feature's one repository, which holds the one data source; two lookups
// give the same objects, and a call forwards the repository's result unchanged.
void TestInfoData::locatorChains()
{
    using namespace zen::about;
    using namespace zen::notification;
    using namespace zen::transaction;

    // This compares shared pointers, hence object identity: a locator that built a new use case
    // for each lookup would fail here.
    QCOMPARE(sl.get<SendOrganisationRequest>(), sl.get<SendOrganisationRequest>());
    QCOMPARE(sl.get<SendNotifictionRequest>(), sl.get<SendNotifictionRequest>());
    QCOMPARE(sl.get<SendTransactionRequest>(), sl.get<SendTransactionRequest>());
    // The repository inside the use case must be the very object the locator hands out, not a
    // second one of the same class.
    QCOMPARE(sl.get<SendOrganisationRequest>()->repository(), sl.get<AboutRepository>());
    QCOMPARE(sl.get<SendNotifictionRequest>()->repository(), sl.get<NotifictionRepository>());
    QCOMPARE(sl.get<SendTransactionRequest>()->repository(), sl.get<TransactionRepository>());
    // The cast gives null if another class is registered for the interface, so these lines pin
    // down which implementation each lookup returns.
    QVERIFY(std::dynamic_pointer_cast<AboutRepositoryImpl>(sl.get<AboutRepository>()));
    QVERIFY(std::dynamic_pointer_cast<NotifictionRepositoryImpl>(sl.get<NotifictionRepository>()));
    QVERIFY(std::dynamic_pointer_cast<TransactionRepositoryImpl>(sl.get<TransactionRepository>()));
    QVERIFY(std::dynamic_pointer_cast<AboutRemoteDataSourceImpl>(sl.get<AboutRemoteDataSource>()));
    QVERIFY(std::dynamic_pointer_cast<NotifictionRemoteDataSourceImpl>(sl.get<NotifictionRemoteDataSource>()));
    QVERIFY(std::dynamic_pointer_cast<TransactionRemoteDataSourceImpl>(sl.get<TransactionRemoteDataSource>()));

    // Page 28 and user 1002 have other counts than the defaults used elsewhere (1, 1 and 2 items
    // against 2, 4 and 3), which shows that the given id reaches the server.
    const auto page = QCoro::waitFor(sl.get<SendOrganisationRequest>()->call({u"28"_s}));
    QCOMPARE(outcome(page), u"value: 1 items"_s);
    const auto notes = QCoro::waitFor(sl.get<SendNotifictionRequest>()->call({u"1002"_s}));
    QCOMPARE(outcome(notes), u"value: 1 items"_s);
    const auto orders = QCoro::waitFor(sl.get<SendTransactionRequest>()->call({u"1002"_s}));
    QCOMPARE(outcome(orders), u"value: 2 items"_s);
    // Set only after the orders were read successfully, since the override replaces the answer of
    // that endpoint. The same call then has to hand on the repository's failure with its message
    // "x".
    fx->server->setOverride(u"myorders"_s, {200, R"({"Success":false,"Message":"x"})"_ba, 0});
    QCOMPARE(outcome(QCoro::waitFor(sl.get<SendTransactionRequest>()->call({u"1002"_s}))), u"ServerFailure: x"_s);
}

// Provides a QCoreApplication, whose event loop support the network calls need, without requiring
// a display.
QTEST_GUILESS_MAIN(TestInfoData)
#include "tst_info_data.moc"
