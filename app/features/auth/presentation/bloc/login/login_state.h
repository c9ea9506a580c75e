/*
 * Holds the states of the login form and the maps QML reads from them. The three overloads cover
 * the states with data to show; the others have no members. The signed-in user is left out of
 * LoadedState's map and is obtained from LoginBloc::user() instead.
 */
#pragma once
#include "features/auth/data/models/user_model.h"

#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::auth {

struct InitialState {
    bool operator==(const InitialState &) const = default;
};
struct LoadingState {
    bool operator==(const LoadingState &) const = default;
};
struct LoadedState {
    QString message;
    UserModel user;
    bool operator==(const LoadedState &) const = default;
};
struct ErrorState {
    QString message;
    bool operator==(const ErrorState &) const = default;
};
// Empty optionals mean no error. LoginBloc fills the members by position, e-mail first, so the
// order must be kept.
struct ValidationErrorState {
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
    bool operator==(const ValidationErrorState &) const = default;
};

// What QML reads of each state (the signed-in user stays in C++: LoginBloc::sendUserTo).
inline QVariantMap qmlFields(const LoadedState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ErrorState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
// Both keys are present in the map even when a field has no error; its value is then an invalid
// QVariant, undefined in QML.
inline QVariantMap qmlFields(const ValidationErrorState &s)
{
    return {{QStringLiteral("emailError"), s.emailError ? QVariant(*s.emailError) : QVariant()},
            {QStringLiteral("passwordError"), s.passwordError ? QVariant(*s.passwordError) : QVariant()}};
}
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

using LoginState =
    std::variant<InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess>;

} // namespace zen::auth
