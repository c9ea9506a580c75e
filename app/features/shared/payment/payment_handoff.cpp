#include "payment_handoff.h"

#include "core/log/log.h"
#include "core/network/api_request.h"

#include <QPointer>

namespace zen::payment {

using namespace zen::classroom;

namespace {

// Continues with the task's value only while `self` lives; an exception (which the use cases do not
// throw: they give results) ends the road through `onError` instead of leaving it running.
template <typename T, typename Continue, typename OnError>
void whenDone(QCoro::Task<T> &&task, PaymentHandOff *self, Continue next, OnError onError)
{
    QPointer<PaymentHandOff> guard(self);
    std::move(task).then(
        [guard, next = std::move(next)](T value) mutable {
            if (guard)
                next(std::move(value));
        },
        [guard, onError = std::move(onError)](const std::exception &e) mutable {
            qCCritical(lcPayment) << "A payment request failed:" << e.what();
            if (guard)
                onError();
        });
}

// A result field as the error log shows it.
QString described(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("absent");
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(value.typeName()), value.toString());
}

// The result map for the debug line, through the choke point's masking (a token is never logged).
Json resultJson(const QVariantMap &map)
{
    Json out = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant &v = it.value();
        const std::string key = toStd(it.key());
        switch (v.typeId()) {
        case QMetaType::Bool:
            out[key] = v.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            out[key] = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            out[key] = v.toDouble();
            break;
        default:
            out[key] = v.isValid() ? Json(toStd(v.toString())) : Json(nullptr);
        }
    }
    return out;
}

const QString TxnFailure = QStringLiteral("TXN_FAILURE");

} // namespace

PaymentHandOff::PaymentHandOff(std::shared_ptr<GeneratePaymentTokenData> generateToken,
                               std::shared_ptr<PaymentOutbox> outbox, std::shared_ptr<PaymentGateway> gateway,
                               QObject *parent)
    : QObject(parent),
      m_generateToken(std::move(generateToken)),
      m_outbox(std::move(outbox)),
      m_gateway(std::move(gateway))
{
    connect(m_outbox.get(), &PaymentOutbox::answered, this, &PaymentHandOff::onAnswered);
}

PaymentHandOff::~PaymentHandOff()
{
    leave();
}

void PaymentHandOff::leave()
{
    if (!m_reporting)
        return;
    m_reporting = false;
    m_outbox->attend(m_userId, m_orderKey, nullptr);
    qCInfo(lcPayment).noquote() << "The payment screen closed while the report for order" << m_orderKey
                                << "is out; the outbox handles its answer";
}

bool PaymentHandOff::hasPendingReport() const
{
    return m_outbox->kept(m_userId, m_orderKey).has_value();
}

QString PaymentHandOff::gatewayFailedText()
{
    return QStringLiteral("Payment Failed!, Please try again.");
}

QString PaymentHandOff::paymentUpdatedText()
{
    return QStringLiteral("Payment updated successfully!");
}

QString PaymentHandOff::failureText(const Failure &failure)
{
    if (failure.madeFromError())
        return QStringLiteral("Unexpected error");
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
    case Failure::Kind::Internet:
        return failure.message();
    default:
        return QStringLiteral("Unexpected error");
    }
}

bool PaymentHandOff::pay(Order order)
{
    if (m_running) {
        qCDebug(lcPayment) << "A payment is under way; the press is ignored";
        return false;
    }
    setRunning(true);
    m_userId = order.token.userId;
    m_orderKey = order.token.orderId;
    m_road = order.road;
    m_productId = order.productId;
    if (m_outbox->isPaid(m_userId, m_orderKey, m_road, m_productId)) {
        qCInfo(lcPayment).noquote() << "Order" << m_orderKey << "(" + m_road + " " + m_productId + ")"
                                    << "is paid already; no new payment";
        if (endRoad())
            Q_EMIT paid(paymentUpdatedText());
        return true;
    }
    if (const std::optional<KeptReport> kept = m_outbox->keptFor(m_userId, m_orderKey, m_road, m_productId)) {
        // The student was charged already: send the same report again instead of paying twice.
        if (kept->orderKey != m_orderKey)
            qCInfo(lcPayment).noquote() << "Order" << m_orderKey << "is of the same product as order" << kept->orderKey
                                        << "whose report waits for a verdict";
        m_orderKey = kept->orderKey;
        QPointer<PaymentHandOff> self(this);
        Q_EMIT requestStarted();
        if (!self)
            return true;
        waitForReport();
        m_outbox->resend(m_userId, m_orderKey);
        return true;
    }
    m_makeReport = std::move(order.report);
    m_orderId.clear();
    QPointer<PaymentHandOff> self(this);
    Q_EMIT requestStarted();
    if (!self)
        return true;
    whenDone(
        m_generateToken->call(std::move(order.token)), this,
        [this](Result<GeneratePaymentTokenResponse> result) { onToken(result); },
        [this] { onToken(Result<GeneratePaymentTokenResponse>()); });
    return true;
}

void PaymentHandOff::onToken(const Result<GeneratePaymentTokenResponse> &result)
{
    if (!result.hasValue()) {
        if (endRoad())
            Q_EMIT failed(Stage::Token, failureText(result.failureOrEscaped()));
        return;
    }
    QPointer<PaymentHandOff> self(this);
    Q_EMIT tokenGenerated(result.value());
    if (self)
        startGateway(result.value().data);
}

void PaymentHandOff::startGateway(const std::optional<PaymentData> &data)
{
    // A reply without data still starts the gateway, with five empty texts: it fails at once.
    PaymentTransaction transaction;
    if (data) {
        transaction.mid = data->mid.value_or(QString());
        transaction.orderId = data->orderId.value_or(QString());
        transaction.amount = data->txnAmount.value_or(QString());
        transaction.txnToken = data->txnToken.value_or(QString());
        transaction.callbackUrl = data->callbackUrl.value_or(QString());
    }
    m_orderId = transaction.orderId;

    const quint64 run = ++m_gatewayRun;
    m_gatewayAnswered = false;
    m_release = std::make_shared<Release>(Release{m_userId, m_orderKey, QString()});
    // The report goes out once the gateway has returned, also when this hand-off is gone by then.
    auto returned = [outbox = std::weak_ptr<PaymentOutbox>(m_outbox), release = m_release] {
        if (const std::shared_ptr<PaymentOutbox> o = outbox.lock(); o && !release->transactionId.isEmpty())
            o->release(release->userId, release->orderKey, release->transactionId);
    };
    QPointer<PaymentHandOff> self(this);
    auto done = [self, run](PaymentGatewayResult result) {
        if (!self || run != self->m_gatewayRun || self->m_gatewayAnswered) {
            qCWarning(lcPayment) << "A payment gateway answer came for no running transaction; dropped";
            return;
        }
        self->m_gatewayAnswered = true;
        self->onGateway(result);
    };
    try {
        m_gateway->startTransaction(transaction, this, std::move(done), std::move(returned));
    } catch (const std::exception &e) {
        if (self && run == m_gatewayRun && !m_gatewayAnswered) {
            m_gatewayAnswered = true;
            qCCritical(lcPayment) << "The payment gateway could not be started:" << e.what();
            gatewayFailed();
        }
    } catch (...) {
        if (self && run == m_gatewayRun && !m_gatewayAnswered) {
            m_gatewayAnswered = true;
            qCCritical(lcPayment) << "The payment gateway could not be started";
            gatewayFailed();
        }
    }
}

void PaymentHandOff::onGateway(const PaymentGatewayResult &result)
{
    if (!result) {
        qCCritical(lcPayment).noquote() << result.error().code + QLatin1Char('\n') + result.error().message;
        gatewayFailed();
        return;
    }
    const QVariantMap &fields = *result;
    // Of the gateway's answer only what tells how the transaction went; the rest stays out of the log.
    QVariantMap outcome;
    for (const char *key : {"TXNID", "STATUS", "RESPMSG"})
        if (fields.contains(QLatin1String(key)))
            outcome.insert(QLatin1String(key), fields.value(QLatin1String(key)));
    qCDebug(lcPayment).noquote() << QStringLiteral("PaytmResponse: ") + maskedBodyText(resultJson(outcome));
    const QVariant txnId = fields.value(QStringLiteral("TXNID"));
    const QVariant status = fields.value(QStringLiteral("STATUS"));
    const bool hasId = txnId.typeId() == QMetaType::QString && !txnId.toString().isEmpty();
    const bool declined = status.typeId() == QMetaType::QString && status.toString() == TxnFailure;
    if (!hasId || declined) {
        // No transaction, or the gateway's explicit decline: nothing is reported for this answer.
        qCCritical(lcPayment).noquote() << "The transaction was not successful: TXNID" << described(txnId) << "STATUS"
                                        << described(status) << "order" << m_orderId;
        gatewayFailed();
        return;
    }
    // Any other status (a pending one among them) may still be a payment: the service decides.
    qCInfo(lcPayment).noquote() << "Reporting transaction" << txnId.toString() << "STATUS" << described(status)
                                << "order" << m_orderId;
    const QString transactionId = txnId.toString();
    BuyCourseBody body;
    if (m_makeReport) {
        body = m_makeReport(transactionId, m_orderId);
    } else {
        body.transactionId = transactionId;
        body.orderId = m_orderId;
    }
    // The report always carries this transaction and order, whatever the holder filled in.
    body.transactionId = transactionId;
    body.orderId = m_orderId;
    // From here on the outbox owns the report: kept before anything else happens, sent once the
    // gateway has returned.
    if (m_release)
        m_release->transactionId = transactionId;
    m_outbox->keep(KeptReport{m_road, m_orderKey, m_productId, std::move(body)});
    QPointer<PaymentHandOff> self(this);
    Q_EMIT requestStarted();
    if (self)
        waitForReport();
}

void PaymentHandOff::waitForReport()
{
    m_reporting = true;
    m_outbox->attend(m_userId, m_orderKey, this);
}

void PaymentHandOff::onAnswered(const QString &userId, const QString &orderKey, PaymentOutbox::Outcome outcome,
                                const QString &text)
{
    if (!m_reporting || userId != m_userId || orderKey != m_orderKey)
        return;
    m_reporting = false;
    m_outbox->attend(m_userId, m_orderKey, nullptr);
    if (!endRoad())
        return;
    if (outcome == PaymentOutbox::Outcome::Accepted)
        Q_EMIT paid(text);
    else
        Q_EMIT failed(Stage::Report, text);
}

void PaymentHandOff::gatewayFailed()
{
    if (endRoad())
        Q_EMIT failed(Stage::Gateway, gatewayFailedText());
}

bool PaymentHandOff::endRoad()
{
    // The road ends before its last signal, so a holder may start the next one from it; a listener
    // of runningChanged may also delete this hand-off.
    QPointer<PaymentHandOff> self(this);
    setRunning(false);
    return !self.isNull();
}

void PaymentHandOff::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged(running);
}

} // namespace zen::payment
