#pragma once
// The one payment road of the purchase screens (course purchase and study-module checkout): ask the
// service for a payment token, run the transaction in the payment gateway, report the gateway's
// answer to the service. A state holder owns one hand-off, calls pay() on "Pay Now"/"Pay now" and
// turns its signals into its states:
//
//   requestStarted()          -> Loading (before the token request and before the report)
//   tokenGenerated(reply)     -> PaymentTokenGenerated (the gateway runs while this state stays)
//   paid(message)             -> PaymentUpdated (the report was accepted)
//   failed(stage, text)       -> Error with that text (shown in the error snack bar)
//   runningChanged(running)   -> the pay button is disabled while a road runs
//
// The rules it keeps:
//  - one road at a time: a press while one runs is ignored, so one press is one token request and
//    at most one gateway run;
//  - the gateway's answer is reported whenever it carries a text "TXNID", whatever its "STATUS",
//    except an explicit decline ("TXN_FAILURE"): a pending transaction may still be taken, so the
//    service decides. A decline, an answer without a text "TXNID" or a gateway error fails with
//    "Payment Failed!, Please try again." and reports nothing. Success is only the service's
//    acceptance of the report;
//  - the report goes through the payment outbox (payment_outbox.h), which keeps it from the moment
//    the gateway's answer is known until the service gives its verdict, and sends it once the
//    gateway has returned: a press for an order (or another order of the same product) whose report
//    is kept re-sends that report instead of paying again (no new token, no gateway run), a press
//    for an order or product the service accepted ends as a paid order does, and a report still out
//    when the screen closes has its answer handled by the outbox;
//  - a failure's text: its message for a ServerFailure, CacheFailure or InternetFailure,
//    "Unexpected error" for anything else and for a failure made from an error (a lost connection
//    or an unreadable reply: its message is no word of the service's).
// Everything runs on the event loop; a token or gateway result that arrives after the hand-off is
// gone is dropped (an open gateway transaction is abandoned with it); a report's answer is the
// outbox's to handle.
#include "core/error/failures.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/payment_gateway.h"
#include "features/shared/payment/payment_outbox.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zen::payment {

class PaymentHandOff : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    enum class Stage {
        Token,   // the payment-token request failed
        Gateway, // the gateway failed, or its answer was not a successful transaction
        Report,  // the report got no acceptance; the outbox keeps it for the next press
    };
    Q_ENUM(Stage)

    // What one press pays for.
    struct Order {
        // The thirteen fields of the token request, filled by the holder.
        classroom::GeneratePaymentTokenBody token;
        // The report, made when it goes out from the gateway's transaction id and the token reply's
        // "ORDER_ID" ("" when absent): the holder fills user, response code, device and discount.
        std::function<classroom::BuyCourseBody(const QString &transactionId, const QString &orderId)> report;
        // The screen that pays ("checkout", "buy-course"), kept with the report.
        QString road;
        // The module's or course's id; "" when the screen has none (then only the order matches).
        QString productId;
    };

    PaymentHandOff(std::shared_ptr<classroom::GeneratePaymentTokenData> generateToken,
                   std::shared_ptr<PaymentOutbox> outbox, std::shared_ptr<PaymentGateway> gateway,
                   QObject *parent = nullptr);
    ~PaymentHandOff() override;

    // One press. False when it was ignored because a road is running. With a report kept for the
    // order (its user and order id) or its product, re-sends that report (the rest of the order is
    // not used); for an order or product that is paid already, ends with paid() at once.
    bool pay(Order order);

    // The screen has gone (its holder closed): an answer of its report still out is the outbox's
    // to handle, and nothing more is signalled for it.
    void leave();

    bool isRunning() const { return m_running; }
    // A report of the last press's order waits for the service's verdict.
    bool hasPendingReport() const;

    // The texts of the road.
    static QString gatewayFailedText();  // "Payment Failed!, Please try again."
    static QString paymentUpdatedText(); // "Payment updated successfully!", when the report has no message
    static QString failureText(const Failure &failure);

Q_SIGNALS:
    void requestStarted();
    void tokenGenerated(const zen::classroom::GeneratePaymentTokenResponse &reply);
    void paid(const QString &message);
    void failed(zen::payment::PaymentHandOff::Stage stage, const QString &text);
    void runningChanged(bool running);

private:
    void onToken(const Result<classroom::GeneratePaymentTokenResponse> &result);
    void startGateway(const std::optional<classroom::PaymentData> &data);
    void onGateway(const PaymentGatewayResult &result);
    void waitForReport();
    void onAnswered(const QString &userId, const QString &orderKey, PaymentOutbox::Outcome outcome,
                    const QString &text);
    void gatewayFailed();
    bool endRoad(); // false when the hand-off is gone
    void setRunning(bool running);

    std::shared_ptr<classroom::GeneratePaymentTokenData> m_generateToken;
    std::shared_ptr<PaymentOutbox> m_outbox;
    std::shared_ptr<PaymentGateway> m_gateway;

    bool m_running = false;
    std::function<classroom::BuyCourseBody(const QString &, const QString &)> m_makeReport;
    QString m_userId;   // of the last press
    QString m_orderKey; // the last press's order id: the outbox keeps its report under it
    QString m_road;
    QString m_productId;
    QString m_orderId;        // the token reply's "ORDER_ID" of the running road
    bool m_reporting = false; // waiting for the outbox's answer
    quint64 m_gatewayRun = 0; // counts gateway starts, so a second answer to one is dropped
    bool m_gatewayAnswered = false;
    // The report the running gateway's return releases; shared with that callback, which may come
    // after the hand-off is gone.
    struct Release {
        QString userId;
        QString orderKey;
        QString transactionId; // set once the report is kept
    };
    std::shared_ptr<Release> m_release;
};

} // namespace zen::payment
