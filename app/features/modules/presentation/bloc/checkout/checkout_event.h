#pragma once
// The event of the checkout: "Pay now". The gateway's answer is reported by the payment hand-off,
// which keeps a failed report for the next press.
#include <QString>
#include <variant>

namespace zen::modules::checkout {

// The order id, the amount payable, the city, the state, the delivery address, and the module paid
// for (its id, "" when not known).
struct GeneratePaymentToken {
    QString orderId;
    QString amount;
    QString city;
    QString state;
    QString address;
    QString productId;
    bool operator==(const GeneratePaymentToken &) const = default;
};

using CheckoutEvent = std::variant<GeneratePaymentToken>;

} // namespace zen::modules::checkout
