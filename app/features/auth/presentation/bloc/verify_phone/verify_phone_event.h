#pragma once
#include <QString>
#include <variant>

namespace zen::auth::verify_phone {

// Checks the code alone.
struct ValidateOtp {
    bool operator==(const ValidateOtp &) const = default;
};
// Checks the code and, when it passes, confirms it for the user.
struct ValidateForm {
    QString userId;
    QString code;
    bool operator==(const ValidateForm &) const = default;
};
struct VerifyOtp {
    QString typedCode;
    QString userId;
    QString code;
    bool operator==(const VerifyOtp &) const = default;
};

using VerifyPhoneEvent = std::variant<ValidateOtp, ValidateForm, VerifyOtp>;

} // namespace zen::auth::verify_phone
