/*
 * Carries the login form's requests; these types sit directly in zen::auth, while the other forms
 * nest theirs in a namespace of their own, which keeps equal names such as ValidateForm apart.
 */
#pragma once
#include <QString>
#include <variant>

namespace zen::auth {

struct ValidateUserName {
    bool operator==(const ValidateUserName &) const = default;
};
struct ValidatePassword {
    bool operator==(const ValidatePassword &) const = default;
};
struct ValidateForm {
    bool operator==(const ValidateForm &) const = default;
};
struct LoginCredential {
    QString email;
    QString password;
    bool operator==(const LoginCredential &) const = default;
};

using LoginEvent = std::variant<ValidateUserName, ValidatePassword, ValidateForm, LoginCredential>;

} // namespace zen::auth
