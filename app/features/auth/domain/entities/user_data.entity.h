#pragma once
// The signed-in user: nine optional texts, equal when all nine are equal.
#include <QString>
#include <optional>

namespace zen::auth {

struct UserData {
    std::optional<QString> id;
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> image;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> otpIsVerified;

    bool operator==(const UserData &) const = default;
};

} // namespace zen::auth
