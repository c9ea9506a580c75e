#pragma once
// The live-session lookup ("start_session_url"): the request and the session it finds. The session's
// meeting password and signature are secrets: its text forms mask them.
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::classroom {

struct StartSessionBody {
    QString seriesId;
    QString userId; // "0" when nobody is cached
    // "series_id", "user_id".
    Json toJson() const;
    bool operator==(const StartSessionBody &) const = default;
};

// One live session; the course detail shows "title" and opens "zoomfullurl".
struct SessionDetail {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> classType;
    std::optional<QString> classUrl;
    std::optional<QString> time;
    std::optional<QString> data;
    std::optional<QString> dateTime;
    std::optional<QString> session;
    std::optional<QString> status;
    std::optional<QString> zoomfullurl;
    std::optional<QString> seriesId;
    std::optional<QString> zoomName;
    std::optional<QString> zoomMeetingNo;
    std::optional<QString> zoomMeetingPass;
    std::optional<QString> signature;

    static SessionDetail fromJson(const Json &json);
    // The fifteen keys in declaration order.
    Json toJson() const;
    // The writer's map with the meeting password and the signature masked.
    QString toString() const;
    bool operator==(const SessionDetail &) const = default;
};

struct StartSessionResponse {
    std::optional<SessionDetail> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static StartSessionResponse fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    QString toString() const;
    bool operator==(const StartSessionResponse &) const = default;
};

} // namespace zen::classroom
