// The payment outbox over the in-process stand-in, with both purchase holders and a scripted gateway:
// a report that got no verdict (a 500, a refused connection, a reply held past the transfer timeout)
// is sent again by the same screen's next press, by the screen opened again for the order, by a press
// on another cart order of the same product, by a new session over the same store when the signed-in
// client starts, and when the dashboard shows again; a report still out when its screen closes is
// answered in the background; the report waits for the gateway to return, and a client closed in
// between leaves it for the next start; every student's report outlives the others' sign-outs and
// goes out only for its own student; a refusal is the service's verdict; a paid order or product
// stays paid; the store's first format is still read; a pending gateway status is reported and the
// service decides; a second "Apply" while the discount request is out sends nothing.
#include "core/app_settings/app_settings.h"
#include "core/clock/manual_clock.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_bloc.h"
#include "features/modules/presentation/bloc/checkout/checkout_bloc.h"
#include "features/modules/presentation/bloc/sub_module/sub_module_bloc.h"
#include "features/shared/payment/payment_outbox.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "payment_state.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/fake_payment_gateway.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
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
const QString OtherStudent =
    uR"({"id":"1002","email":"rohan.mehta@example.com","name":"Rohan Mehta","phone":"9123456780"})"_s;
const QString Txn = u"20260000000000000042"_s;
const QString Txn2 = u"20260000000000000043"_s;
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
    int loadingKind() const
    {
        return checkout ? int(modules::CheckoutBloc::Kind::Loading) : int(classroom::BuyCourseBloc::Kind::Loading);
    }
    // The product each road pays in these tests: the module 711, the course 201.
    static QString productOf(const QString &road) { return road == "checkout"_L1 ? u"711"_s : u"201"_s; }
    QString road() const { return checkout ? u"checkout"_s : u"buy-course"_s; }
    void press(const QString &order) const
    {
        if (checkout)
            checkout->generatePaymentToken(order, u"300.0"_s, u"Pune"_s, u"Maharashtra"_s, u"12 MG Road"_s,
                                           productOf(road()));
        else
            course->generatePaymentToken(order, u"300.0"_s, u"6"_s, u"Months"_s, productOf(road()));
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
    std::shared_ptr<PreferencesStore> store; // the fixture's, or a file of the test's own
    int backgroundSuccesses = 0;
    QStringList backgroundRefusals;
    QStringList errorsShown; // by every screen of the test
    QList<std::shared_ptr<PayScreen>> screens;

    // A client session over the store: a new locator (a new outbox) and the signed-in start, which
    // sends the kept reports as the dashboard does when it first shows.
    void startSession()
    {
        screens.clear();
        sl.reset();
        http = std::make_shared<RefusingReports>(fx->server->baseUrl());
        zen::init(PlatformServices{store, http, std::make_shared<test::FixedDeviceInfo>(u"machine-0001"_s), clock,
                                   gateway, nullptr});
        auto outbox = sl.get<payment::PaymentOutbox>();
        connect(outbox.get(), &payment::PaymentOutbox::acceptedInBackground, this, [this] { ++backgroundSuccesses; });
        connect(outbox.get(), &payment::PaymentOutbox::refusedInBackground, this,
                [this](const QString &message) { backgroundRefusals << message; });
        outbox->sendKept();
    }
    // "Log Out" of the signed-in student, as the drawer does it.
    void signOut()
    {
        auto nav = sl.get<NavigationBloc>();
        QVERIFY(QMetaObject::invokeMethod(nav.get(), "signOut"));
        QVERIFY(!store->contains(u"CACHED_USER"_s));
    }
    // A sign-in of `student`; the dashboard then shows.
    void signIn(const QString &student)
    {
        store->setString(u"CACHED_USER"_s, student);
        clock->advance(payment::PaymentOutbox::BackgroundIntervalMs);
        sl.get<payment::PaymentOutbox>()->sendKept();
    }
    std::shared_ptr<PayScreen> open(const QString &road)
    {
        auto s = std::make_shared<PayScreen>();
        if (road == "checkout"_L1)
            s->checkout = sl.get<modules::CheckoutBloc>();
        else
            s->course = sl.get<classroom::BuyCourseBloc>();
        PayScreen *raw = s.get();
        connect(s->bloc(), &BlocBase::stateEmitted, this, [this, raw](int kind, const QVariantMap &fields) {
            raw->successes += kind == raw->updatedKind();
            if (kind == raw->errorKind())
                errorsShown << fields.value(u"message"_s).toString();
        });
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
    // The outbox's book of a student in the store, as JSON: its kept reports and its paid orders.
    QJsonObject book(const QString &student = u"1001"_s) const
    {
        const auto text = store->getString(paymentOutboxKey(student));
        return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
    }
    QJsonObject storedReports(const QString &student = u"1001"_s) const
    {
        return book(student).value(u"reports"_s).toObject();
    }
    QJsonArray paidRows(const QString &student = u"1001"_s) const { return book(student).value(u"paid"_s).toArray(); }
    // Nothing kept, and `order` recorded as the one paid order, of `road`'s product.
    bool onlyPaid(const QString &order, const QString &road) const
    {
        const QJsonArray paid = paidRows();
        if (!storedReports().isEmpty() || paid.size() != 1)
            return false;
        const QJsonObject row = paid.first().toObject();
        const QDateTime at = QDateTime::fromString(row.value(u"accepted_at"_s).toString(), Qt::ISODateWithMs);
        return book().value(u"format"_s).toInt() == 2 && row.value(u"order"_s).toString() == order &&
               row.value(u"road"_s).toString() == road &&
               row.value(u"product_id"_s).toString() == PayScreen::productOf(road) && at.isValid() &&
               qAbs(at.secsTo(QDateTime::currentDateTimeUtc())) < 600;
    }
    QString cartOrder()
    {
        auto bloc = sl.get<modules::SubModuleBloc>();
        bloc->addToCart(u"8"_s, u"711"_s, u""_s, u"300"_s, u"250"_s);
        if (!QTest::qWaitFor([&] { return bloc->stateKind() == modules::SubModuleBloc::Kind::AddedToCart; }, 5000))
            return {};
        return bloc->fields().value(u"orderId"_s).toString();
    }
    FakePaymentGateway::Step gatewayAnswer(const QString &status, bool taken, const QString &txn = Txn,
                                           bool stay = false)
    {
        devserver::DevServer *server = fx->server.get();
        const QVariantMap fields{{u"TXNID"_s, txn}, {u"STATUS"_s, status}, {u"RESPMSG"_s, u"gateway says"_s}};
        auto before = [server, taken, txn](const FakePaymentGateway::Transaction &t) {
            if (taken)
                devserver::paymentRecordSuccess(*server, t.orderId, txn, t.amount);
        };
        return stay ? FakePaymentGateway::answerAndStay(fields, before) : FakePaymentGateway::answer(fields, before);
    }
    // A payment whose report got no verdict (`status`, the next `times` reports): kept, its screen
    // closed. Gives the order.
    QString keptWithoutVerdict(const QString &road, int status = 500, int times = 1)
    {
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true);
        fx->server->setOverride(u"buynow_response"_s, {status, std::nullopt, 0, times});
        auto screen = open(road);
        screen->press(order);
        if (!screen->waitFor(screen->errorKind()))
            return {};
        screen->bloc()->close();
        screens.clear();
        return order;
    }
    bool acceptedOnce(const QString &order, const QString &txn = Txn) const
    {
        const auto &o = fx->server->state()["classroom"]["orders"][order.toStdString()];
        return o["payment_reports"].size() == 1 && o.value("paid_transaction", std::string()) == txn.toStdString();
    }
    bool unpaid(const QString &order) const
    {
        const auto &o = fx->server->state()["classroom"]["orders"][order.toStdString()];
        return o.is_object() && o.value("paid_transaction", std::string()).empty();
    }

private Q_SLOTS:
    void init()
    {
        gateway = std::make_shared<FakePaymentGateway>();
        clock = std::make_shared<ManualClock>(1000000);
        backgroundSuccesses = 0;
        fx = std::make_unique<ServiceFixture>(TimeoutMs, u"machine-0001"_s, gateway);
        store = fx->prefs;
        store->setString(u"CACHED_USER"_s, OutboxStudent);
        store->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
        backgroundRefusals.clear();
        errorsShown.clear();
        // Sign-out goes to "/".
        setRouterFactory([] {
            return std::make_unique<Router>(
                QList<RouteDef>{{"/", {}, QUrl(u"qrc:/signed-out.qml"_s), {}, noExtra(), {}},
                                {"/root", {}, QUrl(u"qrc:/root.qml"_s), {}, noExtra(), {}}},
                u"/root"_s);
        });
        resetRouter();
        AppSettings::current().paymentMerchantId = OutboxMid;
        AppSettings::current().paymentCallbackUrl =
            fx->server->baseUrl().resolved(QUrl(u"/payment/paymentsuccess"_s)).toString();
        startSession();
    }
    void cleanup()
    {
        screens.clear();
        sl.reset();
        store.reset();
        fx.reset();
        http.reset();
        gateway.reset();
        setRouterFactory({});
        resetRouter();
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
                for (const char *again :
                     {"next press", "leave and come back", "another cart order", "new session", "dashboard again"})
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
            QVERIFY(storedReports().contains(order)); // kept before it went out
            screen->bloc()->close();
            screen.reset();
            screens.clear();
            QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        } else {
            QVERIFY(screen->waitFor(screen->errorKind()));
            QCOMPARE(screen->message(), shown);
            QCOMPARE(book().value(u"format"_s).toInt(), 2);
            const QJsonObject kept = storedReports().value(order).toObject();
            QCOMPARE(kept.value(u"transaction_id"_s).toString(), Txn);
            QCOMPARE(kept.value(u"order_id"_s).toString(), order);
            QCOMPARE(kept.value(u"road"_s).toString(), road);
            QCOMPARE(kept.value(u"product_id"_s).toString(), PayScreen::productOf(road));
            QCOMPARE(kept.value(u"discount_code"_s).toString(), QString());
            QVERIFY(paidRows().isEmpty());

            if (again == "next press"_L1) {
                screen->press(order);
                QVERIFY(screen->waitFor(screen->updatedKind()));
            } else if (again == "leave and come back"_L1) {
                screen->bloc()->close();
                screen = open(road);
                screen->press(order);
                QVERIFY(screen->waitFor(screen->updatedKind()));
            } else if (again == "another cart order"_L1) {
                // Back to the product's detail, "Buy Now" again: a new order of the same product.
                screen->bloc()->close();
                const QString second = cartOrder();
                QVERIFY(!second.isEmpty() && second != order);
                screen = open(road);
                screen->press(second);
                QVERIFY(screen->waitFor(screen->updatedKind()));
                QVERIFY(unpaid(second));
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
        QVERIFY(onlyPaid(order, road));
    }

    void theDashboardSendsAtMostOnceAMinute()
    {
        const QString order = keptWithoutVerdict(u"checkout"_s, 502, 2);
        QVERIFY(!order.isEmpty());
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
        QVERIFY(onlyPaid(order, u"checkout"_s));
    }

    // A refusal is the service's verdict: its message once (by the screen, or on the dashboard when
    // none waited), nothing kept, nothing sent by itself, and the next press asks for a token.
    void aRefusalIsTheVerdict_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("attended"); // the screen waits for the answer
        for (const char *road : {"checkout", "buy-course"}) {
            QTest::addRow("%s, on the screen", road) << QString::fromLatin1(road) << true;
            QTest::addRow("%s, in the background", road) << QString::fromLatin1(road) << false;
        }
    }
    void aRefusalIsTheVerdict()
    {
        QFETCH(QString, road);
        QFETCH(bool, attended);
        const QString refusal = u"Payment not confirmed yet"_s;
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, false) << gatewayAnswer(u"TXN_SUCCESS"_s, true, Txn2);
        fx->server->setOverride(
            u"buynow_response"_s,
            {200, R"({"Success":false,"Message":"Payment not confirmed yet"})"_ba, attended ? 0 : 600, 1});
        auto screen = open(road);
        screen->press(order);
        if (attended) {
            QVERIFY(screen->waitFor(screen->errorKind()));
            QCOMPARE(screen->message(), refusal);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 1; }, 5000));
            screen->bloc()->close();
            screens.clear();
            QVERIFY(QTest::qWaitFor([&] { return !backgroundRefusals.isEmpty(); }, 5000));
        }
        QVERIFY(storedReports().isEmpty());
        QVERIFY(paidRows().isEmpty());

        // Not by itself: neither the dashboard nor a new session sends anything.
        clock->advance(payment::PaymentOutbox::BackgroundIntervalMs);
        QCOMPARE(sl.get<payment::PaymentOutbox>()->sendKept(), 0);
        startSession();
        QCOMPARE(requests(u"buynow_response"_s), 1);

        // The next press for the order is a new payment.
        screen = open(road);
        screen->press(order);
        QVERIFY(screen->waitFor(screen->updatedKind()));
        QCOMPARE(requests(u"getPaymentToken"_s), 2);
        QCOMPARE(gateway->transactions.size(), 2);
        QCOMPARE(reportedTransactions(), (QStringList{Txn, Txn2}));
        QVERIFY(acceptedOnce(order, Txn2));
        QCOMPARE(successes(), 1);
        // The refusal's message was shown once, where it was waited for.
        QCOMPARE(errorsShown, attended ? QStringList{refusal} : QStringList());
        QCOMPARE(backgroundRefusals, attended ? QStringList() : QStringList{refusal});
        QVERIFY(onlyPaid(order, road));
    }

    // A report accepted while a checkout of its order (or of another order of its product) is open
    // but waits for nothing: "Pay now" there ends as a paid order does, with no token; pressed while
    // the report is still out, the press waits for that answer.
    void aPaidOrderStaysPaid_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("sameOrder");
        QTest::addColumn<bool>("whileOut"); // pressed before the acceptance came
        for (const char *road : {"checkout", "buy-course"})
            for (const bool same : {true, false})
                for (const bool whileOut : {false, true})
                    QTest::addRow("%s, %s, pressed %s", road, same ? "the same order" : "another order of the product",
                                  whileOut ? "while the report is out" : "after the acceptance")
                        << QString::fromLatin1(road) << same << whileOut;
    }
    void aPaidOrderStaysPaid()
    {
        QFETCH(QString, road);
        QFETCH(bool, sameOrder);
        QFETCH(bool, whileOut);
        const QString order = keptWithoutVerdict(road);
        QVERIFY(!order.isEmpty());

        // The client starts again: the kept report goes out by itself (answered after a moment), and
        // the student opens a checkout of the product meanwhile.
        fx->server->setOverride(u"buynow_response"_s, {200, std::nullopt, 800, 1});
        startSession();
        QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 2; }, 5000));
        const QString target = sameOrder ? order : cartOrder();
        auto screen = open(road);
        if (!whileOut)
            QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        screen->press(target);
        QVERIFY(screen->waitFor(screen->updatedKind()));
        QTest::qWait(50);
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QCOMPARE(reportedTransactions(), (QStringList{Txn, Txn}));
        QVERIFY(acceptedOnce(order));
        if (!sameOrder)
            QVERIFY(unpaid(target));
        QCOMPARE(screen->successes, 1);
        QCOMPARE(backgroundSuccesses, whileOut ? 0 : 1);
        QVERIFY(onlyPaid(order, road));
    }

    // An accepted order's product counts as paid for 30 days, across restarts (the row in the store).
    void aPaidProductStaysPaidForThirtyDays_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("paid");
        for (const char *road : {"checkout", "buy-course"}) {
            QTest::addRow("%s, paid 29 days ago", road) << QString::fromLatin1(road) << 29 << true;
            QTest::addRow("%s, paid 31 days ago", road) << QString::fromLatin1(road) << 31 << false;
        }
    }
    void aPaidProductStaysPaidForThirtyDays()
    {
        QFETCH(QString, road);
        QFETCH(int, daysAgo);
        QFETCH(bool, paid);
        const QJsonObject row{
            {u"order"_s, u"990"_s},
            {u"road"_s, road},
            {u"product_id"_s, PayScreen::productOf(road)},
            {u"accepted_at"_s, QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODateWithMs)}};
        const QJsonObject stored{{u"format"_s, 2}, {u"reports"_s, QJsonObject()}, {u"paid"_s, QJsonArray{row}}};
        store->setString(paymentOutboxKey(u"1001"_s), QString::fromUtf8(QJsonDocument(stored).toJson()));
        startSession();
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true);
        auto screen = open(road);
        screen->press(order);
        QVERIFY(screen->waitFor(screen->updatedKind()));
        QCOMPARE(requests(u"getPaymentToken"_s), paid ? 0 : 1);
        QCOMPARE(gateway->transactions.size(), paid ? 0 : 1);
        QCOMPARE(reportedTransactions(), paid ? QStringList() : QStringList{Txn});
        if (paid) {
            QCOMPARE(paidRows(), QJsonArray{row});
        } else {
            QVERIFY(acceptedOnce(order));
            QVERIFY(onlyPaid(order, road)); // the old row is gone
        }
    }

    // The report waits for the gateway to return (the web checkout's callback request); a client
    // closed before that has kept it on disk, and the next signed-in start sends it.
    void theReportWaitsForTheGatewayToReturn_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("closed"); // the client closes before the gateway returns
        for (const char *road : {"checkout", "buy-course"}) {
            QTest::addRow("%s, the gateway returns", road) << QString::fromLatin1(road) << false;
            QTest::addRow("%s, the client closed after the answer", road) << QString::fromLatin1(road) << true;
        }
    }
    void theReportWaitsForTheGatewayToReturn()
    {
        QFETCH(QString, road);
        QFETCH(bool, closed);
        // The preferences in a file, as the client keeps them.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString file = home.filePath(u"preferences.ini"_s);
        const auto openStore = [&] {
            auto settings = std::make_shared<SettingsPreferencesStore>(file);
            return settings->open() ? settings : nullptr;
        };
        store = openStore();
        QVERIFY(store);
        store->setString(u"CACHED_USER"_s, OutboxStudent);
        store->setString(u"DEVICE_ID"_s, u"machine-0001"_s);
        startSession();
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, true, Txn, true);
        auto screen = open(road);
        screen->press(order);
        QVERIFY(QTest::qWaitFor([&] { return gateway->staying(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return screen->kind() == screen->loadingKind(); }, 5000));
        // On disk at once: a store opened anew (another process) reads it.
        const auto kept = [&] {
            const auto text = openStore()->getString(paymentOutboxKey(u"1001"_s));
            return QJsonDocument::fromJson(text.value_or(QString()).toUtf8())
                .object()
                .value(u"reports"_s)
                .toObject()
                .value(order)
                .toObject()
                .value(u"transaction_id"_s)
                .toString();
        };
        QCOMPARE(kept(), Txn);
        QTest::qWait(300);
        QCOMPARE(requests(u"buynow_response"_s), 0);               // nothing has gone out
        QCOMPARE(sl.get<payment::PaymentOutbox>()->sendKept(), 0); // nor by itself

        if (!closed) {
            QVERIFY(gateway->returnNow());
            QVERIFY(screen->waitFor(screen->updatedKind()));
        } else {
            screen.reset();
            screens.clear();
            sl.reset();
            store.reset();
            QVERIFY(gateway->returnNow()); // too late: nothing of that client is left
            QCoreApplication::processEvents();
            QCOMPARE(requests(u"buynow_response"_s), 0);
            store = openStore(); // the next start of the client
            QVERIFY(store);
            startSession();
            QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        }
        QTest::qWait(50);
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
        QCOMPARE(reportedTransactions(), QStringList{Txn});
        QVERIFY(acceptedOnce(order));
        QCOMPARE(successes(), 1);
        QVERIFY(onlyPaid(order, road));
    }

    // A's report outlives A's sign-out and B's sign-in and sign-out, waits through a restart with
    // nobody signed in, and goes out when A signs in again; never while another student is.
    void everyStudentsReportOutlivesTheSignOuts()
    {
        const QString order = keptWithoutVerdict(u"checkout"_s);
        QVERIFY(!order.isEmpty());

        signOut(); // A
        signIn(OtherStudent);
        QCOMPARE(requests(u"buynow_response"_s), 1);
        signOut();      // B
        startSession(); // a restart, nobody signed in
        QCOMPARE(requests(u"buynow_response"_s), 1);
        QCOMPARE(storedReports().value(order).toObject().value(u"transaction_id"_s).toString(), Txn);

        signIn(OutboxStudent); // A
        QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        QCOMPARE(reportedTransactions(), (QStringList{Txn, Txn}));
        QCOMPARE(fx->lastRequest(u"buynow_response"_s).value(u"user_id"_s), u"1001"_s);
        QVERIFY(acceptedOnce(order));
        QVERIFY(onlyPaid(order, u"checkout"_s));
    }

    // A verdict that comes after its student signed out is recorded, but shown to nobody else.
    void aVerdictForAnotherStudentIsNotShown_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void aVerdictForAnotherStudentIsNotShown()
    {
        QFETCH(bool, accepted);
        const QString order = cartOrder();
        gateway->script << gatewayAnswer(u"TXN_SUCCESS"_s, accepted);
        fx->server->setOverride(u"buynow_response"_s, {200, std::nullopt, 800, 1});
        auto screen = open(u"checkout"_s);
        screen->press(order);
        QVERIFY(QTest::qWaitFor([&] { return requests(u"buynow_response"_s) == 1; }, 5000));
        screen->bloc()->close();
        screens.clear();
        signOut();
        signIn(OtherStudent);
        auto outbox = sl.get<payment::PaymentOutbox>();
        QSignalSpy answered(outbox.get(), &payment::PaymentOutbox::answered);
        QVERIFY(answered.wait(5000));
        QTest::qWait(50);
        QCOMPARE(backgroundSuccesses, 0);
        QVERIFY(backgroundRefusals.isEmpty());
        QVERIFY(storedReports().isEmpty());
        QCOMPARE(paidRows().size(), accepted ? 1 : 0);
    }

    // A book in the store's first format (the reports alone, by order, with "refused") is read: its
    // report without verdict goes out, a refused one is dropped, and it is written in the new format.
    void aReportKeptInTheFirstFormat()
    {
        const QString kept = cartOrder();
        const QString refused = cartOrder();
        devserver::paymentRecordSuccess(*fx->server, kept, Txn, u"300.0"_s);
        const auto entry = [](const QString &txn, const QString &order, bool wasRefused) {
            return QJsonObject{
                {u"road"_s, u"checkout"_s},    {u"user_id"_s, u"1001"_s},   {u"transaction_id"_s, txn},
                {u"response"_s, u"2"_s},       {u"order_id"_s, order},      {u"device_id"_s, u"machine-0001"_s},
                {u"platform"_s, u"windows"_s}, {u"discount_code"_s, u""_s}, {u"refused"_s, wasRefused}};
        };
        const QJsonObject first{{kept, entry(Txn, kept, false)}, {refused, entry(Txn2, refused, true)}};
        store->setString(paymentOutboxKey(u"1001"_s), QString::fromUtf8(QJsonDocument(first).toJson()));
        startSession();
        QVERIFY(QTest::qWaitFor([&] { return backgroundSuccesses == 1; }, 5000));
        QCOMPARE(reportedTransactions(), QStringList{Txn});
        QVERIFY(acceptedOnce(kept));
        QCOMPARE(book().value(u"format"_s).toInt(), 2);
        QVERIFY(storedReports().isEmpty());
        QCOMPARE(paidRows().size(), 1);
        QCOMPARE(paidRows().first().toObject().value(u"order"_s).toString(), kept);
        QCOMPARE(paidRows().first().toObject().value(u"product_id"_s).toString(), QString());

        // The refused order pays anew.
        gateway->script << FakePaymentGateway::error(u"cancelled"_s, u"closed"_s);
        auto screen = open(u"checkout"_s);
        screen->press(refused);
        QVERIFY(screen->waitFor(screen->errorKind()));
        QCOMPARE(requests(u"getPaymentToken"_s), 1);
        QCOMPARE(gateway->transactions.size(), 1);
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
        QVERIFY(storedReports().isEmpty());
        QCOMPARE(paidRows().size(), taken ? 1 : 0);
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
