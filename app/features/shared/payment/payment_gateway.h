#pragma once
// The payment gateway as the purchase road sees it: one transaction started with the five texts of
// the payment-token reply and three flags, answered once with the gateway's result fields or with a
// platform error. The desktop implementation is WebCheckoutPaymentGateway; tests use a scripted fake.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <expected>
#include <functional>

namespace zen::payment {

// What a transaction is started with, in the gateway's order.
struct PaymentTransaction {
    QString mid;         // the merchant identifier ("MID")
    QString orderId;     // "ORDER_ID"
    QString amount;      // "TXN_AMOUNT"
    QString txnToken;    // "TXN_TOKEN": a secret, never logged or put into an address
    QString callbackUrl; // "CALLBACK_URL": where the gateway posts its answer
    bool isStaging = false;
    bool restrictAppInvoke = false;
    bool enableAssist = true;

    bool operator==(const PaymentTransaction &) const = default;
};

// A failure of the gateway itself (it could not start, the student closed it, ...).
struct PaymentPlatformError {
    QString code;    // e.g. "cancelled", "invalid_transaction", "invalid_callback"
    QString message; // for the error log only

    bool operator==(const PaymentPlatformError &) const = default;
};

// The gateway's result fields ("TXNID", "STATUS", "ORDERID", ...), or its error.
using PaymentGatewayResult = std::expected<QVariantMap, PaymentPlatformError>;

class PaymentGateway {
public:
    using Completion = std::function<void(PaymentGatewayResult)>;
    using Returned = std::function<void()>;

    virtual ~PaymentGateway() = default;

    // Starts one transaction. `done` is called exactly once, at once (a transaction that can't start)
    // or later, unless `context` is destroyed first: then the transaction is abandoned (its window
    // closes) and `done` is never called. It may also throw when the gateway can't be started at all.
    //
    // An answer is given as soon as it is known, which may be before the gateway has finished
    // handing it to the merchant (the web checkout's callback request). `returned` is called once
    // that is over, after `done`, whether or not `context` still lives: the payment report must not
    // overtake the gateway's own answer to the service. A gateway without such a step calls it right
    // after `done`.
    virtual void startTransaction(const PaymentTransaction &transaction, QObject *context, Completion done,
                                  Returned returned) = 0;
};

} // namespace zen::payment

Q_DECLARE_METATYPE(zen::payment::PaymentTransaction)
