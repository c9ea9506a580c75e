/*
 * Decides the error text of each account form field and how failures and declined sign-ins are
 * worded. The checks are pure functions that test for emptiness first and for form second,
 * returning at the first problem. The blocs use them twice: when a form is submitted, and again
 * through shownFieldError whenever a field's error is read.
 */
#include "field_checks.h"

#include "core/util/string_extension.h"

namespace zen::auth {

std::optional<QString> checkEmail(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter email");
    if (!StringExtension::isValidEmail(text))
        return QStringLiteral("Please enter valid email address");
    return std::nullopt;
}

std::optional<QString> checkPassword(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter password");
    // QString counts UTF-16 units: "abcde" has 5 and fails, "abcdef" has 6 and passes. There is no
    // upper limit.
    if (text.size() < 6)
        return QStringLiteral("Password must be minimum 6 characters long");
    return std::nullopt;
}

std::optional<QString> checkFullName(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter full name");
    return std::nullopt;
}

std::optional<QString> checkMobileNumber(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter mobile number");
    if (!StringExtension::isValidIndianMobileNo(text))
        return QStringLiteral("Please enter valid mobile number");
    return std::nullopt;
}

std::optional<QString> checkCity(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter city name");
    return std::nullopt;
}

std::optional<QString> checkRetypedPassword(const QString &retyped, const QString &password)
{
    // Emptiness must be tested first: two empty fields are equal and would otherwise pass the
    // comparison.
    if (retyped.isEmpty())
        return QStringLiteral("Please re-type password");
    if (retyped != password)
        return QStringLiteral("Password mismatched");
    return std::nullopt;
}

std::optional<QString> checkCourseChosen(bool chosen)
{
    if (!chosen)
        return QStringLiteral("Please select course");
    return std::nullopt;
}

std::optional<QString> checkPhoneCode(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter otp");
    if (text.size() < 6)
        return QStringLiteral("OTP must be minimum 6 digit long");
    return std::nullopt;
}

std::optional<QString> checkEmailCode(const QString &text)
{
    // The limit is the same as in checkPhoneCode; only the wording differs.
    if (text.isEmpty())
        return QStringLiteral("Please enter code");
    if (text.size() < 6)
        return QStringLiteral("Code must be minimum 6 digit long");
    return std::nullopt;
}

QString shownFieldError(bool typed, const std::optional<QString> &ownCheck, const std::optional<QString> &fromState)
{
    // With "abc" typed as a password, its own six-character message wins whatever the state says.
    // With "abcdef" typed the own check passes, and the state's error, if there is one, is shown.
    if (typed && ownCheck)
        return *ownCheck;
    return fromState.value_or(QString());
}

QString signInDeclinedText(const std::optional<QString> &message)
{
    const QString text = StringExtension::parseHtmlString(message);
    // Emptiness is tested after the mark-up is removed, so a message with nothing left also gets
    // the standard text.
    return text.isEmpty() ? QStringLiteral("Login failed, please try again.") : text;
}

QString serverOrCacheFailureText(const Failure &failure)
{
    // An Internet failure falls under the default here and reads "Unexpected error", whereas the
    // login and registration blocs show its own message.
    switch (failure.kind()) {
    case Failure::Kind::Server:
    case Failure::Kind::Cache:
        return failure.message();
    default:
        return QStringLiteral("Unexpected error");
    }
}

} // namespace zen::auth
