// The payment outbox over the in-process stand-in, with both purchase holders and a scripted gateway:
// a report that got no verdict (a 500, a refused connection, a reply held past the transfer timeout)
// is sent again by the same screen's next press, by the screen opened again for the order, by a new
// session over the same store when the signed-in client starts, and when the dashboard shows again;
// a report still out when its screen closes is answered in the background; a refusal is shown and
// only a press sends it again; a pending gateway status is reported and the service decides; a second
// "Apply" while the discount request is out sends nothing.
#include "core/app_settings/app_settings.h"
#include "core/clock/manual_clock.h"
#include "core/prefs/preferences_store.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_bloc.h"
#include "features/modules/presentation/bloc/checkout/checkout_bloc.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_bloc.h"
#include "features/shared/payment/payment_outbox.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/fake_payment_gateway.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;
using zentest::FakePaymentGateway;

namespace {

const QString OutboxMid = u"ZENDEV11223344556677"_s;
const QString OutboxStudent =
    uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma","phone":"9876543210",)"
    uR"("address":"12 MG Road","city":"Pune"})"_s;
const QString Txn = u"20260000000000000042"_s;
constexpr int TimeoutMs = 1000; // the transfer timeout of the test's client

// The client's transport, whose next `refuse` payment reports go to a port where nothing listens (the
// connection is refused); everything else goes to the stand-in.
class RefusingReports : public HttpClient {
public:
    explicit RefusingReports(QUrl host) : m_live(host, TimeoutMs), m_dead(test::closedPort(), TimeoutMs) { }
    int refuse = 0;

    QUrl serviceHost() const override { return m_live.serviceHost(); }
    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields) override
    {
        if (refuse > 0 && url.path().endsWith("/buynow_response"_L1)) {
            --refuse;
            url.setPort(m_dead.serviceHost().port());
            return m_dead.postForm(std::move(url), std::move(fields));
        }
        return m_live.postForm(std::move(url), std::move(fields));
    }
    QCoro::Task<HttpResponse> postEmpty(QUrl url) override { return m_live.postEmpty(std::move(url)); }
    QCoro::Task<HttpResponse> get(QUrl url) override { return m_live.get(std::move(url)); }
    QCoro::Task<HttpResponse> postMultipart(QUrl url, FormFields fields, QList<MultipartFile> files) override
    {
        return m_live.postMultipart(std::move(url), std::move(fields), std::move(files));
    }

private:
    QtHttpClient m_live;
    QtHttpClient m_dead;
};

// One purchase screen's holder, either road.
struct PayScreen {
    std::shared_ptr<modules::CheckoutBloc> checkout;
    std::shared_ptr<classroom::BuyCourseBloc> course;
    int successes = 0; // PaymentUpdated states

    BlocBase *bloc() const { return checkout ? static_cast<BlocBase *>(checkout.get()) : course.get(); }
    int kind() const { return checkout ? int(checkout->stateKind()) : int(course->stateKind()); }
    int updatedKind() const
    {
        return checkout ? int(modules::CheckoutBloc::Kind::PaymentUpdated)
                        : int(classroom::BuyCourseBloc::Kind::PaymentUpdated);
    }
    int errorKind() const
    {
        return checkout ? int(modules::CheckoutBloc::Kind::Error) : int(classroom::BuyCourseBloc::Kind::Error);
    }
    void press(const QString &order) const
    {
        if (checkout)
            checkout->generatePaymentToken(order, u"300.0"_s, u"Pune"_s, u"Maharashtra"_s, u"12 MG Road"_s);
        else
            course->generatePaymentToken(order, u"300.0"_s, u"6"_s, u"Months"_s);
    }
    bool waitFor(int wanted) const
    {
        return QTest::qWaitFor([&] { return kind() == wanted; }, 10000);
    }
    QString message() const { return bloc()->fields().value(u"message"_s).toString(); }
};

} // namespace

class TestPaymentOutbox : public QObject {
    Q_OBJECT

    std::shared_ptr<FakePaymentGateway> gateway;
    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<RefusingReports> http;
    std::shared_ptr<ManualClock> clock;
    int backgroundSuccesses = 0;
    QList<std::shared_ptr<PayScreen>> screens;

    // A client session over the fixture's store: a new locator (a new outbox) and the signed-in start,
    // which sends the kept reports as the dashboard does when it first shows.
    void startSession()
    {
        screens.clear();
        sl.reset();
        http = std::make_shared<RefusingReports>(fx->server->baseUrl());
        zen::init(PlatformServices{fx->prefs, http, std::make_shared<test::FixedDeviceInfo>(u"machine-0001"_s), clock,
                                   gateway, nullptr});
        auto outbox = sl.get<payment::PaymentOutbox>();
        connect(outbox.get(), &payment::PaymentOutbox::acceptedInBackground, this, [this] { ++backgroundSuccesses; });
        outbox->sendKept();
    }
    std::shared_ptr<PayScreen> open(const QString &road)
    {
        auto s = std::make_shared<PayScreen>();
        if (road == "checkout"_L1)
            s->checkout = sl.get<modules::CheckoutBloc>();
        else
            s->course = sl.get<classroom::BuyCourseBloc>();
        PayScreen *raw = s.get();
        connect(s->bloc(), &BlocBase::stateEmitted, this,
                [raw](int kind) { raw->successes += kind == raw->updatedKind(); });
        screens << s;
        return s;
    }
    int successes() const
    {
        int n = backgroundSuccesses;
        for (const auto &s : screens)
            n += s->successes;
        return n;
    }
    int requests(const QString &endpoint) const
    {
        int n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }
    QStringList reportedTransactions() const
    {
        QStringList out;
        for (const auto &r : fx->server->requests())
            if (r.endpoint == "buynow_response"_L1)
                out << r.value(u"transaction_id"_s);
        return out;
    }
    // The outbox's entry of the seeded student in the store, as JSON.
    QJsonObject storedEntries() const
    {
        const auto text = fx->prefs->getString(paymentOutboxKey(u"1001"_s));
        return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
    }
    QString cartOrder()
    {
        auto bloc = sl.get<modules::SubModuleBloc>();
        bloc->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        if (!QTest::qWaitFor([&] { return bloc->stateKind() == modules::SubModuleBloc::Kind::AddedToCart; }, 5000))
            return {};
        return bloc->fields().value(u"orderId"_s).toString();
    }
    FakePaymentGateway::Step gatewayAnswer(const QString &status, bool taken)
    {
        devserver::DevServer *server = fx->server.get();
        return FakePaymentGateway::answer({{u"TXNID"_s, Txn}, {u"STATUS"_s, status}, {u"RESPMSG"_s, u"gateway says"_s}},
                                          [server, taken](const FakePaymentGateway::Transaction &t) {
                                              if (taken)
                                                  devserver::paymentRecordSuccess(*server, t.orderId, Txn, t.amount);
                                          });
    }
    bool acceptedOnce(const QString &order) const
    {
        const auto &o = fx->server->state()["classroom"]["orders"][order.toStdString()];
        return o["payment_reports"].size() == 1 && o.value("paid_transaction", std::string()) == Txn.toStdString();
    }

private Q_SLOTS:
    void init()
    {
        gateway = std::make_shared<FakePaymentGateway>();
        clock = std::make_shared<ManualClock>(1000000);
        backgroundSuccesses = 0;
        fx = std::make_unique<ServiceFixture>(TimeoutMs, u"machine-0001"_s, gateway);
        fx->prefs->setString(u"CACHED_USER"_s, OutboxStudent);
        fx->prefs->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
        AppSettings::current().paymentMerchantId = OutboxMid;
        AppSettings::current().paymentCallbackUrl =
            fx->server->baseUrl().resolved(QUrl(u"/payment/paymentsuccess"_s)).toString();
        startSession();
    }
    void cleanup()
    {
        screens.clear();
        sl.reset();
        fx.reset();
        http.reset();
        gateway.reset();
    }

    void aKeptReportIsSentAgain_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown"); // the first press's error text
        QTest::addColumn<QString>("again"); // what sends the report again
        const QList<std::pair<const char *, const char *>> failures{
            {"500", "Server Failure"}, {"refused connection", "Unexpected error"}, {"held reply", "Unexpected error"}};
        for (const char *road : {"checkout", "buy-course"}) {
            for (const auto &[failure, shown] : failures)
                for (const char *again : {"next press", "leave and come back", "new session", "dashboard again"})
                    QTest::addRow("%s, %s, %s", road, failure, again)
                        << QString::fromLatin1(road) << QString::fromLatin1(failure) << QString::fromLatin1(shown)
                        << QString::fromLatin1(again);
            QTest::addRow("%s, leave while the report is out", road)
                << QString::fromLatin1(road) << u"slow reply"_s << QString() << u"leave while out"_s;
        }
    }
    void aKeptReportIsSentAgain()
    {
        QFETCH(QString, road);
        QFETCH(QString, failure);
        QFETCH(QString, shown);
        QFETCH(QString, again);
        const QString order = cartOrder();
        QVERIFY(!order.isEmpty());
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true);
        if (failure == "500"_L1) // the service took the report, then failed
            fx->server->setOverride(u"buynow_response"_s, {500, std::nullopt, 0, 1});
        else if (failure == "refused connection"_L1)
            http->refuse = 1;
        else if (failure == "held reply"_L1) // taken, answered after the client gave up
            fx->server->setOverride(u"buynow_response"_s, {200, std::nullopt, TimeoutMs + 1500, 1});
        else if (failure == "slow reply"_L1)
            fx->server->setOverride(u"buynow_response"_s, {200, std::nullopt, 600, 1});

        auto screen = open(road);
        screen->press(order);
        if (again == "leave while out"_L1) {
            QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 1; }, 5000));
            QVERIFY(storedEntries().contains(order)); // kept before it went out
            screen->bloc()->close();
            screen.reset();
            screens.clear();
            QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        } else {
            QVERIFY(screen->waitFor(screen->errorKind()));
            QCOMPARE(screen->message(), shown);
            const QJsonObject kept = storedEntries().value(order).toObject();
            QCOMPARE(kept.value(u"transaction_id"_s).toString(), Txn);
            QCOMPARE(kept.value(u"order_id"_s).toString(), order);
            QCOMPARE(kept.value(u"road"_s).toString(), road);
            QCOMPARE(kept.value(u"refused"_s).toBool(), false);
            QCOMPARE(kept.value(u"discount_code"_s).toString(), QString());

            if (again == "next press"_L1) {
                screen->press(order);
                QVERIFY(screen->waitFor(screen->updatedKind()));
            } else if (again == "leave and come back"_L1) {
                screen->bloc()->close();
                screen = open(road);
                screen->press(order);
                QVERIFY(screen->waitFor(screen->updatedKind()));
            } else if (again == "new session"_L1) {
                screen.reset();
                startSession(); // a new locator and outbox over the same store
                QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
            } else if (again == "dashboard again"_L1) {
                screen->bloc()->close();
                screen.reset();
                QCOMPARE(sl.get<payment::PaymentOutbox>()->sendKept(), 1);
                QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
            }
        }
        QTest::qWait(50);
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        const QStringList reported = reportedTransactions();
        // A refused connection never reached the service: it saw the report once.
        QCOMPARE(reported.size(), again == "leave while out"_L1 || failure == "refused connection"_L1 ? 1 : 2);
        QCOMPARE(reported, QStringList(reported.size(), Txn));
        QVERIFY(acceptedOnce(order));
        QCOMPARE(successes(), 1);
        QVERIFY(!fx->prefs->contains(paymentOutboxKey(u"1001"_s)));
    }

    void theDashboardSendsAtMostOnceAMinute()
    {
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true);
        fx->server->setOverride(u"buynow_response"_s, {502, std::nullopt, 0, 2});
        auto screen = open(u"checkout"_s);
        screen->press(order);
        QVERIFY(screen->waitFor(screen->errorKind()));
        screen->bloc()->close();
        screens.clear();
        auto outbox = sl.get<payment::PaymentOutbox>();
        QSignalSpy answered(outbox.get(), &payment::PaymentOutbox::answered);
        QCOMPARE(outbox->sendKept(), 1); // the dashboard shows: a 502 again
        QVERIFY(answered.wait(5000));
        QCOMPARE(answered.first().at(2).value<payment::PaymentOutbox::Outcome>(),
                 payment::PaymentOutbox::Outcome::NoVerdict);
        QCOMPARE(outbox->sendKept(), 0); // shown again within the minute
        clock->advance(payment::PaymentOutbox::BackgroundIntervalMs - 1);
        QCOMPARE(outbox->sendKept(), 0);
        clock->advance(1);
        QCOMPARE(outbox->sendKept(), 1);
        QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        QCOMPARE(reportedTransactions(), (QStringList{Txn, Txn, Txn}));
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QVERIFY(acceptedOnce(order));
        QVERIFY(!fx->prefs->contains(paymentOutboxKey(u"1001"_s)));
    }

    void aRefusalIsShownAndOnlyAPressSendsItAgain_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("checkout") << u"checkout"_s;
        QTest::newRow("buy-course") << u"buy-course"_s;
    }
    void aRefusalIsShownAndOnlyAPressSendsItAgain()
    {
        QFETCH(QString, road);
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true);
        fx->server->setOverride(u"buynow_response"_s,
                                {200, R"({"Success":false,"Message":"Payment not confirmed yet"})"_ba, 0, 1});
        auto screen = open(road);
        screen->press(order);
        QVERIFY(screen->waitFor(screen->errorKind()));
        QCOMPARE(screen->message(), u"Payment not confirmed yet"_s);
        QCOMPARE(storedEntries().value(order).toObject().value(u"refused"_s).toBool(), true);

        // Not by itself: neither the dashboard nor a new session sends a refused report.
        clock->advance(payment::PaymentOutbox::BackgroundIntervalMs);
        QCOMPARE(sl.get<payment::PaymentOutbox>()->sendKept(), 0);
        screen->bloc()->close();
        startSession();
        QTest::qWait(200);
        QCOMPARE(requests(u"buynow_response"_s), 1);

        // The next press for the order sends the same report: no new payment.
        screen = open(road);
        screen->press(order);
        QVERIFY(screen->waitFor(screen->updatedKind()));
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QCOMPARE(reportedTransactions(), (QStringList{Txn, Txn}));
        QVERIFY(acceptedOnce(order));
        QCOMPARE(successes(), 1);
        QVERIFY(!fx->prefs->contains(paymentOutboxKey(u"1001"_s)));
    }

    void aPendingStatusIsReported_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("taken"); // the service knows the transaction as taken
        QTest::addColumn<QString>("outcome");
        for (const char *road : {"checkout", "buy-course"}) {
            QTest::addRow("%s, accepted", road) << QString::fromLatin1(road) << true << u"success"_s;
            QTest::addRow("%s, refused", road) << QString::fromLatin1(road) << false << u"Transaction not found"_s;
        }
    }
    void aPendingStatusIsReported()
    {
        QFETCH(QString, road);
        QFETCH(bool, taken);
        QFETCH(QString, outcome);
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"PENDING"_s, taken);
        auto screen = open(road);
        screen->press(order);
        QVERIFY(QTest::qWaitFor(
            [&] { return screen->kind() == screen->updatedKind() || screen->kind() == screen->errorKind(); }, 10000));
        QCOMPARE(screen->kind() == screen->updatedKind() ? u"success"_s : screen->message(), outcome);
        QCOMPARE(reportedTransactions(), QStringList{Txn});
        QCOMPARE(fx->prefs->contains(paymentOutboxKey(u"1001"_s)), !taken);
    }

    void aSecondApplyWhileTheFirstIsOutSendsNothing()
    {
        auto screen = open(u"buy-course"_s);
        fx->server->setOverride(u"applydiscount"_s, {200, std::nullopt, 800, 1});
        QSignalSpy emitted(screen->bloc(), &BlocBase::stateEmitted);
        screen->course->applyDiscount(u"SAVE50"_s, u"500"_s);
        QTest::qWait(100);
        QVERIFY(screen->course->isApplying()); // the button shows it is busy
        screen->course->applyDiscount(u"TENPC"_s, u"500"_s);
        QVERIFY(QTest::qWaitFor([&] { return !screen->course->isApplying(); }, 5000));
        QTest::qWait(200);
        QCOMPARE(requests(u"applydiscount"_s), 1);
        QCOMPARE(screen->course->stateKind(), classroom::BuyCourseBloc::Kind::DiscountApplied);
        QCOMPARE(screen->course->discountText(), u"50.0"_s);
        QCOMPARE(screen->course->discountCode(), u"SAVE50"_s);
        QList<int> kinds;
        for (const auto &e : emitted)
            kinds << e.at(0).toInt();
        QCOMPARE(kinds, (QList<int>{int(classroom::BuyCourseBloc::Kind::Loading),
                                    int(classroom::BuyCourseBloc::Kind::DiscountApplied)}));
    }
};

QTEST_GUILESS_MAIN(TestPaymentOutbox)
#include "tst_payment_outbox.moc"
