// The stand-in's payment gateway: its checkout page (only the order's latest token, for its amount),
// the answers its buttons post to the callback, what the callback records, and which payment
// reports "buynow_response" accepts.
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "payment_state.h"
#include "service_fixture.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace zen;
using namespace zen::classroom;
using namespace Qt::StringLiterals;
using zen::test::ServiceFixture;

namespace {

// Holds the outcome of one request. A status of 0 means that no reply came in time, so a
// comparison with 200 or 403 fails.
struct Fetched {
    int status = 0;
    QByteArray body;
};

// Takes a list of pairs rather than a map so that the fields go out in the order given.
// theCallbackRecords() depends on that order, because it compares the recorded fields as one text.
QByteArray formBody(const QList<QPair<QString, QString>> &fields)
{
    QByteArray out;
    for (const auto &[key, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // Name and value are encoded separately, so a '&' or '=' inside a value can't split the
        // field: "Txn Success" goes out as "Txn%20Success".
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

// Sends one request and waits for its reply. With post set to false it sends a GET and ignores the
// body, so the fields have to be in the address.
Fetched send(const QUrl &url, const QByteArray &body, bool post = true)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // The manager is the reply's parent. Declared after it, the reply is destroyed first and
    // detaches itself; the other way round it would be deleted twice.
    std::unique_ptr<QNetworkReply> reply(post ? nam.post(request, body) : nam.get(request));
    // Waiting this way keeps the event loop running, which the reply needs in order to finish.
    // After 5 seconds the caller gets a default Fetched with status 0.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// The hidden fields of the form whose button has this id, in the page's order.
QList<QPair<QString, QString>> formOf(const QString &page, const QString &button, QString *action = nullptr)
{
    // The lazy (.*?) ends at the nearest </form>, so one match covers one form. The dot doesn't
    // match a line break here, so each form must stand on a single line of the page.
    const QRegularExpression form(u"<form method=\"post\" action=\"([^\"]*)\">(.*?)</form>"_s);
    for (auto it = form.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(2).contains(u"id=\"%1\""_s.arg(button)))
            continue;
        if (action)
            *action = m.captured(1);
        QList<QPair<QString, QString>> fields;
        const QRegularExpression input(u"<input type=\"hidden\" name=\"([^\"]*)\" value=\"([^\"]*)\">"_s);
        for (auto f = input.globalMatch(m.captured(2)); f.hasNext();) {
            const auto i = f.next();
            fields.append({i.captured(1), i.captured(2)});
        }
        return fields;
    }
    // Without a form for this button the list is empty and *action keeps its old value.
    // refusedCheckouts() reads the empty list as "no way to pay".
    return {};
}

} // namespace

// Each test starts from the state init() builds: a fresh server, one cart order and one payment
// token for it. The tests then play the browser with send() and formOf(), and the app with
// report().
class TestPaymentStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    QString orderId;
    QString token;

    // The path starts with '/', so it replaces the whole path of the base address. A query written
    // in it is kept, as theCallbackRecords() needs for its GET.
    QUrl at(const QString &path) const { return fx->server->baseUrl().resolved(QUrl(path)); }

    // Posts the order to the checkout page and returns the page's text. isNull(), not isEmpty(),
    // decides about the token: a null withToken stands for the one from init(), while an empty but
    // non-null text is sent as it is.
    QString openCheckout(const QString &amount = u"300.0"_s, const QString &withToken = QString(),
                         int *status = nullptr)
    {
        const Fetched page = send(at(u"/gateway/checkout"_s),
                                  formBody({{u"mid"_s, u"ZENDEV11223344556677"_s},
                                            {u"orderId"_s, orderId},
                                            {u"amount"_s, amount},
                                            {u"txnToken"_s, withToken.isNull() ? token : withToken},
                                            {u"callbackUrl"_s, at(u"/payment/paymentsuccess"_s).toString()}}));
        if (status)
            *status = page.status;
        return QString::fromUtf8(page.body);
    }

    // Reports a payment as the app does and folds the outcome into one text: "ok: " and the
    // message on success, the bare failure message otherwise. A table row can then state either
    // result in a single column.
    QString report(const QString &transactionId, const QString &user = u"1001"_s)
    {
        const auto r = QCoro::waitFor(sl.get<UpdatePaymentResponse>()->call(
            {user, transactionId, u"2"_s, orderId, u"windows"_s, u"machine-0001"_s, u""_s}));
        return r.hasValue() ? u"ok: "_s + r.value().message.value_or(QString()) : r.failureOrEscaped().message();
    }

    // Looks the order up in the server's state at each call, so a check sees what the last report
    // left there.
    const Json &order() const { return fx->server->state()["classroom"]["orders"][toStd(orderId)]; }

private Q_SLOTS:
    // Runs before every test function and every data row. The cart comes first because the token
    // is requested for the order id it returns.
    void init()
    {
        fx = std::make_unique<ServiceFixture>(5000);
        const auto cart = QCoro::waitFor(sl.get<AddCourseToCart>()->call({.studyMaterialId = u"711"_s,
                                                                          .userId = u"1001"_s,
                                                                          .catId = u"8"_s,
                                                                          .price = u"300"_s,
                                                                          .productType = u"study_material"_s}));
        QVERIFY(cart.hasValue());
        orderId = QString::number(*cart.value().data->orderId);
        // The amount must equal the default of openCheckout(): the checkout page is refused when
        // the two differ, as the row with 3.0 shows.
        const auto reply = QCoro::waitFor(sl.get<GeneratePaymentTokenData>()->call(
            {u"1001"_s, u"300.0"_s, at(u"/payment/paymentsuccess"_s).toString(), u"ZENDEV11223344556677"_s,
             u"asha.verma@example.com"_s, orderId, u""_s, u""_s, u"Pune"_s, u"MH"_s, u"12 MG Road"_s, u""_s, u""_s}));
        QVERIFY(reply.hasValue() && reply.value().data);
        token = reply.value().data->txnToken.value();
    }
    // Dropping the fixture after each row keeps recorded callbacks and payment reports from
    // reaching the next one.
    void cleanup() { fx.reset(); }

    void theCheckoutPage()
    {
        int status = 0;
        const QString page = openCheckout(u"300.0"_s, QString(), &status);
        QCOMPARE(status, 200);
        QVERIFY(page.contains(u"<b id=\"amount\">300.0</b>"_s));
        QVERIFY(page.contains(u"<b id=\"order\">%1</b>"_s.arg(orderId)));
        QString action;
        const auto pay = formOf(page, u"pay"_s, &action);
        QCOMPARE(action, at(u"/payment/paymentsuccess"_s).toString());
        // The transaction id can't be known beforehand, so its length alone is checked. The other
        // four fields are compared exactly, order included.
        QCOMPARE(pay.size(), 5);
        QCOMPARE(pay[0].first, u"TXNID"_s);
        QCOMPARE(pay[0].second.size(), 20);
        QCOMPARE(pay.mid(1), (QList<QPair<QString, QString>>{{u"ORDERID"_s, orderId},
                                                             {u"TXNAMOUNT"_s, u"300.0"_s},
                                                             {u"STATUS"_s, u"TXN_SUCCESS"_s},
                                                             {u"RESPMSG"_s, u"Txn Success"_s}}));
        const auto decline = formOf(page, u"decline"_s);
        // STATUS has index 3, after TXNID, ORDERID and TXNAMOUNT. value() yields an empty pair
        // when the form is missing, so the comparison fails without reading past the end.
        QCOMPARE(decline.value(3), (QPair<QString, QString>{u"STATUS"_s, u"TXN_FAILURE"_s}));
        // Pay and Decline carry different ids, so an id in a later report tells which of the two
        // answers is meant.
        QVERIFY(decline.value(0).second != pay[0].second);
        const auto cancel = formOf(page, u"cancel"_s);
        // Cancel has no TXNID. Its fields start with ORDERID, which moves STATUS from index 3 to
        // 2.
        QCOMPARE(cancel.size(), 4);
        QCOMPARE(cancel[0].first, u"ORDERID"_s);
        QCOMPARE(cancel[2], (QPair<QString, QString>{u"STATUS"_s, u"TXN_FAILURE"_s}));
        QVERIFY(page.contains(u">Pay</button>"_s) && page.contains(u">Decline</button>"_s) &&
                page.contains(u">Cancel</button>"_s));
    }

    void refusedCheckouts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("token");
        QTest::newRow("an unknown token") << u"300.0"_s << u"0123456789abcdef0123456789abcdef"_s;
        QTest::newRow("no token") << u"300.0"_s << u""_s;
        // The null token makes openCheckout() use the valid one, so the amount is the one thing
        // wrong in this row.
        QTest::newRow("another amount") << u"3.0"_s << QString();
    }
    void refusedCheckouts()
    {
        QFETCH(QString, amount);
        // This local hides the member of the same name. openCheckout() still reads the member when
        // the local is null.
        QFETCH(QString, token);
        int status = 0;
        const QString page = openCheckout(amount, token, &status);
        QCOMPARE(status, 403);
        QVERIFY(page.contains(u"id=\"refused\""_s));
        QVERIFY(formOf(page, u"pay"_s).isEmpty());
    }

    // Requests a second token for the same order, then tries both: the first one now gets 403 and
    // the new one 200.
    void anOlderTokenIsRefused()
    {
        const QString old = token;
        const auto again = QCoro::waitFor(sl.get<GeneratePaymentTokenData>()->call(
            {u"1001"_s, u"300.0"_s, at(u"/payment/paymentsuccess"_s).toString(), u"ZENDEV11223344556677"_s, u""_s,
             orderId, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
        QVERIFY(again.hasValue());
        int status = 0;
        openCheckout(u"300.0"_s, old, &status);
        QCOMPARE(status, 403);
        openCheckout(u"300.0"_s, again.value().data->txnToken.value(), &status);
        QCOMPARE(status, 200);
    }

    // The callback answers 200 and records whatever arrives, a failure or a request without
    // ORDERID included. Fields come from the body of a POST and from the query of a GET, in the
    // order sent, after the added "_method".
    void theCallbackRecords()
    {
        const Fetched posted =
            send(at(u"/payment/paymentsuccess"_s), formBody({{u"TXNID"_s, u"1"_s}, {u"STATUS"_s, u"TXN_FAILURE"_s}}));
        QCOMPARE(posted.status, 200);
        const Fetched got = send(at(u"/payment/paymentsuccess?TXNID=2&STATUS=TXN_SUCCESS&ORDERID=7"_s), {}, false);
        QCOMPARE(got.status, 200);
        QCOMPARE(toQString(fx->server->state()["payments"]["callbacks"].dump()),
                 u"[{\"_method\":\"POST\",\"TXNID\":\"1\",\"STATUS\":\"TXN_FAILURE\"},"
                 u"{\"_method\":\"GET\",\"TXNID\":\"2\",\"STATUS\":\"TXN_SUCCESS\",\"ORDERID\":\"7\"}]"_s);
    }

    // Apart from "Pay", every row breaks one condition of an accepted report. The expected message
    // tells a missing transaction from an order that isn't the reporting student's.
    void reports_data()
    {
        QTest::addColumn<QString>("press");  // the checkout button whose answer reached the callback
        QTest::addColumn<QString>("change"); // what the test changes before reporting
        QTest::addColumn<QString>("expected");
        QTest::newRow("Pay") << u"pay"_s << u""_s << u"ok: Payment details updated"_s;
        QTest::newRow("nothing reached the callback") << u""_s << u""_s << u"Transaction not found"_s;
        QTest::newRow("Decline") << u"decline"_s << u""_s << u"Transaction not found"_s;
        QTest::newRow("Cancel: reported with an invented id") << u"cancel"_s << u""_s << u"Transaction not found"_s;
        // The callback receives a success for the declined transaction, and the report is still
        // refused: a posted STATUS doesn't turn a declined payment into a paid one.
        QTest::newRow("Decline with its STATUS changed to success")
            << u"decline"_s << u"forge status"_s << u"Transaction not found"_s;
        QTest::newRow("Pay, reported for another order") << u"pay"_s << u"other order"_s << u"Transaction not found"_s;
        QTest::newRow("Pay, reported by another student") << u"pay"_s << u"other user"_s << u"Order not found"_s;
    }
    void reports()
    {
        QFETCH(QString, press);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        // Stays in use when no button is pressed or the form has no TXNID, as with Cancel. The
        // report then names an id that the callback didn't receive.
        QString txnId = u"00000000000000000000"_s;
        if (!press.isEmpty()) {
            QString action;
            auto fields = formOf(openCheckout(), press, &action);
            QVERIFY(!fields.isEmpty());
            if (fields[0].first == "TXNID"_L1)
                txnId = fields[0].second;
            if (change == "forge status"_L1)
                for (auto &f : fields)
                    if (f.first == "STATUS"_L1)
                        f.second = u"TXN_SUCCESS"_s;
            // Changes the order in the posted answer alone; report() still names the real order,
            // so the two no longer agree.
            if (change == "other order"_L1)
                for (auto &f : fields)
                    if (f.first == "ORDERID"_L1)
                        f.second = u"4242"_s;
            QCOMPARE(send(QUrl(action), formBody(fields)).status, 200);
        }
        QCOMPARE(report(txnId, change == "other user"_L1 ? u"1002"_s : u"1001"_s), expected);
        // An accepted report leaves exactly one record on the order, a refused one leaves none.
        QCOMPARE(order()["payment_reports"].size(), size_t(expected.startsWith("ok"_L1) ? 1 : 0));
    }

    // Repeating a report succeeds with another message but adds no second record, so an app that
    // reports again after a lost reply does no harm.
    void theSameReportTwiceIsOneRecord()
    {
        const auto fields = formOf(openCheckout(), u"pay"_s);
        QCOMPARE(send(at(u"/payment/paymentsuccess"_s), formBody(fields)).status, 200);
        const QString txnId = fields[0].second;
        QCOMPARE(report(txnId), u"ok: Payment details updated"_s);
        QCOMPARE(report(txnId), u"ok: Payment already updated"_s);
        QCOMPARE(order()["payment_reports"].size(), size_t(1));
        QCOMPARE(toQString(order()["paid_transaction"].get<std::string>()), txnId);
        // Another transaction for a paid order is refused.
        devserver::paymentRecordSuccess(*fx->server, orderId, u"99999999999999999999"_s, u"300.0"_s);
        // The new id was first recorded as a success for this order and amount. The refusal
        // therefore comes from the order being paid already, not from an unknown transaction.
        QCOMPARE(report(u"99999999999999999999"_s), u"Order already paid"_s);
        QCOMPARE(order()["payment_reports"].size(), size_t(1));
    }
};

// These tests need an event loop but no windows, so a core application is enough. The .moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPaymentStandin)
#include "tst_payment_standin.moc"
