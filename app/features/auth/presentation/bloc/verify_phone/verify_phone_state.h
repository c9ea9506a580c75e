/*
 * Describes where the phone confirmation stands, as a variant of small value types.
 * VerifyPhoneBloc emits them and, for those with data, qmlFields builds the map of named values
 * for QML.
 */
#pragma once
#include "features/auth/data/models/user_model.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::auth::verify_phone {

struct InitialState {
    bool operator==(const InitialState &) const = default;
};
struct LoadingState {
    bool operator==(const LoadingState &) const = default;
};
// The code was confirmed: the message "Login Successfully!" and the signed-in user (for the
// session owner; QML reads it through VerifyPhoneBloc::user).
struct LoadedState {
    QString message;
    UserModel user;
    // Compares the user as well, so UserModel must itself be comparable with ==.
    bool operator==(const LoadedState &) const = default;
};
struct ErrorState {
    QString message;
    bool operator==(const ErrorState &) const = default;
};
// ValidateOtp emits this state even when the code passes, so look at otpError, not at the state's
// type, to learn whether the check failed.
struct ValidationErrorState {
    std::optional<QString> otpError;
    bool operator==(const ValidationErrorState &) const = default;
};
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

inline QVariantMap qmlFields(const LoadedState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ErrorState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ValidationErrorState &s)
{
    // The key is present either way; without an error its value is an invalid QVariant, undefined
    // in QML.
    return {{QStringLiteral("otpError"), s.otpError ? QVariant(*s.otpError) : QVariant()}};
}

using VerifyPhoneState =
    std::variant<InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess>;

} // namespace zen::auth::verify_phone
