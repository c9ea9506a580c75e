/*
 * Carries one press of the change-of-password form to its bloc, the typed texts together with the
 * user's id.
 */
#pragma once
#include <QString>
#include <variant>

namespace zen::others::changepassword {

struct ChangePasswordRequested {
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;
    // Fixed when the event is made, so handling it reads no preferences.
    QString userId;
    bool operator==(const ChangePasswordRequested &) const = default;
};

using ChangepasswordEvent = std::variant<ChangePasswordRequested>;

} // namespace zen::others::changepassword
