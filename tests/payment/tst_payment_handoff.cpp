// The payment road shared by the purchase screens, with a scripted gateway and the in-process
// stand-in for the token request and the report: what each gateway answer leads to, what goes on
// the wire, the presses that are ignored while a road runs, the report without verdict that the
// next press re-sends instead of paying again, and the refusal after which the next press pays anew.
#include "core/network/http_client.h"
#include "features/classroom/data/datasources/classroom_remote_datasource.h"
#include "features/classroom/data/repositories/classroom_repository_impl.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/payment_handoff.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/fake_payment_gateway.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace zen;
using namespace zen::classroom;
using namespace zen::payment;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;
using zentest::FakePaymentGateway;

using zen::test::closedPort;

namespace {

// Sent with the token request and expected back unchanged in the transaction handed to the
// gateway.
const QString Mid = u"ZENDEV11223344556677"_s;
const QString OrderId = u"1027"_s; // the first order the stand-in hands out

// The report use case of a test: the first `deadCalls` reports go to a closed port, later ones to
// the stand-in.
class SwitchingReport : public UpdatePaymentResponse {
public:
    // The base class is initialised first and gets a copy of `live`; only then is `live` moved
    // into the member. The dead side is a real repository on a real client, so its failure takes
    // the same path as a refused connection in use.
    SwitchingReport(std::shared_ptr<ClassroomRepository> live, int deadCalls)
        : UpdatePaymentResponse(live),
          m_live(std::move(live)),
          m_deadCalls(deadCalls),
          m_dead(std::make_shared<ClassroomRepositoryImpl>(
              std::make_shared<ClassroomRemoteDataSourceImpl>(std::make_shared<QtHttpClient>(closedPort(), 3000))))
    {
    }
    QCoro::Task<Result<ComonResponse>> call(BuyCourseBody body) override
    {
        return m_calls++ < m_deadCalls ? m_dead->buyCourse(std::move(body)) : m_live->buyCourse(std::move(body));
    }

private:
    std::shared_ptr<ClassroomRepository> m_live;
    int m_deadCalls;
    int m_calls = 0;
    std::shared_ptr<ClassroomRepository> m_dead;
};

// There is no default case, so a compiler can warn when a stage is added without a name here.
QString stageName(PaymentHandOff::Stage stage)
{
    switch (stage) {
    case PaymentHandOff::Stage::Token:
        return u"Token"_s;
    case PaymentHandOff::Stage::Gateway:
        return u"Gateway"_s;
    case PaymentHandOff::Stage::Report:
        return u"Report"_s;
    }
    return {};
}

} // namespace

class TestPaymentHandOff : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // Shared with the hand-off, so a test can script it beforehand, and can still release a held
    // answer when the hand-off is gone.
    std::shared_ptr<FakePaymentGateway> gateway;
    std::shared_ptr<PaymentOutbox> outbox;
    std::unique_ptr<PaymentHandOff> handOff;
    // The hand-off's signals as texts, in the order they came. Comparing the whole list also
    // catches a signal too many.
    QStringList trace;

    // Needs the fixture and the gateway in place. Without a report use case the outbox is the one
    // registered in the container; with one, a separate outbox is built on the same preferences,
    // so that the test decides where the reports go. A second call replaces the hand-off made by
    // init() and starts a fresh trace.
    void makeHandOff(std::shared_ptr<UpdatePaymentResponse> report = nullptr)
    {
        outbox = report ? std::make_shared<PaymentOutbox>(fx->prefs, report, nullptr) : sl.get<PaymentOutbox>();
        handOff = std::make_unique<PaymentHandOff>(sl.get<GeneratePaymentTokenData>(), outbox, gateway);
        trace.clear();
        connect(handOff.get(), &PaymentHandOff::requestStarted, this, [this] { trace << u"loading"_s; });
        connect(handOff.get(), &PaymentHandOff::tokenGenerated, this, [this] { trace << u"token"_s; });
        connect(handOff.get(), &PaymentHandOff::paid, this, [this](const QString &m) { trace << u"paid: "_s + m; });
        // The stage is part of the text, so a trace tells a failed token request from a failed
        // report even when the messages are the same.
        connect(handOff.get(), &PaymentHandOff::failed, this, [this](PaymentHandOff::Stage stage, const QString &text) {
            trace << u"failed "_s + stageName(stage) + u": "_s + text;
        });
    }

    QString callbackUrl() const
    {
        return fx->server->baseUrl().resolved(QUrl(u"/payment/paymentsuccess"_s)).toString();
    }

    // The study-module checkout's thirteen fields for the seeded student.
    PaymentHandOff::Order order(const QString &orderId = OrderId, const QString &price = u"300.0"_s) const
    {
        PaymentHandOff::Order o;
        // The values are positional, so their order has to follow the struct's. The exact body in
        // theTokenRequestGoesAsTheHolderFilledIt shows which value ends up under which name.
        o.token =
            GeneratePaymentTokenBody{u"1001"_s,       price, callbackUrl(), Mid,       u"asha.verma@example.com"_s,
                                     orderId,         u""_s, u""_s,         u"Pune"_s, u"Maharashtra"_s,
                                     u"12 MG Road"_s, u""_s, u""_s};
        // Called once the gateway has given a transaction id, which isn't known at the press. It
        // captures nothing, so it can outlive the test's locals. Its `orderId` is the parameter,
        // not that of the enclosing function.
        o.report = [](const QString &transactionId, const QString &orderId) {
            return BuyCourseBody{u"1001"_s, transactionId, u"2"_s, orderId, u"windows"_s, u"machine-0001"_s, u""_s};
        };
        o.road = u"checkout"_s;
        return o;
    }

    // What the stand-in checkout's "Pay" leads to: the callback records the success.
    std::function<void(const FakePaymentGateway::Transaction &)> recordSuccess(const QString &txnId) const
    {
        // Holds the bare server pointer, so the step has to run while the fixture is alive. The
        // order id and the amount come from the transaction the gateway received, not from the
        // test.
        devserver::DevServer *server = fx->server.get();
        return [server, txnId](const FakePaymentGateway::Transaction &t) {
            devserver::paymentRecordSuccess(*server, t.orderId, txnId, t.amount);
        };
    }

    // A null text leaves the key out, while an empty one puts the key in with an empty value. The
    // rows "cancel" and "empty TXNID" rest on this difference: the first logs "TXNID absent", the
    // second an empty pair of quotes.
    QVariantMap fields(const QString &txnId, const QString &status) const
    {
        QVariantMap m{{u"ORDERID"_s, OrderId}, {u"TXNAMOUNT"_s, u"300.0"_s}, {u"RESPMSG"_s, u"gateway says"_s}};
        if (!txnId.isNull())
            m.insert(u"TXNID"_s, txnId);
        if (!status.isNull())
            m.insert(u"STATUS"_s, status);
        return m;
    }

    // Adds the comparison as 0 or 1, so this is the number of requests with exactly this endpoint
    // since the list was last cleared.
    int requests(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }

    QString orderToken() const
    {
        return toQString(fx->server->state()["classroom"]["orders"][toStd(OrderId)].value("txn_token", std::string()));
    }

    // Keeps the event loop running until the road ends, and gives false if it is still running
    // after five seconds. Calling it right after pay() works because the hand-off is already
    // running when pay() returns.
    bool settle()
    {
        return QTest::qWaitFor([this] { return !handOff->isRunning(); }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        gateway = std::make_shared<FakePaymentGateway>();
        fx = std::make_unique<ServiceFixture>(5000);
        // Reports go out only while their student is signed in.
        fx->prefs->setString(u"CACHED_USER"_s, uR"({"id":"1001","email":"asha.verma@example.com"})"_s);
        const auto cart = QCoro::waitFor(sl.get<AddCourseToCart>()->call({.studyMaterialId = u"711"_s,
                                                                          .userId = u"1001"_s,
                                                                          .catId = u"8"_s,
                                                                          .price = u"300"_s,
                                                                          .productType = u"study_material"_s}));
        QVERIFY(cart.hasValue());
        QCOMPARE(cart.value().data->orderId, std::optional<qint64>(1027));
        // Comes last, since it takes the preferences from the fixture and the gateway made above.
        makeHandOff();
    }
    void cleanup()
    {
        // The hand-off uses the other three, so it goes first.
        handOff.reset();
        outbox.reset();
        fx.reset();
        gateway.reset();
    }

    void road_data()
    {
        // A row names a scripted step and says what has to come of it: the trace, the number of
        // gateway starts and of reports, and a piece of the error log. road() looks the step up by
        // this name.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<int>("tokenStatus");       // with tokenReply: an override of "getPaymentToken"
        QTest::addColumn<QByteArray>("tokenReply"); // empty: the stand-in's own answer
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("reports");
        QTest::addColumn<QString>("logged"); // a text the error log must hold; "" for none

        // The student sees one text for all failures at the gateway. What really happened stands
        // only in the log, so these rows are told apart by `logged`.
        const QString failed = u"failed Gateway: Payment Failed!, Please try again."_s;
        const QStringList gatewayFailed{u"loading"_s, u"token"_s, failed};
        auto row = [](const char *name, const char *step, QStringList expected, int starts, int reports,
                      const char *logged, int tokenStatus = 200, QByteArray tokenReply = {},
                      QString orderId = OrderId) {
            QTest::newRow(name) << QString::fromLatin1(step) << orderId << tokenStatus << tokenReply << expected
                                << starts << reports << QString::fromLatin1(logged);
        };
        // "loading" comes twice, once for the token request and once for the report.
        row("Pay", "pay", {u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}, 1, 1, "");
        row("Pay, answered at once", "pay at once",
            {u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}, 1, 1, "");
        row("Decline", "decline", gatewayFailed, 1, 0, "TXNID \"T-DECLINE\" STATUS \"TXN_FAILURE\"");
        row("Cancel: no TXNID", "cancel", gatewayFailed, 1, 0, "TXNID absent STATUS \"TXN_FAILURE\"");
        row("success without a TXNID", "no TXNID", gatewayFailed, 1, 0, "TXNID absent");
        // Only a text counts as a transaction id. A number is treated like a missing one, and the
        // log names its type.
        row("a numeric TXNID", "numeric TXNID", gatewayFailed, 1, 0, "TXNID int 12345");
        row("an empty TXNID", "empty TXNID", gatewayFailed, 1, 0, "TXNID \"\"");
        // Any status but the explicit decline may still be a payment: the service decides.
        row("a TXNID without STATUS is reported", "no STATUS",
            {u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}, 1, 1, "");
        // The decline is recognised by the exact text "TXN_FAILURE". "txn_success" is not that
        // text, so the payment is reported.
        row("another status is reported", "lower-case STATUS",
            {u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}, 1, 1, "");
        row("a platform error", "platform error", gatewayFailed, 1, 0, "cancelled\nThe payment window was closed");
        row("a failure at start", "throws", gatewayFailed, 1, 0, "could not be started: the gateway is not installed");
        row("a transaction that fails at once", "fails at once", gatewayFailed, 1, 0, "invalid_transaction\n");
        // The body claims success, but the status 500 decides. The trace has no "token" and the
        // gateway isn't started.
        row("token request: 500", "pay", {u"loading"_s, u"failed Token: Server Failure"_s}, 0, 0, "", 500,
            R"({"Success":true})"_ba);
        row("token request: another user's order", "pay", {u"loading"_s, u"failed Token: Order not found"_s}, 0, 0, "",
            200, {}, u"4242"_s);
        // The status is 200 but the body can't be read as an answer, so the text is the general
        // one and not that of a server failure.
        row("token request: an HTML answer", "pay", {u"loading"_s, u"failed Token: Unexpected error"_s}, 0, 0, "", 200,
            "<html><body>502</body></html>"_ba);
        // The reply counts as a success, so "token" is traced and the gateway is started with an
        // empty transaction. road() compares it with a default-made one.
        row("a token reply without data starts the gateway, which fails at once", "fails at once", gatewayFailed, 1, 0,
            "invalid_transaction\n", 200, R"({"Success":true,"Message":"Token generated"})"_ba);
    }
    void road()
    {
        QFETCH(QString, step);
        QFETCH(QString, orderId);
        QFETCH(int, tokenStatus);
        QFETCH(QByteArray, tokenReply);
        QFETCH(QStringList, expected);
        QFETCH(int, starts);
        QFETCH(int, reports);
        QFETCH(QString, logged);

        const QHash<QString, FakePaymentGateway::Step> steps = {
            {u"pay"_s, FakePaymentGateway::answer(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s), recordSuccess(u"T-PAY"_s))},
            {u"pay at once"_s,
             [&] {
                 auto s = FakePaymentGateway::atOnce(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s));
                 s.before = recordSuccess(u"T-PAY"_s);
                 return s;
             }()},
            {u"decline"_s, FakePaymentGateway::answer(fields(u"T-DECLINE"_s, u"TXN_FAILURE"_s))},
            {u"cancel"_s, FakePaymentGateway::answer(fields(QString(), u"TXN_FAILURE"_s))},
            {u"no TXNID"_s, FakePaymentGateway::answer(fields(QString(), u"TXN_SUCCESS"_s))},
            {u"numeric TXNID"_s,
             [&] {
                 // Starts without the key and then adds it as an int, because fields() can only
                 // put in texts.
                 QVariantMap m = fields(QString(), u"TXN_SUCCESS"_s);
                 m.insert(u"TXNID"_s, 12345);
                 return FakePaymentGateway::answer(m, recordSuccess(u"12345"_s));
             }()},
            {u"empty TXNID"_s, FakePaymentGateway::answer(fields(u""_s, u"TXN_SUCCESS"_s))},
            {u"no STATUS"_s, FakePaymentGateway::answer(fields(u"T-PAY"_s, QString()), recordSuccess(u"T-PAY"_s))},
            {u"lower-case STATUS"_s,
             FakePaymentGateway::answer(fields(u"T-PAY"_s, u"txn_success"_s), recordSuccess(u"T-PAY"_s))},
            {u"platform error"_s, FakePaymentGateway::error(u"cancelled"_s, u"The payment window was closed"_s)},
            {u"throws"_s, FakePaymentGateway::throwing()},
            {u"fails at once"_s, FakePaymentGateway::atOnce(std::unexpected(PaymentPlatformError{
                                     u"invalid_transaction"_s, u"The transaction can't start without: mid"_s}))},
        };
        // A name missing from the table would give a default-made step, so the names here and in
        // road_data() have to agree.
        gateway->script = {steps.value(step)};
        if (!tokenReply.isEmpty())
            fx->server->setOverride(u"getPaymentToken"_s, {tokenStatus, tokenReply, 0});

        zentest::LogCapture log;
        QVERIFY(handOff->pay(order(orderId)));
        QVERIFY(settle());
        QCOMPARE(trace, expected);
        // One request even when it fails: the hand-off doesn't repeat it by itself.
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), starts);
        QCOMPARE(requests(u"buynow_response"_s), reports);
        // Nothing may be left waiting: the road either got the service's verdict or never reached
        // the report.
        QVERIFY(!handOff->hasPendingReport());
        if (!logged.isEmpty())
            QVERIFY2(!log.startingWith(QString(), QtCriticalMsg).filter(logged).isEmpty(), qPrintable(log.joined()));

        if (starts == 1) {
            const FakePaymentGateway::Transaction &t = gateway->transactions.first();
            // The gateway gets the hand-off itself as its context object, so the answer is bound
            // to the hand-off's lifetime.
            QCOMPARE(gateway->contexts.first().data(), handOff.get());
            QCOMPARE(t.isStaging, false);
            QCOMPARE(t.restrictAppInvoke, false);
            QCOMPARE(t.enableAssist, true);
            if (tokenReply.isEmpty()) {
                // The five texts of the token reply, as the stand-in made them.
                QCOMPARE(t.mid, Mid);
                QCOMPARE(t.orderId, OrderId);
                QCOMPARE(t.amount, u"300.0"_s);
                QCOMPARE(t.callbackUrl, callbackUrl());
                QCOMPARE(t.txnToken, orderToken());
                QCOMPARE(t.txnToken.size(), 32);
            } else {
                QCOMPARE(t, FakePaymentGateway::Transaction{});
            }
        }
        if (reports == 1) {
            // The whole body, so the order of the names and the empty discount code are fixed as
            // well. The device id goes before the platform here, although order() fills them in
            // the other way round.
            QCOMPARE(fx->lastRequest(u"buynow_response"_s).body,
                     "user_id=1001&transaction_id=T-PAY&response=2&order_id=1027&device_id=machine-0001"
                     "&platform=windows&discount_code="_ba);
        }
        // The token is in no log line, whatever happened.
        const QString token = orderToken();
        // Where the token request failed there is no token, and a search for an empty text would
        // match the first line it met.
        if (!token.isEmpty())
            QVERIFY2(!log.contains(token), qPrintable(log.joined()));
    }

    void theTokenRequestGoesAsTheHolderFilledIt()
    {
        // The gateway's answer doesn't matter here. An error ends the road right after the token
        // request, with no report to follow.
        gateway->script = {FakePaymentGateway::error(u"cancelled"_s, u"closed"_s)};
        QVERIFY(handOff->pay(order()));
        QVERIFY(settle());
        // All thirteen fields go out, the empty ones too. In the form encoding a blank becomes
        // "+", "@" becomes %40, and the ":" and "/" of the callback address are escaped.
        QCOMPARE(fx->lastRequest(u"getPaymentToken"_s).body,
                 "user_id=1001&price=300.0&callback_url=" + QUrl::toPercentEncoding(callbackUrl()) +
                     "&mid=ZENDEV11223344556677&email=asha.verma%40example.com&order_id=1027&duration=&duration_type="
                     "&city=Pune&state=Maharashtra&address=12+MG+Road&platform=&device_id=");
    }

    // Presses at two moments are ignored: while the token request is out and while the gateway has
    // the payment. pay() says so by returning false, and the counts at the end show that neither
    // press left a trace.
    void twoQuickPressesMakeOneTokenRequest()
    {
        gateway->script = {FakePaymentGateway::hold()};
        // Set up before the first press, so that it sees the change to running.
        QSignalSpy running(handOff.get(), &PaymentHandOff::runningChanged);
        QVERIFY(handOff->pay(order()));
        QVERIFY(!handOff->pay(order())); // at once, while the token request is out
        QVERIFY(QTest::qWaitFor([this] { return gateway->holding(); }, 5000));
        QVERIFY(!handOff->pay(order())); // while the gateway runs
        QVERIFY(handOff->isRunning());
        // A held step records nothing, so the payment is recorded by hand before the answer is let
        // go.
        devserver::paymentRecordSuccess(*fx->server, OrderId, u"T-PAY"_s, u"300.0"_s);
        QVERIFY(gateway->release(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s)));
        QVERIFY(settle());
        QCOMPARE(trace, (QStringList{u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}));
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QCOMPARE(requests(u"buynow_response"_s), 1);
        // The ignored presses don't announce a change.
        QCOMPARE(running.size(), 2); // on at the press, off at the end
        QCOMPARE(running.at(1).at(0).toBool(), false);
    }

    void aGatewayAnswerAfterTheHandOffIsGoneIsDropped()
    {
        gateway->script = {FakePaymentGateway::hold()};
        QVERIFY(handOff->pay(order()));
        QVERIFY(QTest::qWaitFor([this] { return gateway->holding(); }, 5000));
        // Destroys the hand-off while the gateway still holds the transaction, as when a screen is
        // closed during a payment.
        handOff.reset();
        devserver::paymentRecordSuccess(*fx->server, OrderId, u"T-PAY"_s, u"300.0"_s);
        zentest::LogCapture log;
        QVERIFY(gateway->release(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s), true));
        // Gives the event loop time in which a wrongly sent report would show up; without it the
        // count below would be 0 in either case.
        QTest::qWait(50);
        QCOMPARE(requests(u"buynow_response"_s), 0);
        QVERIFY2(!log.startingWith(u"A payment gateway answer came for no running transaction"_s).isEmpty(),
                 qPrintable(log.joined()));
    }

    void aFailedReportIsResentOnTheNextPress_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstReports"); // reports the stand-in received for the first press
        QTest::addColumn<QString>("accepted"); // the message of the re-sent report's acceptance

        // The 500 comes after the stand-in took the report: the re-sent one finds it paid already.
        QTest::newRow("500") << u"500"_s << u"Server Failure"_s << 1 << u"Payment already updated"_s;
        QTest::newRow("a refused connection")
            << u"refused"_s << u"Unexpected error"_s << 0 << u"Payment details updated"_s;
    }
    void aFailedReportIsResentOnTheNextPress()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        QFETCH(int, firstReports);
        QFETCH(QString, accepted);
        if (failure == "refused"_L1)
            makeHandOff(std::make_shared<SwitchingReport>(sl.get<ClassroomRepository>(), 1));
        if (failure == "500"_L1)
            fx->server->setOverride(u"buynow_response"_s, {500, std::nullopt, 0, 1});
        // The script holds a single step, as the second press must not come to the gateway at all.
        gateway->script = {FakePaymentGateway::answer(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s), recordSuccess(u"T-PAY"_s))};

        QVERIFY(handOff->pay(order()));
        QVERIFY(settle());
        QCOMPARE(trace, (QStringList{u"loading"_s, u"token"_s, u"loading"_s, u"failed Report: "_s + text}));
        QVERIFY(handOff->hasPendingReport());
        QCOMPARE(requests(u"buynow_response"_s), firstReports);
        // Never re-sent by itself.
        QTest::qWait(300);
        // Compared again after the wait: a report sent by a timer would have raised the count.
        QCOMPARE(requests(u"buynow_response"_s), firstReports);

        // The next press for the order re-sends the same report: no token, no gateway, whatever else
        // the press carries.
        zentest::LogCapture log;
        trace.clear();
        // Another price on purpose. A kept report goes before the new order, so 999.0 is never
        // sent.
        QVERIFY(handOff->pay(order(OrderId, u"999.0"_s)));
        QVERIFY(settle());
        QCOMPARE(trace, (QStringList{u"loading"_s, u"paid: "_s + accepted}));
        QVERIFY(!handOff->hasPendingReport());
        // Still the one request of the first press. The gateway's count below stays at one as
        // well, so the student isn't charged twice.
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QCOMPARE(requests(u"buynow_response"_s), firstReports + 1);
        const auto report = fx->lastRequest(u"buynow_response"_s);
        QCOMPARE(report.value(u"transaction_id"_s), u"T-PAY"_s);
        QCOMPARE(report.value(u"order_id"_s), OrderId);
        const QStringList resent = log.startingWith(u"Re-sending the payment report"_s);
        QCOMPARE(resent.size(), 1);
        QVERIFY2(resent.first().contains("T-PAY"_L1) && resent.first().contains(OrderId), qPrintable(resent.first()));

        // The stand-in holds one accepted report for the order.
        const auto &order = fx->server->state()["classroom"]["orders"][toStd(OrderId)];
        // Also true in the "500" row, where two reports arrived: the second is answered as already
        // updated and not stored again.
        QCOMPARE(order["payment_reports"].size(), size_t(1));
        QCOMPARE(toQString(order["paid_transaction"].get<std::string>()), u"T-PAY"_s);
    }

    // A refusal is the service's verdict: its message once, nothing kept, and the next press for the
    // order pays anew (a token, the gateway).
    void aRefusalEndsTheReport()
    {
        // A well-formed answer with status 200 that says no. This is what sets it apart from the
        // failures above, which leave open whether the report was taken.
        fx->server->setOverride(u"buynow_response"_s,
                                {200, R"({"Success":false,"Message":"Please try again later"})"_ba, 0, 1});
        // Two steps with different transaction ids, so the last check can tell a new payment from
        // the old report sent again.
        gateway->script = {
            FakePaymentGateway::answer(fields(u"T-PAY"_s, u"TXN_SUCCESS"_s), recordSuccess(u"T-PAY"_s)),
            FakePaymentGateway::answer(fields(u"T-PAY2"_s, u"TXN_SUCCESS"_s), recordSuccess(u"T-PAY2"_s))};
        QVERIFY(handOff->pay(order()));
        QVERIFY(settle());
        QCOMPARE(trace,
                 (QStringList{u"loading"_s, u"token"_s, u"loading"_s, u"failed Report: Please try again later"_s}));
        QVERIFY(!handOff->hasPendingReport());
        // The preferences are checked too, since a report left there could come back after a
        // restart. The key may be gone altogether, which counts as empty.
        QVERIFY(!fx->prefs->getString(paymentOutboxKey(u"1001"_s)).value_or(QString()).contains("T-PAY"_L1));

        trace.clear();
        QVERIFY(handOff->pay(order()));
        QVERIFY(settle());
        // The full road again, with "token" in it; a re-sent report would show only "loading" and
        // "paid".
        QCOMPARE(trace, (QStringList{u"loading"_s, u"token"_s, u"loading"_s, u"paid: Payment details updated"_s}));
        QCOMPARE(requests(u"getPaymentToken"_s), 2);
        QCOMPARE(gateway->transactions.size(), 2);
        QCOMPARE(requests(u"buynow_response"_s), 2);
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"transaction_id"_s), u"T-PAY2"_s);
    }

    // The message is the same in all rows, so the expected text shows which failures may speak for
    // themselves and which get the general text.
    void failureText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fromError"); // made by the repository out of an error
        QTest::addColumn<QString>("text");
        QTest::newRow("server") << int(Failure::Kind::Server) << false << u"the message"_s;
        QTest::newRow("cache") << int(Failure::Kind::Cache) << false << u"the message"_s;
        QTest::newRow("internet") << int(Failure::Kind::Internet) << false << u"the message"_s;
        QTest::newRow("unauthorized") << int(Failure::Kind::UnAuthorized) << false << u"Unexpected error"_s;
        QTest::newRow("unexpected") << int(Failure::Kind::Unexpected) << false << u"Unexpected error"_s;
        // The same kind as the first row. What hides the message is that the failure was made from
        // an error, whose text isn't meant for the student.
        QTest::newRow("server, made from an error") << int(Failure::Kind::Server) << true << u"Unexpected error"_s;
    }
    void failureText()
    {
        QFETCH(int, kind);
        QFETCH(bool, fromError);
        QFETCH(QString, text);
        // The table carries the kind as an int, which is turned back into the enum here.
        const Failure failure(Failure::Kind(kind), u"the message"_s);
        QCOMPARE(PaymentHandOff::failureText(fromError ? Failure::fromError(failure) : failure), text);
    }
};

QTEST_GUILESS_MAIN(TestPaymentHandOff)
#include "tst_payment_handoff.moc"
