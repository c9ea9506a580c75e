// The stand-in payment gateway: its web checkout page ("/gateway/checkout") and the service's
// callback that the gateway's answer is posted to ("/payment/paymentsuccess"). The checkout is
// opened with a form POST of the five texts that the client's gateway dialog sends ("mid",
// "orderId", "amount", "txnToken", "callbackUrl"); it accepts only the latest payment token of the
// order (state()["classroom"]["orders"], kept there by "getPaymentToken") and shows the amount and
// the order with three buttons, each a form that posts the gateway's answer to the order's callback:
//  - "Pay": TXNID, ORDERID, TXNAMOUNT, STATUS "TXN_SUCCESS", RESPMSG;
//  - "Decline": the same with STATUS "TXN_FAILURE";
//  - "Cancel": no TXNID, STATUS "TXN_FAILURE".
// See payment_state.h for what is recorded.
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"
#include "payment_state.h"

#include <QRandomGenerator>

namespace devserver {

namespace {

using endpoint_util::ensure;
using endpoint_util::text;
using endpoint_util::utf8;

// Every container the area uses exists before a handler points into it (an insertion into the
// ordered state may move values).
Json &paymentArea(DevServer &server)
{
    // The containers are ensured on each use, so the code below can index them without checking.
    // Adding the two inner keys does not move `payments` itself, so the returned reference stays
    // valid.
    Json &payments = ensure(server.state(), "payments", Json::object());
    ensure(payments, "issued", Json::object());
    ensure(payments, "callbacks", Json::array());
    return payments;
}

// The order whose latest payment token is `token`, or none.
const Json *orderOfToken(const DevServer &server, const QString &orderId, const QString &token)
{
    // Refused before any lookup, so that an empty token can't match an order whose stored token is
    // empty too.
    if (token.isEmpty())
        return nullptr;
    // Each level is looked up with find() because the state is const here and nothing may be
    // inserted. A level that is absent or not an object simply means there is no such order.
    const auto classroom = server.state().find("classroom");
    if (classroom == server.state().end() || !classroom->is_object())
        return nullptr;
    const auto orders = classroom->find("orders");
    if (orders == classroom->end() || !orders->is_object())
        return nullptr;
    const auto order = orders->find(utf8(orderId));
    if (order == orders->end() || !order->is_object() || text(*order, "txn_token") != token)
        return nullptr;
    // This points into the state, so it may be used only until something is inserted there.
    return &*order;
}

// Builds the id digit by digit as text: leading zeros survive, and twenty digits can exceed what a
// 64-bit integer holds.
QString newTransactionId()
{
    QString id;
    for (int i = 0; i < 20; ++i)
        id += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return id;
}

// The title is escaped here but the body goes in as markup, so callers must escape every value
// they put into it.
QByteArray page(const QString &title, const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
            QStringLiteral(
                "</title><style>body{font-family:sans-serif;margin:32px;color:#222}"
                "form{display:inline-block;margin:8px}button{font-family:inherit;font-size:16px;padding:10px 24px}"
                "#pay{background:#1BB75D;color:#fff;border:0}#decline{background:#F44336;color:#fff;"
                "border:0}</style></head><body>") +
            body + QStringLiteral("</body></html>"))
        .toUtf8();
}

DevServer::Reply htmlReply(int status, QByteArray body)
{
    return DevServer::Reply{status, std::move(body), "text/html; charset=utf-8"};
}

// Both values go in through a single arg() call. With two chained calls, a "%2" inside the first
// value would be taken for the second placeholder.
QString hidden(const char *name, const QString &value)
{
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
        .arg(QString::fromLatin1(name), value.toHtmlEscaped());
}

// Both checks come before anything is issued, so a refused request leaves no transaction behind.
// Each accepted request issues a fresh pair of transactions, also when the same order is opened
// again.
DevServer::Reply checkout(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString orderId = req.value(QStringLiteral("orderId"));
    const QString amount = req.value(QStringLiteral("amount"));
    const Json *order = orderOfToken(server, orderId, req.value(QStringLiteral("txnToken")));
    if (!order)
        return htmlReply(403, page(QStringLiteral("Payment refused"),
                                   QStringLiteral("<h1 id=\"refused\">This payment can't be started</h1>"
                                                  "<p>The payment token is not known.</p>")));
    // The amounts are compared as text, not as numbers: "499" against a stored "499.00" is
    // refused.
    if (text(*order, "txn_amount") != amount)
        return htmlReply(403, page(QStringLiteral("Payment refused"),
                                   QStringLiteral("<h1 id=\"refused\">This payment can't be started</h1>"
                                                  "<p>The amount does not match the order.</p>")));
    // Copied out now because paymentArea() below may insert "payments" into the state, after which
    // `order` may no longer point at the order.
    const QString callback = text(*order, "callback_url");

    Json &issued = paymentArea(server)["issued"];
    // Each outcome gets its own id, and its status is fixed here, before a button is pressed. The
    // id behind "Decline" therefore stays a failure in paymentSucceeded(), even if a callback
    // reports it with TXN_SUCCESS.
    const QString paid = newTransactionId();
    const QString declined = newTransactionId();
    issued[utf8(paid)] = {{"order_id", utf8(orderId)}, {"status", "TXN_SUCCESS"}, {"amount", utf8(amount)}};
    issued[utf8(declined)] = {{"order_id", utf8(orderId)}, {"status", "TXN_FAILURE"}, {"amount", utf8(amount)}};

    // Builds one button as a complete form that the browser posts straight to the order's callback
    // address. The hidden fields are what callback() later stores and paymentSucceeded() compares,
    // so their names must agree in all three.
    auto answer = [&](const char *id, const char *label, const QString &txnId, const char *status,
                      const char *message) {
        QString form = QStringLiteral("<form method=\"post\" action=\"%1\">").arg(callback.toHtmlEscaped());
        // "Cancel" passes an empty id, so its form has no TXNID and its answer can't match an
        // issued transaction.
        if (!txnId.isEmpty())
            form += hidden("TXNID", txnId);
        form += hidden("ORDERID", orderId) + hidden("TXNAMOUNT", amount) +
                hidden("STATUS", QString::fromLatin1(status)) + hidden("RESPMSG", QString::fromLatin1(message));
        return form + QStringLiteral("<button type=\"submit\" id=\"%1\">%2</button></form>")
                          .arg(QString::fromLatin1(id), QString::fromLatin1(label));
    };
    const QString body =
        QStringLiteral("<h1>Zenvaro test checkout</h1><p>Amount: <b id=\"amount\">%1</b></p>"
                       "<p>Order: <b id=\"order\">%2</b></p>")
            .arg(amount.toHtmlEscaped(), orderId.toHtmlEscaped()) +
        answer("pay", "Pay", paid, "TXN_SUCCESS", "Txn Success") +
        answer("decline", "Decline", declined, "TXN_FAILURE", "Your payment has been declined by your bank") +
        answer("cancel", "Cancel", QString(), "TXN_FAILURE", "User has not completed transaction.");
    return htmlReply(200, page(QStringLiteral("Zenvaro test checkout"), body));
}

// Stores the answer without judging it. Whether it counts as a payment is decided later by
// paymentSucceeded(), which compares it with the issued transactions.
DevServer::Reply callback(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json record = Json::object();
    // Set before the form's fields are copied: the loop skips keys already present, so a posted
    // "_method" can't replace the real one. For the same reason the first of two equal keys wins.
    record["_method"] = utf8(req.method);
    for (const auto &[key, value] : req.form)
        if (!record.contains(utf8(key)))
            record[utf8(key)] = utf8(value);
    paymentArea(server)["callbacks"].push_back(std::move(record));
    return htmlReply(200, page(QStringLiteral("Payment received"),
                               QStringLiteral("<h1 id=\"received\">Payment answer received</h1>")));
}

} // namespace

// Needs two matching records: the transaction issued as successful for this order, and a callback
// reporting its success. An id issued for order A gives false for order B, and an issued id whose
// form was never posted gives false as well.
bool paymentSucceeded(DevServer &server, const QString &orderId, const QString &transactionId)
{
    if (orderId.isEmpty() || transactionId.isEmpty())
        return false;
    Json &payments = paymentArea(server);
    const Json &issued = payments["issued"];
    const auto offer = issued.find(utf8(transactionId));
    if (offer == issued.end() || text(*offer, "order_id") != orderId ||
        text(*offer, "status") != QLatin1String("TXN_SUCCESS"))
        return false;
    // One matching callback anywhere in the list is enough, so a TXN_FAILURE record for the same
    // id, before or after it, does not change the result.
    for (const Json &record : payments["callbacks"])
        if (text(record, "TXNID") == transactionId && text(record, "ORDERID") == orderId &&
            text(record, "STATUS") == QLatin1String("TXN_SUCCESS"))
            return true;
    return false;
}

// Writes both halves that paymentSucceeded() looks for, with the field names the "Pay" form uses.
// Repeating an id replaces its issued entry but appends another callback. The order itself is not
// looked up.
void paymentRecordSuccess(DevServer &server, const QString &orderId, const QString &transactionId,
                          const QString &amount)
{
    Json &payments = paymentArea(server);
    payments["issued"][utf8(transactionId)] = {
        {"order_id", utf8(orderId)}, {"status", "TXN_SUCCESS"}, {"amount", utf8(amount)}};
    payments["callbacks"].push_back({{"_method", "POST"},
                                     {"TXNID", utf8(transactionId)},
                                     {"ORDERID", utf8(orderId)},
                                     {"TXNAMOUNT", utf8(amount)},
                                     {"STATUS", "TXN_SUCCESS"},
                                     {"RESPMSG", "Txn Success"}});
}

// The handlers keep a reference to the server, so it must outlive them. The callback takes GET as
// well as POST, and the record's "_method" tells which one arrived.
void registerPaymentEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("/gateway/checkout"), DevServer::Post,
                       [&server](const DevServer::RecordedRequest &req) { return checkout(server, req); });
    server.addEndpoint(QStringLiteral("/payment/paymentsuccess"), DevServer::Methods(DevServer::Get) | DevServer::Post,
                       [&server](const DevServer::RecordedRequest &req) { return callback(server, req); });
}

} // namespace devserver
