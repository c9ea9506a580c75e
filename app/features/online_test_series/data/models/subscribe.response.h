#pragma once
// The acknowledgement of "subscribe", also read for "reportquestion" and "submitfeedback".
#include "core/json/json.h"

#include <optional>

namespace zen::series {

struct SubscribeResponse {
    std::optional<bool> success;
    std::optional<QString> message;

    static SubscribeResponse fromJson(const Json &json);
    // "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SubscribeResponse &) const = default;
};

} // namespace zen::series
