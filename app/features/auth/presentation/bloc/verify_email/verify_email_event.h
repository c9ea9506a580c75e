#pragma once
#include <QString>
#include <variant>

namespace zen::auth::verify_email {

struct ValidateOtp {
    bool operator==(const ValidateOtp &) const = default;
};
// `code` is the text of the code field.
struct ValidateForm {
    QString email;
    QString code;
    bool operator==(const ValidateForm &) const = default;
};
struct VerifyOtp {
    QString email;
    QString code;
    bool operator==(const VerifyOtp &) const = default;
};

using VerifyEmailEvent = std::variant<ValidateOtp, ValidateForm, VerifyOtp>;

} // namespace zen::auth::verify_email
