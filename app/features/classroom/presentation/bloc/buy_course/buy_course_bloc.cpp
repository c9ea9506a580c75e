/*
 * Turns the events and calls of the course purchase into requests, subject values and states. A
 * discount reply goes into the discount subject, from which the applied flag and the discount text
 * are read, while the code sent is held in m_discountCode for the report body. The payment itself
 * is run by PaymentHandOff, whose signals are translated here into states. A running discount
 * request blocks a payment and a running payment blocks a discount change, so the code can't
 * change between the token request and the end of that payment.
 */
#include "buy_course_bloc.h"

#include "core/app_settings/app_settings.h"
#include "core/log/log.h"
#include "core/util/device.util.h"
#include "core/util/money.util.h"

namespace zen::classroom {

using payment::PaymentHandOff;

// The hand-off is made as a QObject child of the bloc, so the raw pointer is deleted with it. Its
// signals are connected with the bloc as context, which ends the connections when either side
// goes.
BuyCourseBloc::BuyCourseBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<ApplyDiscountCode> applyDiscount,
                             std::shared_ptr<GeneratePaymentTokenData> generateToken,
                             std::shared_ptr<payment::PaymentOutbox> outbox,
                             std::shared_ptr<payment::PaymentGateway> gateway, std::optional<auth::UserModel> user,
                             QObject *parent)
    : BlocBase(parent),
      Bloc(buy_course::BuyCourseInitial{}),
      m_prefs(std::move(prefs)),
      m_applyDiscount(std::move(applyDiscount)),
      m_user(std::move(user)),
      m_handOff(new PaymentHandOff(std::move(generateToken), std::move(outbox), std::move(gateway), this))
{
    connect(&discount, &SubjectSignals::changed, this, &BuyCourseBloc::discountChanged);
    connect(m_handOff, &PaymentHandOff::runningChanged, this, &BuyCourseBloc::payingChanged);
    connect(m_handOff, &PaymentHandOff::requestStarted, this, [this] { emitState(buy_course::Loading{}); });
    connect(m_handOff, &PaymentHandOff::tokenGenerated, this,
            [this](const GeneratePaymentTokenResponse &reply) { emitState(buy_course::PaymentTokenGenerated{reply}); });
    connect(m_handOff, &PaymentHandOff::paid, this,
            [this](const QString &message) { emitState(buy_course::PaymentUpdated{message}); });
    // The stage is dropped: a failed token request, gateway run or report ends in the same Error
    // state and differs only in its text.
    connect(m_handOff, &PaymentHandOff::failed, this,
            [this](PaymentHandOff::Stage, const QString &text) { emitState(buy_course::Error{text}); });
    on<buy_course::ApplyDiscount>([this](const buy_course::ApplyDiscount &e) { onApplyDiscount(e); });
    on<buy_course::GeneratePaymentToken>([this](const buy_course::GeneratePaymentToken &e) {
        // The price of this event was worked out before the discount reply; paying now would send
        // a price that the reply may be about to change.
        if (m_applying) {
            qCDebug(lcState) << "BuyCourseBloc: a discount request runs; the press is ignored";
            return;
        }
        // The token body is built at once, the report body through a callback, because the
        // transaction id exists only after the gateway has answered.
        m_handOff->pay({tokenBody(e),
                        [this](const QString &transactionId, const QString &orderId) {
                            return reportBody(transactionId, orderId);
                        },
                        QStringLiteral("buy-course"), e.courseId});
    });
}

void BuyCourseBloc::onApplyDiscount(const buy_course::ApplyDiscount &e)
{
    if (m_applying || isPaying()) {
        qCDebug(lcState) << "BuyCourseBloc: a request runs; the press is ignored";
        return;
    }
    setApplying(true);
    emitState(buy_course::Loading{});
    m_discountCode = e.code;
    ApplyDiscountBody body{e.code, m_user && m_user->id ? *m_user->id : QStringLiteral("0"), e.price};
    await(m_applyDiscount->call(std::move(body)), [this](const Result<ApplyDiscountResponse> &result) {
        // Lowered before the result is looked at, so each of the three ways out below leaves the
        // buttons usable again.
        setApplying(false);
        if (result.hasValue()) {
            // The subject is filled before the state goes out, so whoever reacts to
            // DiscountApplied already reads the new discount.
            discount.add(result.value());
            emitState(buy_course::DiscountApplied{});
            return;
        }
        // A refused code is not kept for the report.
        m_discountCode.clear();
        if (result.isEscaped()) {
            qCCritical(lcState).noquote() << "BuyCourseBloc: the discount request failed:" << result.escaped().message;
            emitState(buy_course::Error{QStringLiteral("Unexpected error")});
            return;
        }
        // With a value and an escaped error ruled out, what is left is a Failure, worded as the
        // hand-off words its own.
        emitState(buy_course::Error{PaymentHandOff::failureText(result.failure())});
    });
}

void BuyCourseBloc::removeDiscount()
{
    if (m_applying || isPaying())
        return;
    // Code and discount go together: a code left behind would be reported for a purchase made at
    // the full price.
    m_discountCode.clear();
    // An empty optional is added as a value of its own, so listeners hear of the removal.
    discount.add(std::nullopt);
}

bool BuyCourseBloc::discountApplied() const
{
    // There are two layers to test: the outer one is empty until something is added, the inner one
    // is empty after removeDiscount(). Only a held reply gives true.
    const auto &v = discount.value();
    return v && v->has_value();
}

QString BuyCourseBloc::discountText() const
{
    const auto &v = discount.value();
    // A missing subject value, reply, data or price each ends in an empty price, so the text is
    // made the same way for all of them.
    const std::optional<double> price = v && *v && (*v)->data ? (*v)->data->price : std::nullopt;
    return money::text(money::fromReal(price));
}

// Both texts are turned into paise before subtracting, so no binary rounding creeps in: "499.5"
// less "100.0" is 49950 - 10000 = 39950 paise.
QString BuyCourseBloc::finalPrice(const QString &price, const QString &discount)
{
    // The discount's text is its shortest decimal form: it reads back as the same paise.
    return money::text(money::fromText(price) - money::fromText(discount));
}

QVariantMap BuyCourseBloc::durationFields(const QVariantMap &extra)
{
    const QVariant value = extra.value(QStringLiteral("duration"));
    // The type must match exactly; a missing key or a value of another type falls back to an empty
    // VideoDuration instead of a conversion.
    const VideoDuration d =
        value.metaType() == QMetaType::fromType<VideoDuration>() ? value.value<VideoDuration>() : VideoDuration{};
    // "hasPrice" is needed because a missing price and an empty one both give "" under "price".
    return {{QStringLiteral("duration"), d.duration.value_or(QString())},
            {QStringLiteral("duration_type"), d.durationType.value_or(QString())},
            {QStringLiteral("price"), d.price.value_or(QString())},
            {QStringLiteral("hasPrice"), d.price.has_value()},
            {QStringLiteral("seriesId"), extra.value(QStringLiteral("series_id")).toString()}};
}

GeneratePaymentTokenBody BuyCourseBloc::tokenBody(const buy_course::GeneratePaymentToken &e) const
{
    GeneratePaymentTokenBody body;
    // "0" stands in both for no cached user and for a user without an id; the discount request and
    // the report use the same fallback.
    body.userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    body.price = e.price;
    body.callbackUrl = AppSettings::current().paymentCallbackUrl;
    body.mid = AppSettings::current().paymentMerchantId;
    body.email = m_user ? m_user->email.value_or(QString()) : QString();
    body.orderId = e.orderId;
    body.duration = e.duration;
    body.durationType = e.durationType;
    body.platform = QStringLiteral("windows");
    body.deviceId = deviceIdOr(*m_prefs, QStringLiteral("Not Detected"));
    return body;
}

BuyCourseBody BuyCourseBloc::reportBody(const QString &transactionId, const QString &orderId) const
{
    BuyCourseBody body;
    body.userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    body.transactionId = transactionId;
    body.response = QStringLiteral("2");
    body.orderId = orderId;
    body.platform = QStringLiteral("windows");
    body.deviceId = deviceIdOr(*m_prefs, QStringLiteral("Not Detected"));
    // Read when the report is built; empty when no code was applied or it was removed.
    body.discountCode = m_discountCode;
    return body;
}

void BuyCourseBloc::setApplying(bool applying)
{
    // An unchanged value ends here, so applyingChanged fires only on a real change.
    if (m_applying == applying)
        return;
    m_applying = applying;
    Q_EMIT applyingChanged();
}

void BuyCourseBloc::onClose()
{
    // The hand-off is left first, then the discount subject is closed; both belong to this class,
    // so its own close has to deal with them.
    m_handOff->leave();
    discount.close();
}

} // namespace zen::classroom
