/*
 * Keeps payment reports until the service gives a verdict, and remembers accepted orders so that
 * they aren't paid again. Each student has a book of kept reports and paid orders, cached in
 * memory and written to the preferences store after a change. A new report is kept and held first,
 * released when the gateway has returned, and then sent; its answer drops it on a verdict or
 * leaves it for a later press or background send. Held, sending and attended orders are tracked in
 * memory only, by student and order.
 */
#include "payment_outbox.h"

#include "core/clock/clock.h"
#include "core/di/service_locator.h"
#include "core/log/log.h"
#include "core/prefs/preferences_store.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/shared/payment/payment_handoff.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

namespace zen::payment {

using classroom::BuyCourseBody;

namespace {

// The format of a student's book in the store. The first format (no "format" member) was the
// reports alone, by order id, with "refused" marking a refused one.
constexpr int BookFormat = 2;

// A missing member or one that isn't a string reads as "", so the readers below test for empty
// text.
QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The order key is not among these members: store() uses it as the report's key in the "reports"
// object. The names must stay those reportFrom() reads.
QJsonObject reportJson(const KeptReport &r)
{
    return {{QStringLiteral("road"), r.road},
            {QStringLiteral("product_id"), r.productId},
            {QStringLiteral("user_id"), r.body.userId},
            {QStringLiteral("transaction_id"), r.body.transactionId},
            {QStringLiteral("response"), r.body.response},
            {QStringLiteral("order_id"), r.body.orderId},
            {QStringLiteral("device_id"), r.body.deviceId},
            {QStringLiteral("platform"), r.body.platform},
            {QStringLiteral("discount_code"), r.body.discountCode}};
}

std::optional<KeptReport> reportFrom(const QString &orderKey, const QJsonObject &o)
{
    KeptReport r;
    r.road = textOf(o, "road");
    r.orderKey = orderKey;
    r.productId = textOf(o, "product_id");
    // Filled by position: platform comes before the device id here, unlike in reportJson(), so a
    // change to the fields of BuyCourseBody must be matched in this list.
    r.body = BuyCourseBody{textOf(o, "user_id"),      textOf(o, "transaction_id"), textOf(o, "response"),
                           textOf(o, "order_id"),     textOf(o, "platform"),       textOf(o, "device_id"),
                           textOf(o, "discount_code")};
    // Without a transaction id there is nothing to report; book() logs the entry and leaves it
    // out.
    if (r.body.transactionId.isEmpty())
        return std::nullopt;
    return r;
}

QJsonObject paidJson(const PaidOrder &p)
{
    return {{QStringLiteral("order"), p.orderKey},
            {QStringLiteral("road"), p.road},
            {QStringLiteral("product_id"), p.productId},
            {QStringLiteral("accepted_at"), p.acceptedAt.toUTC().toString(Qt::ISODateWithMs)}};
}

std::optional<PaidOrder> paidFrom(const QJsonValue &value)
{
    // A value that isn't an object becomes an empty one, and its empty order id rejects it below.
    const QJsonObject o = value.toObject();
    PaidOrder p{textOf(o, "road"), textOf(o, "order"), textOf(o, "product_id"),
                QDateTime::fromString(textOf(o, "accepted_at"), Qt::ISODateWithMs)};
    if (p.orderKey.isEmpty() || !p.acceptedAt.isValid())
        return std::nullopt;
    p.acceptedAt = p.acceptedAt.toUTC();
    return p;
}

// A product id that names a product: "" and "0" are what the screens pass when they have none.
bool knownProduct(const QString &productId)
{
    return !productId.isEmpty() && productId != QLatin1String("0");
}

bool sameProduct(const QString &road, const QString &productId, const QString &otherRoad, const QString &otherId)
{
    // Ids count only within one road: "42" of "checkout" is not "42" of "buy-course". Two ids of
    // "0" don't match either, or orders without a product would block each other.
    return knownProduct(productId) && road == otherRoad && productId == otherId;
}

bool stillPaid(const PaidOrder &p)
{
    // Uses the wall clock, since the acceptance time has to mean the same after a restart; m_clock
    // serves only the background interval.
    return p.acceptedAt.addDays(PaymentOutbox::PaidDays) > QDateTime::currentDateTimeUtc();
}

} // namespace

// `prefs` may be null: the books then live in memory alone. A null clock is replaced by the
// process clock.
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
    // The service locator's shared pointer owns the outbox; without this call the QML engine could
    // delete it as well.
    QQmlEngine::setObjectOwnership(outbox, QQmlEngine::CppOwnership);
    return outbox;
}

QString PaymentOutbox::slot(const QString &userId, const QString &orderKey)
{
    // The separator keeps pairs apart: student "1" with order "23" and student "12" with order "3"
    // would otherwise share the slot "123".
    return userId + QLatin1Char('\n') + orderKey;
}

QString PaymentOutbox::signedInUserId() const
{
    return m_prefs ? auth::cachedUserIdOrZero(*m_prefs) : QStringLiteral("0");
}

// Gives a reference into m_books, so a caller can change the book and then call store(). That
// works because store() gets the same copy back while the stored text is unchanged; nothing may
// write the student's key in between.
PaymentOutbox::Book &PaymentOutbox::book(const QString &userId) const
{
    // The store is the book's home; the copy here serves as long as the store holds what was last
    // read or written there, and always after a write that failed.
    const std::optional<QString> text = m_prefs ? m_prefs->getString(paymentOutboxKey(userId)) : std::nullopt;
    auto it = m_books.find(userId);
    // A missing key compares as "", which is also the storedText of a removed or never stored
    // book. Without a store both sides are therefore empty and the copy in memory is used.
    if (it != m_books.end() && (it->unstored || it->storedText == text.value_or(QString())))
        return *it;
    Book read;
    read.storedText = text.value_or(QString());
    if (text) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
        if (!doc.isObject())
            qCCritical(lcPayment).noquote()
                << "The kept payment reports of student" << userId << "can't be read:" << error.errorString();
        const QJsonObject all = doc.object();
        const bool firstFormat = !all.contains(QStringLiteral("format"));
        // In the first format the whole object is the map of reports. The next store() that has
        // something to write uses the current format.
        const QJsonObject reports = firstFormat ? all : all.value(QStringLiteral("reports")).toObject();
        for (auto e = reports.begin(); e != reports.end(); ++e) {
            const QJsonObject entry = e.value().toObject();
            const std::optional<KeptReport> report = reportFrom(e.key(), entry);
            if (!report) {
                qCCritical(lcPayment).noquote() << "A kept payment report of student" << userId << "for order"
                                                << e.key() << "can't be read; left out";
            } else if (firstFormat && entry.value(QStringLiteral("refused")).toBool()) {
                // The service gave its verdict on it already, and the student saw it.
                qCWarning(lcPayment).noquote()
                    << "The refused payment report of transaction" << report->body.transactionId << "for order"
                    << e.key() << "is no longer kept";
            } else {
                read.reports.insert(e.key(), *report);
            }
        }
        for (const QJsonValue &row : all.value(QStringLiteral("paid")).toArray())
            if (const std::optional<PaidOrder> paid = paidFrom(row); paid && stillPaid(*paid))
                read.paid << *paid;
    }
    return *m_books.insert(userId, read);
}

// Writes the whole book at once, after dropping paid orders past their days. An empty book removes
// the key instead of writing an empty object.
void PaymentOutbox::store(const QString &userId)
{
    Book &b = book(userId);
    b.paid.removeIf([](const PaidOrder &p) { return !stillPaid(p); });
    if (!m_prefs)
        return;
    bool stored = false;
    QString text;
    if (b.reports.isEmpty() && b.paid.isEmpty()) {
        stored = m_prefs->remove(paymentOutboxKey(userId));
    } else {
        QJsonObject reports;
        for (auto it = b.reports.cbegin(); it != b.reports.cend(); ++it)
            reports.insert(it.key(), reportJson(*it));
        QJsonArray paid;
        for (const PaidOrder &p : std::as_const(b.paid))
            paid.append(paidJson(p));
        const QJsonObject o{{QStringLiteral("format"), BookFormat},
                            {QStringLiteral("reports"), reports},
                            {QStringLiteral("paid"), paid}};
        text = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        stored = m_prefs->setString(paymentOutboxKey(userId), text);
    }
    // After a failed write the copy is newer than the store, so book() must not read the old text
    // over it; a later successful write clears the mark.
    b.unstored = !stored;
    if (stored)
        b.storedText = text;
    if (!stored)
        qCCritical(lcPayment).noquote() << "The kept payment reports of student" << userId
                                        << "could not be stored; they stay until the client closes";
}

std::optional<KeptReport> PaymentOutbox::kept(const QString &userId, const QString &orderKey) const
{
    const Book &b = book(userId);
    const auto it = b.reports.constFind(orderKey);
    return it == b.reports.cend() ? std::nullopt : std::optional(*it);
}

// The order's own report comes first, then one of the same product. The result may thus carry
// another order key, which pay() takes over before it waits and re-sends.
std::optional<KeptReport> PaymentOutbox::keptFor(const QString &userId, const QString &orderKey, const QString &road,
                                                 const QString &productId) const
{
    if (std::optional<KeptReport> own = kept(userId, orderKey))
        return own;
    for (const KeptReport &r : std::as_const(book(userId).reports))
        if (sameProduct(road, productId, r.road, r.productId))
            return r;
    return std::nullopt;
}

QList<KeptReport> PaymentOutbox::keptOf(const QString &userId) const
{
    return book(userId).reports.values();
}

bool PaymentOutbox::isPaid(const QString &userId, const QString &orderKey, const QString &road,
                           const QString &productId) const
{
    // The days are checked again here because a cached book can outlast them between two writes.
    for (const PaidOrder &p : std::as_const(book(userId).paid))
        if (stillPaid(p) && (p.orderKey == orderKey || sameProduct(road, productId, p.road, p.productId)))
            return true;
    return false;
}

QList<PaidOrder> PaymentOutbox::paidOf(const QString &userId) const
{
    return book(userId).paid;
}

bool PaymentOutbox::isSending(const QString &userId, const QString &orderKey) const
{
    const QString key = slot(userId, orderKey);
    // A held report counts as sending, so neither a second press nor sendKept() can send it before
    // the gateway has returned.
    return m_sending.contains(key) || m_held.contains(key);
}

// The book and the slot use the user id in the report's body. It must equal the one the hand-off
// attends and releases with, or release() finds nothing held. A report already kept for the same
// order key is replaced.
void PaymentOutbox::keep(const KeptReport &report)
{
    book(report.body.userId).reports.insert(report.orderKey, report);
    store(report.body.userId);
    m_held.insert(slot(report.body.userId, report.orderKey));
    qCInfo(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId << "for order"
                                << report.body.orderId << "is kept; it goes out once the gateway has returned";
}

void PaymentOutbox::release(const QString &userId, const QString &orderKey, const QString &transactionId)
{
    // Only the first release after keep() gets past this line, so a repeated return of the gateway
    // sends nothing twice.
    if (!m_held.remove(slot(userId, orderKey)))
        return;
    const std::optional<KeptReport> report = kept(userId, orderKey);
    if (report && report->body.transactionId == transactionId)
        start(*report);
}

// False means nothing is kept. True promises an answer through answered(), also when the report is
// out already. That signal can come before this call returns, so the caller has to be waiting
// first, as PaymentHandOff::pay() is.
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
        if (!isSending(report.body.userId, report.orderKey))
            due << report;
    // Leaves before the time is noted, so a call with nothing to send doesn't use up the interval.
    if (due.isEmpty())
        return 0;
    const qint64 now = m_clock->nowMs();
    if (m_lastByItselfMs && now - *m_lastByItselfMs < BackgroundIntervalMs)
        return 0;
    m_lastByItselfMs = now;
    int sent = 0;
    // Works on copies, because start() may reach listeners or an answer that changes the book
    // during the loop.
    for (const KeptReport &report : std::as_const(due)) {
        qCInfo(lcPayment).noquote() << "Sending the kept payment report of transaction" << report.body.transactionId
                                    << "for order" << report.body.orderId << "again";
        start(report);
        ++sent;
    }
    return sent;
}

// The screen is only a mark that someone waits: while it is set, onAnswer() gives no background
// signal. Null takes the mark away, and a new screen replaces the one before.
void PaymentOutbox::attend(const QString &userId, const QString &orderKey, QObject *screen)
{
    if (screen)
        m_attending.insert(slot(userId, orderKey), screen);
    else
        m_attending.remove(slot(userId, orderKey));
}

void PaymentOutbox::start(const KeptReport &report)
{
    if (report.body.userId != signedInUserId()) {
        // Another student (or nobody) is signed in: the report waits for its own student.
        qCWarning(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId
                                       << "is kept until its student signs in again";
        // Sent from within start(), with the report still in the book and not marked as sending,
        // so a later press can try it again.
        Q_EMIT answered(report.body.userId, report.orderKey, Outcome::NoVerdict, QStringLiteral("Unexpected error"));
        return;
    }
    // Marked before the call: if the answer came at once, onAnswer() would clear the slot first
    // and a later mark would stay for good.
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
                // An exception also goes through onAnswer(), which clears the sending mark;
                // otherwise resend() would wait for an answer that never comes.
                if (guard)
                    guard->onAnswer(report, Result<ComonResponse>());
            });
}

void PaymentOutbox::onAnswer(const KeptReport &report, const Result<ComonResponse> &result)
{
    const QString userId = report.body.userId;
    const QString key = slot(userId, report.orderKey);
    m_sending.remove(key);
    // Read before the mark may be removed below, since it decides about the background signals
    // further down.
    const QPointer<QObject> attendant = m_attending.value(key);
    const bool attended = !attendant.isNull();
    Book &b = book(userId);
    // The kept report goes with its verdict, unless a newer one of the order took its place.
    const auto dropKept = [&] {
        if (auto it = b.reports.find(report.orderKey);
            it != b.reports.end() && it->body.transactionId == report.body.transactionId)
            b.reports.erase(it);
    };

    Outcome outcome;
    QString text;
    if (result.hasValue()) {
        outcome = Outcome::Accepted;
        text = result.value().message.value_or(PaymentHandOff::paymentUpdatedText());
        dropKept();
        // Leaves one row per order; a second acceptance replaces the row and starts its days anew.
        b.paid.removeIf([&](const PaidOrder &p) { return p.orderKey == report.orderKey; });
        b.paid << PaidOrder{report.road, report.orderKey, report.productId, QDateTime::currentDateTimeUtc()};
        // The dropped report and the new paid row go out in one write. With two, a stop in between
        // could leave the order neither kept nor paid, and the next press would charge again.
        store(userId);
        qCInfo(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId << "for order"
                                    << report.body.orderId << "was accepted";
    } else if (result.isFailure() && result.failure().isRefusal()) {
        outcome = Outcome::Refused;
        text = result.failure().message();
        // No paid row is added, so this report no longer stops a new payment for the order.
        dropKept();
        store(userId);
        qCCritical(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId
                                        << "for order" << report.body.orderId << "was refused:" << text;
    } else {
        // The book is left as it is, so there is nothing to store.
        outcome = Outcome::NoVerdict;
        text = PaymentHandOff::failureText(result.failureOrEscaped());
        qCWarning(lcPayment).noquote() << "The payment report of transaction" << report.body.transactionId
                                       << "for order" << report.body.orderId
                                       << "got no verdict; it is kept and sent again";
    }
    if (outcome != Outcome::NoVerdict)
        m_attending.remove(key);
    // Only the signed-in student hears of a verdict nobody waited for.
    const std::optional<auth::UserModel> signedIn = m_prefs ? auth::cachedUserOrNone(*m_prefs) : std::nullopt;
    if (!attended && signedIn && signedIn->id == userId) {
        if (outcome == Outcome::Accepted)
            Q_EMIT acceptedInBackground(report.body.transactionId);
        else if (outcome == Outcome::Refused)
            Q_EMIT refusedInBackground(text);
    }
    // Comes last, when the book and marks are settled: a listener may start the next payment from
    // it, as a holder can when the hand-off ends its road.
    Q_EMIT answered(userId, report.orderKey, outcome, text);
}

} // namespace zen::payment
