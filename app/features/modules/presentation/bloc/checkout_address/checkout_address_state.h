/*
 * Defines the three outcomes the form can be in as plain comparable values held in one variant;
 * the error is the one that carries data.
 */
#pragma once
// The states of the delivery-address form.
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::modules::checkout_address {

struct CheckoutAddressInitial {
    bool operator==(const CheckoutAddressInitial &) const = default;
};
struct ValidationError {
    QString message;
    bool operator==(const ValidationError &) const = default;
};
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

using CheckoutAddressState = std::variant<CheckoutAddressInitial, ValidationError, ValidationSuccess>;

// Hands the error's text to QML under "message", the text being the first failed check's.
inline QVariantMap qmlFields(const ValidationError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::modules::checkout_address
