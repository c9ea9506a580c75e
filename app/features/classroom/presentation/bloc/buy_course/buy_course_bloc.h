#pragma once
// The state holder of the course purchase: applies a discount code, then "Pay Now" runs the payment
// hand-off (token request, gateway, report) for the signed-in student (read once, when the holder is
// made). Amounts are held in whole paise (core/util/money.util.h): the final price on screen and the
// price of the token request are one text. While a discount request or a payment runs, the buttons
// that would start another are disabled (`applying`, `paying`) and a press is ignored.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/data/models/user_model.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_event.h"
#include "features/classroom/presentation/bloc/buy_course/buy_course_state.h"
#include "features/shared/payment/payment_handoff.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::classroom {

class BuyCourseBloc : public zen::BlocBase,
                      public zen::Bloc<BuyCourseBloc, buy_course::BuyCourseEvent, buy_course::BuyCourseState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The discount subject: whether a discount is applied, and its "price" as written ("0.0": none).
    Q_PROPERTY(bool discountApplied READ discountApplied NOTIFY discountChanged)
    Q_PROPERTY(QString discountText READ discountText NOTIFY discountChanged)
    Q_PROPERTY(bool applying READ isApplying NOTIFY applyingChanged)
    Q_PROPERTY(bool paying READ isPaying NOTIFY payingChanged)

public:
    enum class Kind { BuyCourseInitial, Loading, DiscountApplied, PaymentTokenGenerated, PaymentUpdated, Error };
    Q_ENUM(Kind)

    // In the order the service locator looks them up; `user` is the cached user when it is made.
    BuyCourseBloc(std::shared_ptr<PreferencesStore> prefs, std::shared_ptr<ApplyDiscountCode> applyDiscount,
                  std::shared_ptr<GeneratePaymentTokenData> generateToken,
                  std::shared_ptr<payment::PaymentOutbox> outbox, std::shared_ptr<payment::PaymentGateway> gateway,
                  std::optional<auth::UserModel> user, QObject *parent = nullptr);

    Q_INVOKABLE void applyDiscount(const QString &code, const QString &price)
    {
        add(buy_course::ApplyDiscount{code, price});
    }
    // "Remove": no discount, and no code for the report. Nothing is sent.
    Q_INVOKABLE void removeDiscount();
    Q_INVOKABLE void generatePaymentToken(const QString &orderId, const QString &price, const QString &duration,
                                          const QString &durationType, const QString &courseId = QString())
    {
        add(buy_course::GeneratePaymentToken{orderId, price, duration, durationType, courseId});
    }

    // The price less the discount (discountText), as shown and sent.
    Q_INVOKABLE static QString finalPrice(const QString &price, const QString &discount);
    // What the screen shows of the route's extra map: "duration", "duration_type" and "price" as texts,
    // and "hasPrice" (false when the duration has none). Empty texts when the map holds no duration.
    // Also "seriesId", the course's id when the map gives one under "series_id" ("" otherwise).
    Q_INVOKABLE static QVariantMap durationFields(const QVariantMap &extra);

    bool discountApplied() const;
    QString discountText() const;
    bool isApplying() const { return m_applying; }
    bool isPaying() const { return m_handOff->isRunning(); }
    QString discountCode() const { return m_discountCode; }

    ReplaySubject<std::optional<ApplyDiscountResponse>> discount;

    GeneratePaymentTokenBody tokenBody(const buy_course::GeneratePaymentToken &event) const;
    BuyCourseBody reportBody(const QString &transactionId, const QString &orderId) const;

Q_SIGNALS:
    void discountChanged();
    void applyingChanged();
    void payingChanged();

protected:
    void onClose() override;

private:
    void onApplyDiscount(const buy_course::ApplyDiscount &event);
    void setApplying(bool applying);

    std::shared_ptr<PreferencesStore> m_prefs;
    std::shared_ptr<ApplyDiscountCode> m_applyDiscount;
    std::optional<auth::UserModel> m_user;
    payment::PaymentHandOff *m_handOff;
    QString m_discountCode;
    bool m_applying = false;
};

} // namespace zen::classroom
