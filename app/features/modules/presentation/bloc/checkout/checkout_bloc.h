#pragma once
// The state holder of the study-module checkout: "Pay now" runs the payment hand-off (token request,
// gateway, report) for the signed-in student (read once, when the holder is made). While a payment
// runs, `paying` is true and a press is ignored.
#include "core/bloc/bloc.h"
#include "features/auth/data/models/user_model.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/modules/presentation/bloc/checkout/checkout_event.h"
#include "features/modules/presentation/bloc/checkout/checkout_state.h"
#include "features/shared/payment/payment_handoff.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::modules {

class CheckoutBloc : public zen::BlocBase,
                     public zen::Bloc<CheckoutBloc, checkout::CheckoutEvent, checkout::CheckoutState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(bool paying READ isPaying NOTIFY payingChanged)

public:
    enum class Kind { CheckoutInitial, Loading, PaymentTokenGenerated, PaymentUpdated, Error };
    Q_ENUM(Kind)

    // In the order the service locator looks them up; `user` is the cached user when it is made.
    CheckoutBloc(std::shared_ptr<PreferencesStore> prefs,
                 std::shared_ptr<classroom::GeneratePaymentTokenData> generateToken,
                 std::shared_ptr<payment::PaymentOutbox> outbox, std::shared_ptr<payment::PaymentGateway> gateway,
                 std::optional<auth::UserModel> user, QObject *parent = nullptr);

    Q_INVOKABLE void generatePaymentToken(const QString &orderId, const QString &amount, const QString &city,
                                          const QString &state, const QString &address,
                                          const QString &productId = QString())
    {
        add(checkout::GeneratePaymentToken{orderId, amount, city, state, address, productId});
    }

    bool isPaying() const { return m_handOff->isRunning(); }

    // The token request of one press.
    classroom::GeneratePaymentTokenBody tokenBody(const checkout::GeneratePaymentToken &event) const;
    // The report of a transaction.
    classroom::BuyCourseBody reportBody(const QString &transactionId, const QString &orderId) const;

Q_SIGNALS:
    void payingChanged();

protected:
    void onClose() override;

private:
    std::shared_ptr<PreferencesStore> m_prefs;
    std::optional<auth::UserModel> m_user;
    payment::PaymentHandOff *m_handOff;
};

} // namespace zen::modules
