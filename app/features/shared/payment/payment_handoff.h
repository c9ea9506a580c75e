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
//  - only the gateway's word is a payment: a result with a text "TXNID" and "STATUS" "TXN_SUCCESS"
//    is reported; any other result (or a gateway error) fails with "Payment Failed!, Please try
//    again." and reports nothing;
//  - a report that fails is kept with its transaction and never re-sent by itself; the next press
//    re-sends that same report instead of paying again (no new token, no gateway run); an accepted
//    report clears it;
//  - a failure's text: its message for a ServerFailure, CacheFailure or InternetFailure,
//    "Unexpected error" for anything else and for a failure made from an error (a lost connection
//    or an unreadable reply: its message is no word of the service's).
// Everything runs on the event loop; a result that arrives after the hand-off is gone is dropped,
// and an open gateway transaction is abandoned with it.
#include "core/error/failures.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/payment_gateway.h"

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
        Report,  // the report failed; it is kept for the next press
    };
    Q_ENUM(Stage)

    // What one press pays for.
    struct Order {
        // The thirteen fields of the token request, filled by the holder.
        classroom::GeneratePaymentTokenBody token;
        // The report, made when it goes out from the gateway's transaction id and the token reply's
        // "ORDER_ID" ("" when absent): the holder fills user, response code, device and discount.
        std::function<classroom::BuyCourseBody(const QString &transactionId, const QString &orderId)> report;
    };

    PaymentHandOff(std::shared_ptr<classroom::GeneratePaymentTokenData> generateToken,
                   std::shared_ptr<classroom::UpdatePaymentResponse> updatePayment,
                   std::shared_ptr<PaymentGateway> gateway, QObject *parent = nullptr);
    ~PaymentHandOff() override;

    // One press. False when it was ignored because a road is running. With a kept report, re-sends
    // that report (the order is not used).
    bool pay(Order order);

    bool isRunning() const { return m_running; }
    // A failed report is waiting for the next press.
    bool hasPendingReport() const { return m_pendingReport.has_value(); }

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
    void sendReport(classroom::BuyCourseBody body);
    void onReport(const classroom::BuyCourseBody &body, const Result<ComonResponse> &result);
    void gatewayFailed();
    bool endRoad(); // false when the hand-off is gone
    void setRunning(bool running);

    std::shared_ptr<classroom::GeneratePaymentTokenData> m_generateToken;
    std::shared_ptr<classroom::UpdatePaymentResponse> m_updatePayment;
    std::shared_ptr<PaymentGateway> m_gateway;

    bool m_running = false;
    std::function<classroom::BuyCourseBody(const QString &, const QString &)> m_makeReport;
    QString m_orderId;        // the token reply's "ORDER_ID" of the running road
    quint64 m_gatewayRun = 0; // counts gateway starts, so a second answer to one is dropped
    bool m_gatewayAnswered = false;
    std::optional<classroom::BuyCourseBody> m_pendingReport;
};

} // namespace zen::payment
