#pragma once
#include <variant>

namespace zen::notification {

// Load the signed-in student's notifications.
struct LoadNotifications {
    bool operator==(const LoadNotifications &) const = default;
};

using NotificationEvent = std::variant<LoadNotifications>;

} // namespace zen::notification
