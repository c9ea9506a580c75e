/*
 * Builds the JSON object whose key becomes the form field.
 */
#include "notifaction_request_model.h"

namespace zen::notification {

Json NotifictionRequestModel::toJson() const
{
    return JsonWriter().text("user_id", userId).take();
}

} // namespace zen::notification
