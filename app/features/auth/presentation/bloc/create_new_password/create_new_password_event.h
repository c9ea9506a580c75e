/*
 * Carries the form's requests to its bloc: the field checks hold no data because the handlers read
 * the subjects, while ValidateForm brings the address that is copied into CreateNewPassword once
 * both checks pass.
 */
#pragma once
#include <QString>
#include <variant>

namespace zen::auth::create_new_password {

struct ValidatePassword {
    bool operator==(const ValidatePassword &) const = default;
};
struct ValidateConfirmPassword {
    bool operator==(const ValidateConfirmPassword &) const = default;
};
struct ValidateForm {
    QString email;
    bool operator==(const ValidateForm &) const = default;
};
struct CreateNewPassword {
    QString email;
    QString confirmPassword;
    QString password;
    bool operator==(const CreateNewPassword &) const = default;
};

using CreateNewPasswordEvent = std::variant<ValidatePassword, ValidateConfirmPassword, ValidateForm, CreateNewPassword>;

} // namespace zen::auth::create_new_password
