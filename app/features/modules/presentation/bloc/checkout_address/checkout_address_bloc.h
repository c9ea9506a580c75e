#pragma once
// The state holder of the delivery-address form: the cached user (read once, when the holder is
// made) prefills it, and "Next" checks seven of its fields. The field checks give a message or "";
// no text is trimmed (a blank counts as content).
#include "core/bloc/bloc.h"
#include "features/auth/data/models/user_model.h"
#include "features/modules/presentation/bloc/checkout_address/checkout_address_event.h"
#include "features/modules/presentation/bloc/checkout_address/checkout_address_state.h"

#include <QQmlEngine>
#include <QStringList>
#include <optional>

namespace zen::modules {

class CheckoutAddressBloc : public zen::BlocBase,
                            public zen::Bloc<CheckoutAddressBloc, checkout_address::CheckoutAddressEvent,
                                             checkout_address::CheckoutAddressState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The prefilled texts: "name", "phone", "email", "city", "address" ("" when absent).
    Q_PROPERTY(QVariantMap prefill READ prefill CONSTANT)

public:
    enum class Kind { CheckoutAddressInitial, ValidationError, ValidationSuccess };
    Q_ENUM(Kind)

    explicit CheckoutAddressBloc(std::optional<auth::UserModel> user, QObject *parent = nullptr);

    Q_INVOKABLE void reset() { add(checkout_address::ResetState{}); }
    Q_INVOKABLE void validateForm(const QString &name, const QString &mobile, const QString &email,
                                  const QString &pincode, const QString &state, const QString &city,
                                  const QString &address)
    {
        add(checkout_address::ValidateForm{name, mobile, email, pincode, state, city, address});
    }

    QVariantMap prefill() const;

    // The field checks.
    Q_INVOKABLE static QString validateName(const QString &text);
    Q_INVOKABLE static QString validatePhone(const QString &text);
    Q_INVOKABLE static QString validateEmail(const QString &text);
    Q_INVOKABLE static QString validatePincode(const QString &text);
    Q_INVOKABLE static QString validateState(const QString &text);
    Q_INVOKABLE static QString validateAddress(const QString &text);
    Q_INVOKABLE static QString validateLocality(const QString &text);
    Q_INVOKABLE static QString validateCity(const QString &text);

    // The pattern tests: the first match of the pattern in the text must be the whole text.
    static bool isValidIndianMobileNo(const QString &text);
    static bool isValidIndianPincode(const QString &text);
    static bool isValidEmail(const QString &text);

    // The one-line address of the order summary: the eight texts joined with ", " (empty ones too).
    Q_INVOKABLE static QString joinAddress(const QStringList &parts);

private:
    std::optional<auth::UserModel> m_user;
};

} // namespace zen::modules
