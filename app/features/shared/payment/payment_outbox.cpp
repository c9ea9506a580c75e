#include "payment_outbox.h"

#include "core/clock/clock.h"
#include "core/di/service_locator.h"
#include "core/log/log.h"
#include "core/prefs/preferences_store.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/payment_handoff.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

namespace zen::payment {

using classroom::BuyCourseBody;

namespace {

QJsonObject entryJson(const KeptReport &r)
{
    return {{QStringLiteral("road"), r.road},
            {QStringLiteral("user_id"), r.body.userId},
            {QStringLiteral("transaction_id"), r.body.transactionId},
            {QStringLiteral("response"), r.body.response},
            {QStringLiteral("order_id"), r.body.orderId},
            {QStringLiteral("device_id"), r.body.deviceId},
            {QStringLiteral("platform"), r.body.platform},
            {QStringLiteral("discount_code"), r.body.discountCode},
            {QStringLiteral("refused"), r.refused}};
}

std::optional<KeptReport> entryFrom(const QString &orderKey, const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto text = [&o](const char *key) { return o.value(QLatin1String(key)).toString(); };
    KeptReport r;
    r.road = text("road");
    r.orderKey = orderKey;
    r.body = BuyCourseBody{text("user_id"),  text("transaction_id"), text("response"),     text("order_id"),
                           text("platform"), text("device_id"),      text("discount_code")};
    r.refused = o.value(QStringLiteral("refused")).toBool();
    if (r.body.transactionId.isEmpty())
        return std::nullopt;
    return r;
}

} // namespace

PaymentOutbox::PaymentOutbox(std::shared_ptr<PreferencesStore> prefs,
                             std::shared_ptr<classroom::UpdatePaymentResponse> updatePayment,
                             std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent),
      m_prefs(std::move(prefs)),
      m_updatePayment(std::move(updatePayment)),
      m_clock(clock ? std::move(clock) : processClock())
{
}

PaymentOutbox::~PaymentOutbox() = default;

PaymentOutbox *PaymentOutbox::create(QQmlEngine *, QJSEngine *)
{
    PaymentOutbox *outbox = sl.get<PaymentOutbox>().get();
    QQmlEngine::setObjectOwnership(outbox, QQmlEngine::CppOwnership);
    return outbox;
}

QString PaymentOutbox::slot(const QString &userId, const QString &orderKey)
{
    return userId + QLatin1Char('\n') + orderKey;
}

PaymentOutbox::Entries &PaymentOutbox::entries(const QString &userId) const
{
    auto it = m_entries.find(userId);
    if (it != m_entries.end())
        return *it;
    Entries read;
    const std::optional<QString> text = m_prefs ? m_prefs->getString(paymentOutboxKey(userId)) : std::nullopt;
    if (text) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (!doc.isObject())
            qCCritical(lcPayment).noquote()
                << "The kept payment reports of student" << userId << "can't be read:" << error.errorString();
        const QJsonObject all = doc.object();
        for (auto e = all.begin(); e != all.end(); ++e) {
            if (auto report = entryFrom(e.key(), e.value()))
                read.insert(e.key(), *report);
            else
                qCCritical(lcPayment).noquote() << "A kept payment report of student" << userId << "for order"
                                                << e.key() << "can't be read; left out";
        }
    }
    return *m_entries.insert(userId, read);
}

void PaymentOutbox::store(const QString &userId)
{
    const Entries &all = entries(userId);
    if (!m_prefs)
        return;
    bool stored = false;
    if (all.isEmpty()) {
        stored = m_prefs->remove(paymentOutboxKey(userId));
    } else {
        QJsonObject o;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            o.insert(it.key(), entryJson(*it));
        stored = m_prefs->setString(paymentOutboxKey(userId),
                                    QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    }
    if (!stored)
        qCCritical(lcPayment).noquote() << "The kept payment reports of student" << userId
                                        << "could not be stored; they stay until the client closes";
}

std::optional<KeptReport> PaymentOutbox::kept(const QString &userId, const QString &orderKey) const
{
    const Entries &all = entries(userId);
    const auto it = all.constFind(orderKey);
    return it == all.cend() ? std::nullopt : std::optional(*it);
}

QList<KeptReport> PaymentOutbox::keptOf(const QString &userId) const
{
    return entries(userId).values();
}

bool PaymentOutbox::isSending(const QString &userId, const QString &orderKey) const
{
    return m_sending.contains(slot(userId, orderKey));
}

void PaymentOutbox::send(const KeptReport &report)
{
    entries(report.body.userId).insert(report.orderKey, report);
    store(report.body.userId);
    start(report);
}

bool PaymentOutbox::resend(const QString &userId, const QString &orderKey)
{
    const std::optional<KeptReport> report = kept(userId, orderKey);
    if (!report)
        return false;
    if (isSending(userId, orderKey)) {
        qCInfo(lcPayment).noquote() << "The payment report of transaction" << report->body.transactionId << "for order"
                                    << report->body.orderId << "is out; waiting for its answer";
        return true;
    }
    qCInfo(lcPayment).noquote() << "Re-sending the payment report of transaction" << report->body.transactionId
                                << "for order" << report->body.orderId;
    start(*report);
    return true;
}

int PaymentOutbox::sendKept()
{
    if (!m_prefs)
        return 0;
    const std::optional<auth::UserModel> user = auth::cachedUserOrNone(*m_prefs);
    if (!user || !user->id)
        return 0;
    QList<KeptReport> due;
    for (const KeptReport &report : keptOf(*user->id))
        if (!report.refused && !isSending(report.body.userId, report.orderKey))
            due << report;
    if (due.isEmpty())
        return 0;
    const qint64 now = m_clock->nowMs();
    if (m_lastByItselfMs && now - *m_lastByItselfMs < BackgroundIntervalMs)
        return 0;
    m_lastByItselfMs = now;
    int sent = 0;
    for (const KeptReport &report : std::as_const(due)) {
        qCInfo(lcPayment).noquote() << "Sending the kept payment report of transaction" << report.body.transactionId
                                    << "for order" << report.body.orderId << "again";
        start(report);
        ++sent;
    }
    return sent;
}

void PaymentOutbox::attend(const QString &userId, const QString &orderKey, QObject *screen)
{
    if (screen)
        m_attending.insert(slot(userId, orderKey), screen);
    else
        m_attending.remove(slot(userId, orderKey));
}

void PaymentOutbox::start(const KeptReport &report)
{
    m_sending.insert(slot(report.body.userId, report.orderKey));
    QPointer<PaymentOutbox> guard(this);
    m_updatePayment->call(report.body)
        .then(
            [guard, report](const Result<ComonResponse> &result) {
                if (guard)
                    guard->onAnswer(report, result);
            },
            [guard, report](const std::exception &e) {
                qCCritical(lcPayment) << "The payment report failed:" << e.what();
                if (guard)
                    guard->onAnswer(report, Result<ComonResponse>());
            });
}

void PaymentOutbox::onAnswer(const KeptReport &report, const Result<ComonResponse> &result)
{
    const QString userId = report.body.userId;
    const QString key = slot(userId, report.orderKey);
    m_sending.remove(key);
    const QPointer<QObject> attendant = m_attending.value(key);
    const bool attended = !attendant.isNull();
    Entries &all = entries(userId);

    Outcome outcome;
    QString text;
    if (result.hasValue()) {
        outcome = Outcome::Accepted;
        text = result.value().message.value_or(PaymentHandOff::paymentUpdatedText());
        all.remove(report.orderKey);
        store(userId);
        m_attending.remove(key);
        qCInfo(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId << "for order"
                                    << report.body.orderId << "was accepted";
    } else if (result.isFailure() && result.failure().isRefusal()) {
        outcome = Outcome::Refused;
        text = result.failure().message();
        if (auto it = all.find(report.orderKey); it != all.end() && it->body == report.body) {
            it->refused = true;
            store(userId);
        }
        qCCritical(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId
                                        << "for order" << report.body.orderId << "was refused:" << text
                                        << "- it is kept for the next press";
    } else {
        outcome = Outcome::NoVerdict;
        text = PaymentHandOff::failureText(result.failureOrEscaped());
        qCWarning(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId
                                       << "for order" << report.body.orderId
                                       << "got no verdict; it is kept and sent again";
    }
    if (!attended && outcome == Outcome::Accepted)
        Q_EMIT acceptedInBackground(report.body.transactionId);
    Q_EMIT answered(userId, report.orderKey, outcome, text);
}

} // namespace zen::payment
