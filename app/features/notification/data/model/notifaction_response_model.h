#pragma once
// The reply of "userNotification": the messages addressed to one student, in display order. Every
// field is an optional text read strictly: a JSON string or null, anything else (a numeric "id" or
// "read_status" too) aborts the read with a type error.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::notification {

// One notification. A null object reads as a notification with every field absent.
struct NotifictionData {
    std::optional<QString> userId; // "user_id", the addressee
    std::optional<QString> id;
    std::optional<QString> deviceToken; // "device_token", not used by the client
    std::optional<QString> title;
    std::optional<QString> description; // service HTML
    std::optional<QString> image;       // address of an optional picture; "" for none
    std::optional<QString> readStatus;  // "read_status", kept but never acted on
    std::optional<QString> send;
    std::optional<QString> timestamp; // shown as sent

    static NotifictionData fromJson(const Json &json);
    // The nine keys in the order above, nulls kept.
    Json toJson() const;
    bool operator==(const NotifictionData &) const = default;
};

struct NotifictionResponseModel {
    // Absent when the reply has no "data" or a null one; a null element is an empty notification.
    std::optional<QList<NotifictionData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    // A null `json` reads as an empty reply.
    static NotifictionResponseModel fromJson(const Json &json);
    // "data", "Success", "Message", nulls kept.
    Json toJson() const;
    bool operator==(const NotifictionResponseModel &) const = default;
};

} // namespace zen::notification
