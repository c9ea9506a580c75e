#pragma once
// The payment reports that the service has not answered with a verdict yet. A gateway's transaction
// is money taken: its report ("buynow_response") must reach the service even when the student leaves
// the purchase screen, signs out or closes the client before the service answered. One outbox serves
// both purchase roads (course purchase and study-module checkout); it belongs to the service locator,
// so a report in flight when its screen closes still has its answer handled.
//
// A report is kept in the preferences store before it goes out, under paymentOutboxKey(user id) (a
// JSON object: the press's order id -> the report's fields, its road and whether it was refused; no
// token, nothing secret), and removed when the service accepts it. Its answers:
//  - accepted: removed; the screen that waits shows its success, else `acceptedInBackground`;
//  - refused (a readable "Success" false): kept with "refused" true, so that a press for that order
//    re-sends it (never a new payment), but it is no longer sent by itself; the message goes to the
//    screen that waits and to the log;
//  - no verdict (no connection, a time-out, a status other than 200, an unreadable reply): kept as it
//    was, for the next press and for the next sending by itself.
// Sent by itself: sendKept(), when a signed-in client starts and when the dashboard shows again, at
// most once a minute. One request per order at a time: a press while that order's report is out
// waits for that request's answer.
#include "core/network/comon_response.model.h"
#include "core/usecases/result.h"
#include "features/classroom/data/models/purchase.body.h"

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
    QString road;     // the screen that sent it: "checkout" or "buy-course"
    QString orderKey; // the order of the press (the screen's order id)
    classroom::BuyCourseBody body;
    bool refused = false; // the service refused it: only a press sends it again

    bool operator==(const KeptReport &) const = default;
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

    PaymentOutbox(std::shared_ptr<PreferencesStore> prefs,
                  std::shared_ptr<classroom::UpdatePaymentResponse> updatePayment, std::shared_ptr<Clock> clock,
                  QObject *parent = nullptr);
    ~PaymentOutbox() override;

    // The outbox of the service locator, for QML.
    static PaymentOutbox *create(QQmlEngine *, QJSEngine *);

    std::optional<KeptReport> kept(const QString &userId, const QString &orderKey) const;
    QList<KeptReport> keptOf(const QString &userId) const;
    bool isSending(const QString &userId, const QString &orderKey) const;

    // Keeps `report` (in place of any kept for its order) and sends it.
    void send(const KeptReport &report);
    // A press: sends the kept report of that order again (refused or not); while it is out already,
    // sends nothing more and its answer counts. False when none is kept.
    bool resend(const QString &userId, const QString &orderKey);
    // By itself: sends every kept report of the signed-in student that is neither refused nor out,
    // unless the last sending by itself (one that sent something) was less than a minute ago. Gives
    // the number sent.
    Q_INVOKABLE int sendKept();

    // While `screen` lives, the answers for that order are shown by it (it listens to `answered`);
    // without one, an acceptance is announced by `acceptedInBackground`. Null: nobody shows them.
    void attend(const QString &userId, const QString &orderKey, QObject *screen);

Q_SIGNALS:
    // Every answer of a report. `text`: the acceptance's message ("Payment updated successfully!"
    // when it has none), the refusal's message, or the failure text of a report without verdict.
    void answered(const QString &userId, const QString &orderKey, zen::payment::PaymentOutbox::Outcome outcome,
                  const QString &text);
    // A report was accepted while no screen waited for it.
    void acceptedInBackground(const QString &transactionId);

private:
    using Entries = QMap<QString, KeptReport>; // by order key

    Entries &entries(const QString &userId) const;
    void store(const QString &userId);
    void start(const KeptReport &report);
    void onAnswer(const KeptReport &report, const Result<ComonResponse> &result);
    static QString slot(const QString &userId, const QString &orderKey);

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<classroom::UpdatePaymentResponse> m_updatePayment;
    std::shared_ptr<Clock> m_clock;
    mutable QHash<QString, Entries> m_entries; // by user id, read from the store at first use
    QSet<QString> m_sending;                   // slots whose report is out
    QHash<QString, QPointer<QObject>> m_attending;
    std::optional<qint64> m_lastByItselfMs;
};

} // namespace zen::payment
