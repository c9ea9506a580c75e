#pragma once
// The meeting-credential lookup ("get_zoom_credential"). The credentials come only from the service
// at run time and are held in memory only: no text form, and the log lines mask them.
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::classroom {

struct ZoomCredentials {
    std::optional<QString> appKey;
    std::optional<QString> appSecret;
    std::optional<QString> jwtKey;

    static ZoomCredentials fromJson(const Json &json);
    // "appKey", "appSecret", "jwt_key".
    Json toJson() const;
    bool operator==(const ZoomCredentials &) const = default;
};

struct ZoomCredResponse {
    std::optional<QString> action;
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<ZoomCredentials> data;

    static ZoomCredResponse fromJson(const Json &json);
    // "action", "Success", "Message", and "data" only when there are credentials.
    Json toJson() const;
    bool operator==(const ZoomCredResponse &) const = default;
};

} // namespace zen::classroom
