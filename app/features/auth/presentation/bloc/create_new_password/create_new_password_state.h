/*
 * Holds the states the new-password screen can be in and turns those with data into maps for QML.
 * The bloc emits them as one variant, so just one is current at a time and its data goes when the
 * next replaces it. Equality is by value, member by member.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::auth::create_new_password {

struct InitialState {
    bool operator==(const InitialState &) const = default;
};
struct LoadingState {
    bool operator==(const LoadingState &) const = default;
};
struct LoadedState {
    QString message;
    bool operator==(const LoadedState &) const = default;
};
struct ErrorState {
    QString message;
    bool operator==(const ErrorState &) const = default;
};
// An empty optional means that no error is reported for that field. The re-typed field comes
// first, and the bloc fills the members by position, so reordering them would swap the messages
// without a compile error.
struct ValidationErrorState {
    std::optional<QString> confirmPasswordError;
    std::optional<QString> passwordError;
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
    // No error becomes an invalid QVariant, which QML sees as undefined, and so stays distinct
    // from an error with empty text.
    const auto value = [](const std::optional<QString> &e) { return e ? QVariant(*e) : QVariant(); };
    return {{QStringLiteral("confirmPasswordError"), value(s.confirmPasswordError)},
            {QStringLiteral("passwordError"), value(s.passwordError)}};
}

using CreateNewPasswordState =
    std::variant<InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess>;

} // namespace zen::auth::create_new_password
