/*
 * Holds one struct for each stage of a payment, joined in a variant so that exactly one is
 * current. The initial state comes first, so a default-made variant starts there. Equality
 * compares the payload, so two errors with different texts are different states.
 */
#pragma once
// The states of the checkout.
#include "features/classroom/data/models/purchase.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::modules::checkout {

struct CheckoutInitial {
    bool operator==(const CheckoutInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
// The gateway runs while this state stays.
struct PaymentTokenGenerated {
    classroom::GeneratePaymentTokenResponse response;
    bool operator==(const PaymentTokenGenerated &) const = default;
};
struct PaymentUpdated {
    QString message;
    bool operator==(const PaymentUpdated &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using CheckoutState = std::variant<CheckoutInitial, Loading, PaymentTokenGenerated, PaymentUpdated, Error>;

// Gives QML the text under the key "message"; the Error overload uses the same key, so a view can
// read both alike.
inline QVariantMap qmlFields(const PaymentUpdated &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::modules::checkout
