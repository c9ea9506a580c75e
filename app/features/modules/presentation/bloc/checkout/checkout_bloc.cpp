/*
 * Turns the signals of the payment hand-off into checkout states. A press arrives as a
 * GeneratePaymentToken event; its handler builds the token request and gives the hand-off a
 * callback for the later report. From then on the hand-off drives the flow, and each signal emits
 * the matching state: loading, token generated, paid or failed.
 */
#include "checkout_bloc.h"

#include "core/app_settings/app_settings.h"
#include "core/util/device.util.h"

namespace zen::modules {

using payment::PaymentHandOff;

// The hand-off is created with this object as its QObject parent, which deletes it, so the raw
// pointer needs no delete. The user is copied in once; a later change of the cached user does not
// reach this holder.
CheckoutBloc::CheckoutBloc(std::shared_ptr<PreferencesStore> prefs,
                           std::shared_ptr<classroom::GeneratePaymentTokenData> generateToken,
                           std::shared_ptr<payment::PaymentOutbox> outbox,
                           std::shared_ptr<payment::PaymentGateway> gateway, std::optional<auth::UserModel> user,
                           QObject *parent)
    : BlocBase(parent),
      Bloc(checkout::CheckoutInitial{}),
      m_prefs(std::move(prefs)),
      m_user(std::move(user)),
      m_handOff(new PaymentHandOff(std::move(generateToken), std::move(outbox), std::move(gateway), this))
{
    connect(m_handOff, &PaymentHandOff::runningChanged, this, &CheckoutBloc::payingChanged);
    connect(m_handOff, &PaymentHandOff::requestStarted, this, [this] { emitState(checkout::Loading{}); });
    connect(m_handOff, &PaymentHandOff::tokenGenerated, this,
            [this](const classroom::GeneratePaymentTokenResponse &reply) {
                emitState(checkout::PaymentTokenGenerated{reply});
            });
    connect(m_handOff, &PaymentHandOff::paid, this,
            [this](const QString &message) { emitState(checkout::PaymentUpdated{message}); });
    // The stage of the failure is dropped, so the Error state carries only the text.
    connect(m_handOff, &PaymentHandOff::failed, this,
            [this](PaymentHandOff::Stage, const QString &text) { emitState(checkout::Error{text}); });
    on<checkout::GeneratePaymentToken>([this](const checkout::GeneratePaymentToken &e) {
        // An event handled after closing must not start a payment.
        if (isClosed())
            return;
        // The report is passed as a function because its transaction id is not known until the
        // gateway has answered.
        m_handOff->pay({tokenBody(e),
                        [this](const QString &transactionId, const QString &orderId) {
                            return reportBody(transactionId, orderId);
                        },
                        QStringLiteral("checkout"), e.productId});
    });
}

// Tells the hand-off that the checkout is being left.
void CheckoutBloc::onClose()
{
    m_handOff->leave();
}

classroom::GeneratePaymentTokenBody CheckoutBloc::tokenBody(const checkout::GeneratePaymentToken &e) const
{
    classroom::GeneratePaymentTokenBody body;
    // Without a user, or with a user that has no id, the request carries "0"; reportBody uses the
    // same fallback, so both name the same user.
    body.userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    body.price = e.amount;
    body.callbackUrl = AppSettings::current().paymentCallbackUrl;
    body.mid = AppSettings::current().paymentMerchantId;
    body.email = m_user ? m_user->email.value_or(QString()) : QString();
    body.orderId = e.orderId;
    body.city = e.city;
    body.state = e.state;
    body.address = e.address;
    // duration, duration type, platform and device id stay "" for a study module.
    return body;
}

classroom::BuyCourseBody CheckoutBloc::reportBody(const QString &transactionId, const QString &orderId) const
{
    classroom::BuyCourseBody body;
    body.userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    body.transactionId = transactionId;
    body.response = QStringLiteral("2");
    body.orderId = orderId;
    // The device id is looked up for each report, with "Not Detected" as the fallback text.
    body.deviceId = deviceIdOr(*m_prefs, QStringLiteral("Not Detected"));
    body.platform = QStringLiteral("windows");
    return body;
}

} // namespace zen::modules
