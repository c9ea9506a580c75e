#pragma once
// The event of the checkout: "Pay now". The gateway's answer is reported by the payment hand-off,
// which keeps a failed report for the next press.
#include <QString>
#include <variant>

namespace zen::modules::checkout {

// The order id, the amount payable, the city, the state, the delivery address.
struct GeneratePaymentToken {
    QString orderId;
    QString amount;
    QString city;
    QString state;
    QString address;
    bool operator==(const GeneratePaymentToken &) const = default;
};

using CheckoutEvent = std::variant<GeneratePaymentToken>;

} // namespace zen::modules::checkout
