#pragma once
// The plain acknowledgement reply of the service: {"Success": bool?, "Message": text?}.
#include "core/json/json.h"

#include <optional>

namespace zen {

struct ComonResponse {
    std::optional<bool> success;
    std::optional<QString> message;

    static ComonResponse fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const ComonResponse &) const = default;
};

} // namespace zen
