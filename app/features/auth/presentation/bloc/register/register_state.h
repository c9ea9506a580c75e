/*
 * Gives the registration form's progress as plain values, one struct per state, joined in a single
 * variant that holds exactly one of them at a time. States with data have a qmlFields overload
 * that turns their members into a map keyed by member name; the others carry nothing beyond their
 * type. Each struct compares by value, so two states of the same type and content are equal.
 */
#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen::auth::registration {

struct InitialState {
    bool operator==(const InitialState &) const = default;
};
// The course list or the registration is pending.
struct LoadingState {
    bool operator==(const LoadingState &) const = default;
};
// The course list has arrived (the holder's course list has it).
struct CourseLoaded {
    bool operator==(const CourseLoaded &) const = default;
};
struct LoadedState {
    QString userId;
    QString message;
    bool operator==(const LoadedState &) const = default;
};
struct ErrorState {
    QString message;
    bool operator==(const ErrorState &) const = default;
};
// One error per field (none: the field passed), in the form's check order.
struct ValidationErrorState {
    std::optional<QString> nameError;
    std::optional<QString> emailError;
    std::optional<QString> phoneError;
    std::optional<QString> cityError;
    // Stands before passwordError. Both have the same type, so a positional initializer that swaps
    // the two still compiles and puts each message under the wrong field.
    std::optional<QString> confirmPasswordError;
    std::optional<QString> passwordError;
    // RegisterBloc has no field error property for the course, unlike the six fields above, so
    // this text reaches QML through qmlFields.
    std::optional<QString> courseError;
    bool operator==(const ValidationErrorState &) const = default;
};
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

inline QVariantMap qmlFields(const LoadedState &s)
{
    return {{QStringLiteral("userId"), s.userId}, {QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ErrorState &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const ValidationErrorState &s)
{
    // A passed field keeps its key but gets an invalid QVariant, which QML reads as undefined; an
    // error that is present stays a string, even if it is empty.
    const auto value = [](const std::optional<QString> &e) { return e ? QVariant(*e) : QVariant(); };
    return {{QStringLiteral("nameError"), value(s.nameError)},
            {QStringLiteral("emailError"), value(s.emailError)},
            {QStringLiteral("phoneError"), value(s.phoneError)},
            {QStringLiteral("cityError"), value(s.cityError)},
            {QStringLiteral("confirmPasswordError"), value(s.confirmPasswordError)},
            {QStringLiteral("passwordError"), value(s.passwordError)},
            {QStringLiteral("courseError"), value(s.courseError)}};
}

using RegisterState = std::variant<InitialState, LoadingState, CourseLoaded, LoadedState, ErrorState,
                                   ValidationErrorState, ValidationSuccess>;

} // namespace zen::auth::registration
