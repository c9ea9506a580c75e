// The web checkout dialog for real: the embedded browser opens the stand-in's checkout page through
// the inline page, a script presses "Pay", "Decline" or "Cancel" (or the dialog is closed), and the
// gateway answers with the fields the gateway's page posted to the callback, or with its error; it
// returns once the callback page is done. A page of another origin is never loaded, and a GET to
// the callback is no answer. The token travels only in the POST body: no address the browser saw
// holds it.
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/web_checkout_payment_gateway.h"
#include "forged_callback_page.h"
#include "qml_modules.h"
#include "service_fixture.h"
#include "startup.h"
#include "web_test_main.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

using namespace zen;
using namespace zen::classroom;
using namespace zen::payment;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

namespace {

// Sent with the token request and expected again as "mid" in the checkout POST, so both places
// must use this one value.
const QString Mid = u"ZENDEV11223344556677"_s;

// Every address the web view was asked for or loaded.
class AddressRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, repeats included. answers() searches it for the token and for the
    // address of the other origin.
    QStringList addresses;
public Q_SLOTS:
    // Called when a navigation is requested, before it is decided, so an address that is then
    // refused is recorded too. The "elsewhere, then pay" row waits for exactly that.
    void navigation(QWebEngineNavigationRequest *request) { addresses << request->url().toString(); }
    void loading(const QWebEngineLoadingInfo &info) { addresses << info.url().toString(); }
    // urlChanged() carries no argument, so the address is read from the sending view. The slot
    // therefore works only when called through a signal.
    void url() { addresses << sender()->property("url").toUrl().toString(); }
};

} // namespace

// Server, QML engine and window are built once and shared by all rows, unlike the order, token and
// gateway, which each test makes for itself. Request counts must therefore be cleared before a row
// relies on them.
class TestWebCheckout : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // Has to outlive the window created through it; cleanupTestCase() keeps to that order.
    std::unique_ptr<QQmlEngine> engine;
    // Doesn't own the window: it turns null once the window is deleted, which cleanupTestCase()
    // does by hand.
    QPointer<QQuickWindow> window;

    // Cuts a trailing slash, so that base() + "/payment/paymentsuccess" has a single slash at the
    // joint and matches the path the server counts.
    QString base() const
    {
        QString b = fx->server->baseUrl().toString();
        return b.endsWith(u'/') ? b.chopped(1) : b;
    }

    // A cart order of the seeded student and its payment token, as the stand-in keeps them.
    PaymentTransaction transaction(const QString &price)
    {
        const auto cart = QCoro::waitFor(sl.get<AddCourseToCart>()->call({.studyMaterialId = u"711"_s,
                                                                          .userId = u"1001"_s,
                                                                          .catId = u"8"_s,
                                                                          .price = u"300"_s,
                                                                          .productType = u"study_material"_s}));
        // QVERIFY can't be used in a function that returns a value, so a failure shows as an empty
        // transaction. answers() checks the token for that.
        if (!cart.hasValue() || !cart.value().data || !cart.value().data->orderId)
            return {};
        const QString orderId = QString::number(*cart.value().data->orderId);
        const auto token = QCoro::waitFor(sl.get<GeneratePaymentTokenData>()->call(
            {u"1001"_s, price, base() + u"/payment/paymentsuccess"_s, Mid, u"asha.verma@example.com"_s, orderId, u""_s,
             u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
        if (!token.hasValue() || !token.value().data)
            return {};
        const PaymentData &d = *token.value().data;
        // A field absent from the reply becomes an empty text, which the gateway is expected to
        // turn down with "invalid_transaction" for a missing merchant id or token.
        return {d.mid.value_or(QString()), d.orderId.value_or(QString()), d.txnAmount.value_or(QString()),
                d.txnToken.value_or(QString()), d.callbackUrl.value_or(QString())};
    }

    // Searches by objectName through all descendants. A null root gives null, so a dialog that has
    // already gone fails the caller's check and isn't dereferenced.
    QObject *findIn(QObject *root, const char *name) const
    {
        return root ? root->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
    }

    // The view is known here as a plain QObject, so the method is called by name. True means that
    // the call was made, not that the script has run: callers wait for an effect such as a request
    // or an answer.
    bool runInPage(QObject *view, const QString &script)
    {
        return QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script));
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<ServiceFixture>(5000);
        QVERIFY(fx->server->baseUrl().isValid());
        engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*engine);
        QQmlComponent component(engine.get());
        // The dialog needs a real, visible window as its host, and the later mouse clicks are sent
        // to it. The URL only names this inline document; no such file has to exist.
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "ApplicationWindow { width: 1000; height: 800; visible: true }",
                          QUrl(u"file:///web_checkout_test.qml"_s));
        window = qobject_cast<QQuickWindow *>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestCase()
    {
        // The window goes before the engine that created it, and the server last, so nothing is
        // left that could still send requests to it.
        delete window.data();
        engine.reset();
        fx.reset();
    }

    // A row expects either an answer or an error, so just one of status and error is filled.
    // answers() chooses its final checks by whether error is empty.
    void answers_data()
    {
        QTest::addColumn<QString>("action"); // what happens in the open dialog
        QTest::addColumn<QString>("status"); // the answer's STATUS; "" for an error
        QTest::addColumn<bool>("txnId");     // the answer has a TXNID
        QTest::addColumn<QString>("error");  // the error's code; "" for an answer
        QTest::addColumn<int>("callbacks");  // requests that reached the callback address

        QTest::newRow("Pay") << u"pay"_s << u"TXN_SUCCESS"_s << true << u""_s << 1;
        QTest::newRow("Decline") << u"decline"_s << u"TXN_FAILURE"_s << true << u""_s << 1;
        // The Cancel form has no TXNID, hence false, yet it is posted to the callback like the
        // other two and counts as one request.
        QTest::newRow("Cancel") << u"cancel"_s << u"TXN_FAILURE"_s << false << u""_s << 1;
        QTest::newRow("a forged console message is ignored") << u"forge"_s << u"TXN_FAILURE"_s << true << u""_s << 1;
        // A page of another origin would post a made-up success to the callback: it is not loaded,
        // and the checkout goes on.
        QTest::newRow("a page of another origin is not loaded, then Pay")
            << u"elsewhere, then pay"_s << u"TXN_SUCCESS"_s << true << u""_s << 1;
        // The request does reach the callback address, so it counts as 1 even though the gateway
        // reports an error.
        QTest::newRow("a GET to the callback is no answer") << u"get"_s << u""_s << false << u"no_answer"_s << 1;
        QTest::newRow("closing the dialog") << u"close"_s << u""_s << false << u"cancelled"_s << 0;
        // The gateway has posted its answer; the callback page is still on its way.
        QTest::newRow("closing after the gateway's answer")
            << u"pay, then close"_s << u"TXN_SUCCESS"_s << true << u""_s << 1;
        QTest::newRow("an unknown token, then closing") << u"unknown token"_s << u""_s << false << u"cancelled"_s << 0;
    }
    // Starts a checkout, waits for its page, performs the row's action, then checks the answer
    // against what the server received. The order of the two notifications matters throughout: the
    // answer first, then the single return.
    void answers()
    {
        QFETCH(QString, action);
        QFETCH(QString, status);
        QFETCH(bool, txnId);
        QFETCH(QString, error);
        QFETCH(int, callbacks);

        PaymentTransaction t = transaction(u"300.0"_s);
        QVERIFY(!t.txnToken.isEmpty());
        const QString token = t.txnToken;
        if (action == "unknown token"_L1)
            t.txnToken = u"0123456789abcdef0123456789abcdef"_s;
        // Drops the cart and token requests just made and those of earlier rows, since the server
        // is shared and the counts below must start at zero.
        fx->server->clearRequests();
        const QString callback = base() + u"/payment/paymentsuccess"_s;
        // A second server on its own port. The port is part of an origin, so for the browser this
        // is another site although it runs on the same machine.
        const std::unique_ptr<devserver::DevServer> elsewhere = zentest::forgedCallbackPage(callback, t.orderId);
        QVERIFY(elsewhere->baseUrl().port() > 0);

        WebCheckoutPaymentGateway gateway(QUrl(base() + u"/gateway/checkout"_s));
        gateway.setHostWindow(window);
        QObject context;
        // Two layers: the outer optional tells whether an answer has come, the inner result
        // whether it holds fields or an error. That is why the fields are read with **result
        // further down.
        std::optional<PaymentGatewayResult> result;
        int answers = 0;
        int returns = 0;
        // Turns true if the return is ever signalled while there is no answer yet, and then stays
        // true, so a wrong order is still visible at the end.
        bool returnedFirst = false;
        gateway.startTransaction(
            t, &context,
            [&](PaymentGatewayResult r) {
                result = std::move(r);
                ++answers;
            },
            [&] {
                returnedFirst = returnedFirst || !result;
                ++returns;
            });
        // A valid transaction isn't answered inside startTransaction(), unlike the ones in
        // failsAtOnce().
        QVERIFY(!result);
        // Session, dialog and view go away on their own after the checkout. The QPointers turn
        // null then, which lets the test wait for it without touching deleted objects.
        QPointer<WebCheckoutSession> session = gateway.activeSession();
        QVERIFY(session);
        QCOMPARE(session->isStaging(), false);
        QCOMPARE(session->restrictAppInvoke(), false);
        QCOMPARE(session->enableAssist(), true);
        QPointer<QObject> dialog = session->dialog();
        QPointer<QObject> view = findIn(dialog, "webCheckoutView");
        QVERIFY(view);
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY(dialog->property("modal").toBool());

        // Connected before the test's first wait, so that what loads meanwhile is recorded. The
        // string form of connect is needed because the view's class isn't known here.
        AddressRecorder recorder;
        connect(view, SIGNAL(navigationRequested(QWebEngineNavigationRequest *)), &recorder,
                SLOT(navigation(QWebEngineNavigationRequest *)));
        connect(view, SIGNAL(loadingChanged(QWebEngineLoadingInfo)), &recorder, SLOT(loading(QWebEngineLoadingInfo)));
        connect(view, SIGNAL(urlChanged()), &recorder, SLOT(url()));

        // The stand-in's checkout page, reached by the inline form's POST.
        const auto onCheckoutPage = [&] {
            // The path alone isn't enough: it can be set while the page still loads and its
            // buttons don't exist yet. This is used again after the refused navigation, to show
            // that the checkout page is still there.
            return QTest::qWaitFor(
                [&] {
                    return view && view->property("url").toUrl().path() == "/gateway/checkout"_L1 &&
                           !view->property("loading").toBool();
                },
                20000);
        };
        QVERIFY(onCheckoutPage());
        int checkouts = 0;
        for (const auto &r : fx->server->requests()) {
            if (r.path != "/gateway/checkout"_L1)
                continue;
            ++checkouts;
            QCOMPARE(r.method, u"POST"_s);
            QCOMPARE(r.value(u"mid"_s), Mid);
            QCOMPARE(r.value(u"orderId"_s), t.orderId);
            QCOMPARE(r.value(u"amount"_s), u"300.0"_s);
            // Compares with t.txnToken, not token: in the "unknown token" row the replaced value
            // is what must arrive.
            QCOMPARE(r.value(u"txnToken"_s), t.txnToken);
            QCOMPARE(r.value(u"callbackUrl"_s), t.callbackUrl);
        }
        // Exactly one POST opens the checkout. The method and fields above were checked inside the
        // loop, which would also pass with no checkout request at all.
        QCOMPARE(checkouts, 1);

        // Clicks the middle of the close item with a real mouse event, mapped to window
        // coordinates: an item of 40 by 40 is hit at its own (20, 20). A failing QVERIFY in here
        // leaves just the lambda, but still marks the test as failed.
        const auto clickClose = [&] {
            auto *close = qobject_cast<QQuickItem *>(findIn(dialog, "webCheckoutClose"));
            QVERIFY(close);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        };
        if (action == "pay, then close"_L1) {
            // Holding the callback's reply for two seconds leaves time to close the dialog between
            // the posted answer and the end of the callback page.
            constexpr int HeldMs = 2000;
            fx->server->setOverride(u"/payment/paymentsuccess"_s, {200, std::nullopt, HeldMs, 1});
            QVERIFY(runInPage(view, u"document.getElementById('pay').click()"_s));
            // The request is counted when it arrives, while its reply is still held, so this is
            // the moment between the two.
            QVERIFY(
                QTest::qWaitFor([&] { return fx->server->requestCount(u"/payment/paymentsuccess"_s) == 1; }, 10000));
            QElapsedTimer held;
            held.start();
            // The answer is known as the browser goes to the callback, before the callback's page.
            QVERIFY(result && result->has_value());
            // The answer is there but the return isn't: it has to wait for the callback request.
            QCOMPARE(returns, 0);
            clickClose();
            QVERIFY(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 5000));
            // The view stays until the callback request is over: only then has the gateway returned.
            QVERIFY(view && session);
            QCOMPARE(returns, 0);
            QVERIFY(QTest::qWaitFor([&] { return returns == 1; }, 20000));
            // The timer started a little after the request arrived, so 500 ms of slack are
            // allowed: the return must come at least 1500 ms later. An earlier one would mean that
            // closing had cut the callback short.
            QVERIFY2(held.elapsed() >= HeldMs - 500, qPrintable(QString::number(held.elapsed())));
        } else if (action == "pay"_L1 || action == "decline"_L1 || action == "cancel"_L1) {
            // The row's action is also the id of the button, so one script serves all three.
            QVERIFY(runInPage(view, u"document.getElementById('%1').click()"_s.arg(action)));
        } else if (action == "forge"_L1) {
            // The page's own scripts can't know the reader's nonce: a made-up success goes nowhere.
            QVERIFY(runInPage(view, u"console.log('0123456789abcdef0123456789abcdef' + JSON.stringify({method: 'post', "
                                    u"action: '%1', page: location.href, fields: {TXNID: '1', STATUS: "
                                    u"'TXN_SUCCESS'}}));"
                                    u"document.getElementById('decline').click()"_s.arg(callback)));
        } else if (action == "elsewhere, then pay"_L1) {
            const QString forged = elsewhere->baseUrl().resolved(QUrl(u"/forged"_s)).toString();
            QVERIFY(runInPage(view, u"location.href = '%1'"_s.arg(forged)));
            // Waits until the navigation has been asked for. Without this, the check of the
            // checkout page could pass before the browser had even tried to leave it.
            QVERIFY(QTest::qWaitFor([&] { return recorder.addresses.contains(forged); }, 10000));
            QVERIFY(onCheckoutPage());
            QVERIFY(runInPage(view, u"document.getElementById('pay').click()"_s));
        } else if (action == "get"_L1) {
            // The link carries a success and the right order id, so the method is what sets it
            // apart from a real answer. The expected result is "no_answer".
            QVERIFY(runInPage(
                view, u"location.href = '%1?TXNID=777&STATUS=TXN_SUCCESS&ORDERID=%2&RESPMSG=Paid+by+link'"_s.arg(
                          callback, t.orderId)));
        } else if (action == "close"_L1 || action == "unknown token"_L1) {
            // The refusal is shown at the same /gateway/checkout path, so onCheckoutPage() held
            // for it as well. The dialog stays open on it, and closing gives "cancelled" like any
            // other close.
            if (action == "unknown token"_L1) {
                QVERIFY(QTest::qWaitFor([&] { return fx->server->requestCount(u"/gateway/checkout"_s) == 1; }, 5000));
            }
            clickClose();
        }

        // Both are awaited because the return may come well after the answer, as in the row with
        // the held callback.
        QVERIFY(QTest::qWaitFor([&] { return result.has_value() && returns == 1; }, 20000));
        // Closing after an answer must not add a "cancelled" to it: in the "pay, then close" row
        // that would make 2.
        QCOMPARE(answers, 1);
        QVERIFY(!returnedFirst);
        // The dialog closes and goes away.
        QVERIFY(QTest::qWaitFor([&] { return session.isNull() && dialog.isNull(); }, 5000));
        // With the session gone, the gateway is free again; while one is active, another start is
        // answered with "busy".
        QVERIFY(!gateway.activeSession());
        QCOMPARE(returns, 1);
        QCOMPARE(fx->server->requestCount(u"/payment/paymentsuccess"_s), callbacks);
        // The other server wasn't even asked for its page, so the navigation was stopped before
        // any request went out.
        QCOMPARE(elsewhere->requestCount(u"/forged"_s), 0);

        if (!error.isEmpty()) {
            QVERIFY(!result->has_value());
            QCOMPARE(result->error().code, error);
        } else {
            QVERIFY2(result->has_value(), qPrintable(result->has_value() ? QString() : result->error().message));
            const QVariantMap &fields = **result;
            QCOMPARE(fields.value(u"STATUS"_s).toString(), status);
            QCOMPARE(fields.value(u"ORDERID"_s).toString(), t.orderId);
            QCOMPARE(fields.contains(u"TXNID"_s), txnId);
            // The callback went through and received what the dialog answers.
            devserver::DevServer::RecordedRequest received;
            // Keeps the last request to the callback. The count was checked above, and it is 1 in
            // every row that expects an answer.
            for (const auto &r : fx->server->requests())
                if (r.path == "/payment/paymentsuccess"_L1)
                    received = r;
            QCOMPARE(received.method, u"POST"_s);
            // Turns the posted list into a map so that the comparison doesn't depend on order. If
            // a name were repeated, its first value would count.
            QVariantMap sent;
            for (const auto &[key, value] : received.form)
                if (!sent.contains(key))
                    sent.insert(key, value);
            // Full equality: the gateway may neither add a field nor leave one out of what the
            // page posted.
            QCOMPARE(fields, sent);
            if (txnId) {
                QCOMPARE(fields.value(u"TXNID"_s).toString().size(), 20);
                QCOMPARE(fields.value(u"TXNAMOUNT"_s).toString(), u"300.0"_s);
            }
            if (action == "pay"_L1)
                QCOMPARE(fields.value(u"RESPMSG"_s).toString(), u"Txn Success"_s);
        }
        // With no address recorded, the loop below would pass without having checked anything.
        QVERIFY(!recorder.addresses.isEmpty());
        for (const QString &address : std::as_const(recorder.addresses))
            QVERIFY2(!address.contains(token), qPrintable(address));
        for (const auto &r : fx->server->requests())
            QVERIFY2(!r.path.contains(token), qPrintable(r.path));
    }

    // Apart from the first, each row spoils one value of an otherwise good transaction or gateway
    // setting, so the code points to that value. The checkout address is a setting of the gateway,
    // so its absence has a code of its own, "unavailable".
    void failsAtOnce_data()
    {
        QTest::addColumn<QString>("mid");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<QString>("checkout");
        QTest::addColumn<QString>("code");
        const QString cb = u"https://api.example/payment/paymentsuccess"_s;
        const QString co = u"https://gateway.example/checkout"_s;
        QTest::newRow("a token reply without data: five empty texts")
            << u""_s << u""_s << u""_s << co << u"invalid_transaction"_s;
        QTest::newRow("no merchant id") << u""_s << u"tok"_s << cb << co << u"invalid_transaction"_s;
        QTest::newRow("no token") << Mid << u""_s << cb << co << u"invalid_transaction"_s;
        QTest::newRow("an http callback on a public host")
            << Mid << u"tok"_s << u"http://api.example/payment/paymentsuccess"_s << co << u"invalid_callback"_s;
        QTest::newRow("a callback of another scheme")
            << Mid << u"tok"_s << u"javascript:alert(1)"_s << co << u"invalid_callback"_s;
        QTest::newRow("a callback that is no address")
            << Mid << u"tok"_s << u"not an address"_s << co << u"invalid_callback"_s;
        QTest::newRow("no checkout address set") << Mid << u"tok"_s << cb << u""_s << u"unavailable"_s;
    }
    void failsAtOnce()
    {
        QFETCH(QString, mid);
        QFETCH(QString, token);
        QFETCH(QString, callback);
        QFETCH(QString, checkout);
        QFETCH(QString, code);
        WebCheckoutPaymentGateway gateway{QUrl(checkout)};
        gateway.setHostWindow(window);
        QObject context;
        std::optional<PaymentGatewayResult> result;
        // The first row stands for a reply without data, so order id and amount are blank too. "no
        // merchant id" still has a token, so it keeps "1027" and "300.0" and fails for the id
        // alone.
        const bool empty = mid.isEmpty() && token.isEmpty();
        int returns = 0;
        gateway.startTransaction(
            {mid, empty ? u""_s : u"1027"_s, empty ? u""_s : u"300.0"_s, token, callback}, &context,
            [&](PaymentGatewayResult r) { result = std::move(r); }, [&] { ++returns; });
        // Nothing is awaited between the start and this check: the error and the return must both
        // have come before startTransaction() came back.
        QVERIFY(result);
        QCOMPARE(returns, 1);
        QVERIFY(!result->has_value());
        QCOMPARE(result->error().code, code);
        // The error text must not repeat the token, "tok" in these rows. Rows without one are
        // exempt, since their message may well contain the word "token".
        QVERIFY(!result->error().message.contains(u"tok"_s) || token.isEmpty());
        QVERIFY(!gateway.activeSession());
    }

    void theScreenGoingAwayClosesTheDialog()
    {
        const PaymentTransaction t = transaction(u"300.0"_s);
        WebCheckoutPaymentGateway gateway(QUrl(base() + u"/gateway/checkout"_s));
        gateway.setHostWindow(window);
        // Held by pointer so that the test can destroy it in the middle of the checkout, as a
        // closing screen would.
        auto context = std::make_unique<QObject>();
        int answers = 0;
        int returns = 0;
        gateway.startTransaction(
            t, context.get(), [&](PaymentGatewayResult) { ++answers; }, [&] { ++returns; });
        QPointer<WebCheckoutSession> session = gateway.activeSession();
        QVERIFY(session);
        QPointer<QObject> dialog = session->dialog();
        // One checkout at a time.
        std::optional<PaymentGatewayResult> second;
        QObject other;
        gateway.startTransaction(
            t, &other, [&](PaymentGatewayResult r) { second = std::move(r); }, [] {});
        // The second start is answered at once and opens nothing. The first checkout goes on,
        // which the checks after the reset depend on.
        QVERIFY(second && !second->has_value());
        QCOMPARE(second->error().code, u"busy"_s);

        // Destroying the context ends the checkout: session and dialog go away. No answer is
        // delivered, since its receiver is gone, but the return is still signalled once, so
        // whoever waits for it isn't left hanging.
        context.reset();
        QVERIFY(QTest::qWaitFor([&] { return session.isNull() && dialog.isNull(); }, 5000));
        QCOMPARE(answers, 0);
        QCOMPARE(returns, 1);
    }
};

int main(int argc, char **argv)
{
    return zen::test::runWebTest<TestWebCheckout>(argc, argv);
}

#include "tst_web_checkout.moc"
