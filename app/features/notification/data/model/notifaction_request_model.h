#pragma once
// The request of "userNotification": the signed-in student's id ("0" for nobody), sent as the single
// form field "user_id".
#include "core/json/json.h"

namespace zen::notification {

struct NotifictionRequestModel {
    QString userId;
    // {"user_id": userId}.
    Json toJson() const;
    bool operator==(const NotifictionRequestModel &) const = default;
};

} // namespace zen::notification
