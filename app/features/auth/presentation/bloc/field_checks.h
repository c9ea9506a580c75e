#pragma once
// Field checks shared by the login, registration, phone-code and password-recovery forms. Each gives
// the error text to show, or none when the field passes. No text is trimmed before its check.
#include "core/error/failures.h"

#include <QString>
#include <optional>

namespace zen::auth {

std::optional<QString> checkEmail(const QString &text);
std::optional<QString> checkPassword(const QString &text);
std::optional<QString> checkFullName(const QString &text);
std::optional<QString> checkMobileNumber(const QString &text);
std::optional<QString> checkCity(const QString &text);
// The re-typed password against the password field's current text (exact comparison).
std::optional<QString> checkRetypedPassword(const QString &retyped, const QString &password);
std::optional<QString> checkCourseChosen(bool chosen);
// The six-character code of the phone-code screen ("otp") and of the e-mail code screen ("code").
std::optional<QString> checkPhoneCode(const QString &text);
std::optional<QString> checkEmailCode(const QString &text);

// What an account form's field shows under itself: once the user has typed in it, its own check of
// its text; while that passes (or before anything was typed), the field's error of the current
// ValidationErrorState, if any. The empty text means no error.
QString shownFieldError(bool typed, const std::optional<QString> &ownCheck, const std::optional<QString> &fromState);

// What the login and phone-code screens show for an answer that signs nobody in: the service's
// "Message" with its mark-up removed, or "Login failed, please try again." when it gives none.
QString signInDeclinedText(const std::optional<QString> &message);

// The text rule of the phone-code and password-recovery holders for a failure: a server's or the
// cache's failure shows its message, any other kind "Unexpected error".
QString serverOrCacheFailureText(const Failure &failure);

} // namespace zen::auth
