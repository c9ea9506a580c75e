/*
 * Holds the states of the address form and the maps QML reads from those that carry data. One
 * variant is current at a time, so the validation error disappears as soon as another state is
 * emitted. LoadedState also hands the address on, since the new-password step needs it again.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::auth::forget_password {

struct InitialState {
    bool operator==(const InitialState &) const = default;
};
struct LoadingState {
    bool operator==(const LoadingState &) const = default;
};
// The code was sent to `email`.
struct LoadedState {
    QString email;
    QString message;
    bool operator==(const LoadedState &) const = default;
};
struct ErrorState {
    QString message;
    bool operator==(const ErrorState &) const = default;
};
// The bloc emits this after a lone address check too, so an empty optional is possible and means
// that the address passed.
struct ValidationErrorState {
    std::optional<QString> emailError;
    bool operator==(const ValidationErrorState &) const = default;
};
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

inline QVariantMap qmlFields(const LoadedState &s)
{
    return {{QStringLiteral("email"), s.email}, {QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ErrorState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ValidationErrorState &s)
{
    // The absent error is sent as an invalid QVariant, undefined in QML, rather than as an empty
    // text.
    return {{QStringLiteral("emailError"), s.emailError ? QVariant(*s.emailError) : QVariant()}};
}

using ForgetPasswordState =
    std::variant<InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess>;

} // namespace zen::auth::forget_password
