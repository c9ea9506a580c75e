#pragma once
// The events of the delivery-address form.
#include <QString>
#include <variant>

namespace zen::modules::checkout_address {

// Back to the start, so that the next valid "Next" leads on again.
struct ResetState {
    bool operator==(const ResetState &) const = default;
};

// The seven checked texts as they stand.
struct ValidateForm {
    QString name;
    QString mobile;
    QString email;
    QString pincode;
    QString state;
    QString city;
    QString address;
    bool operator==(const ValidateForm &) const = default;
};

using CheckoutAddressEvent = std::variant<ResetState, ValidateForm>;

} // namespace zen::modules::checkout_address
