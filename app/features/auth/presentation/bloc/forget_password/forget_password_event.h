#pragma once
#include <QString>
#include <variant>

namespace zen::auth::forget_password {

struct ValidateEmail {
    bool operator==(const ValidateEmail &) const = default;
};
struct ValidateForm {
    bool operator==(const ValidateForm &) const = default;
};
// Asks the service to send a confirmation code to the e-mail address.
struct VerifyUser {
    QString email;
    bool operator==(const VerifyUser &) const = default;
};

using ForgetPasswordEvent = std::variant<ValidateEmail, ValidateForm, VerifyUser>;

} // namespace zen::auth::forget_password
