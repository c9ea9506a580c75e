#pragma once
// The payment reports that the service has not answered with a verdict yet, and the orders it has
// accepted. A gateway's transaction is money taken: its report ("buynow_response") must reach the
// service even when the student leaves the purchase screen, signs out or closes the client before
// the service answered, and the student must not pay for the same thing twice. One outbox serves
// both purchase roads (course purchase and study-module checkout); it belongs to the service locator,
// so a report in flight when its screen closes still has its answer handled.
//
// Each student's book is kept in the preferences store under paymentOutboxKey(user id) (no token,
// nothing secret; see docs/development.md for the format): the reports by the press's order id, each
// with the product it pays (road and the module's or course's id), and the accepted orders of the
// last 30 days. A report is kept as soon as the gateway's answer is known and goes out once the
// gateway has finished returning (keep(), then release()). Its answers:
//  - accepted: the report goes, the order and its product are recorded as paid; the screen that
//    waits shows its success, else `acceptedInBackground` (for the signed-in student's own only);
//  - refused (a readable "Success" false): the service's verdict; the report goes, its message is
//    shown once (by the screen that waits, else `refusedInBackground`), and the next press on that
//    order pays anew;
//  - no verdict (no connection, a time-out, a status other than 200, an unreadable reply): kept as it
//    was, for the next press on that order or product and for the next sending by itself.
// Reports go out only while their own student is signed in. Sent by itself: sendKept(), when a
// signed-in client starts and when the dashboard shows again, at most once a minute. One request
// per order at a time: a press while that order's report is out waits for that request's answer.
#include "core/network/comon_response.model.h"
#include "core/usecases/result.h"
#include "features/classroom/data/models/purchase.body.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace zen {
class Clock;
class PreferencesStore;
namespace classroom {
class UpdatePaymentResponse;
}
} // namespace zen

namespace zen::payment {

// One report that waits for a verdict.
struct KeptReport {
    QString road;      // the screen that sent it: "checkout" or "buy-course"
    QString orderKey;  // the order of the press (the screen's order id)
    QString productId; // the module's or course's id; "" when not known (then only its order matches)
    classroom::BuyCourseBody body;

    bool operator==(const KeptReport &) const = default;
};

// An order whose report the service accepted.
struct PaidOrder {
    QString road;
    QString orderKey;
    QString productId;
    QDateTime acceptedAt; // UTC

    bool operator==(const PaidOrder &) const = default;
};

class PaymentOutbox : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Outcome { Accepted, Refused, NoVerdict };
    Q_ENUM(Outcome)

    // The shortest time between two sendings by itself.
    static constexpr qint64 BackgroundIntervalMs = 60000;
    // How long an accepted order is remembered as paid.
    static constexpr int PaidDays = 30;

    PaymentOutbox(std::shared_ptr<PreferencesStore> prefs,
                  std::shared_ptr<classroom::UpdatePaymentResponse> updatePayment, std::shared_ptr<Clock> clock,
                  QObject *parent = nullptr);
    ~PaymentOutbox() override;

    // The outbox of the service locator, for QML.
    static PaymentOutbox *create(QQmlEngine *, QJSEngine *);

    std::optional<KeptReport> kept(const QString &userId, const QString &orderKey) const;
    // The report a press on `orderKey` for that product must send again: the order's own, else one
    // kept for the same product (road and id).
    std::optional<KeptReport> keptFor(const QString &userId, const QString &orderKey, const QString &road,
                                      const QString &productId) const;
    QList<KeptReport> keptOf(const QString &userId) const;
    // The service accepted a report for that order, or for that product, in the last 30 days.
    bool isPaid(const QString &userId, const QString &orderKey, const QString &road, const QString &productId) const;
    QList<PaidOrder> paidOf(const QString &userId) const;
    // The order's report is out, or kept until its gateway has returned.
    bool isSending(const QString &userId, const QString &orderKey) const;

    // Keeps `report` (in place of any kept for its order); it goes out with release().
    void keep(const KeptReport &report);
    // Sends the report of that order kept by keep(), if it is still the one of `transactionId`.
    void release(const QString &userId, const QString &orderKey, const QString &transactionId);
    // A press: sends the kept report of that order again; while it is out already (or waits for its
    // gateway), sends nothing more and its answer counts. False when none is kept.
    bool resend(const QString &userId, const QString &orderKey);
    // By itself: sends every kept report of the signed-in student that is not out, unless the last
    // sending by itself (one that sent something) was less than a minute ago. Gives the number sent.
    Q_INVOKABLE int sendKept();

    // While `screen` lives, the answers for that order are shown by it (it listens to `answered`);
    // without one, an acceptance or refusal is announced by the signals below. Null: nobody shows them.
    void attend(const QString &userId, const QString &orderKey, QObject *screen);

Q_SIGNALS:
    // Every answer of a report. `text`: the acceptance's message ("Payment updated successfully!"
    // when it has none), the refusal's message, or the failure text of a report without verdict.
    void answered(const QString &userId, const QString &orderKey, zen::payment::PaymentOutbox::Outcome outcome,
                  const QString &text);
    // A report of the signed-in student was accepted, or refused with `message`, while no screen
    // waited for it.
    void acceptedInBackground(const QString &transactionId);
    void refusedInBackground(const QString &message);

private:
    struct Book {
        QMap<QString, KeptReport> reports; // by order key
        QList<PaidOrder> paid;
        QString storedText;    // what the store held when it was last read or written
        bool unstored = false; // the last write failed: this copy is the only one
    };

    Book &book(const QString &userId) const;
    void store(const QString &userId);
    void start(const KeptReport &report);
    void onAnswer(const KeptReport &report, const Result<ComonResponse> &result);
    QString signedInUserId() const;
    static QString slot(const QString &userId, const QString &orderKey);

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<classroom::UpdatePaymentResponse> m_updatePayment;
    std::shared_ptr<Clock> m_clock;
    mutable QHash<QString, Book> m_books; // by user id, read again when the store holds another text
    QSet<QString> m_sending;              // slots whose report is out
    QSet<QString> m_held;                 // slots whose report waits for its gateway to return
    QHash<QString, QPointer<QObject>> m_attending;
    std::optional<qint64> m_lastByItselfMs;
};

} // namespace zen::payment
