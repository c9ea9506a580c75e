#pragma once
#include "features/auth/data/models/user_model.h"

#include <QString>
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
struct ValidationErrorState {
    std::optional<QString> emailError;
    std::optional<QString> passwordError;
    bool operator==(const ValidationErrorState &) const = default;
};
struct ValidationSuccess {
    bool operator==(const ValidationSuccess &) const = default;
};

using LoginState =
    std::variant<InitialState, LoadingState, LoadedState, ErrorState, ValidationErrorState, ValidationSuccess>;

// "InitialState", "LoadingState", ... as QML reads it.
QString loginStateName(const LoginState &state);

} // namespace zen::auth
