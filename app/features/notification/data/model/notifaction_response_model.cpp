/*
 * Converts the notifications reply between JSON and records. The response reader calls for a list
 * of NotifictionData, and both fromJson methods first swap a null for an empty object, so null
 * input yields absent fields.
 */
#include "notifaction_response_model.h"

namespace zen::notification {

namespace {

const Json &orEmptyObject(const Json &json)
{
    // Static because the function returns a reference to it, which must outlive the call.
    static const Json empty = Json::object();
    return json.is_null() ? empty : json;
}

} // namespace

NotifictionData NotifictionData::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "NotifictionData");
    // The values fill the members by position. All nine have the same type, so a swapped pair
    // would still compile and put texts in the wrong fields; keep this order equal to the
    // declaration.
    return {r.text("user_id"), r.text("id"),          r.text("device_token"), r.text("title"),    r.text("description"),
            r.text("image"),   r.text("read_status"), r.text("send"),         r.text("timestamp")};
}

Json NotifictionData::toJson() const
{
    return JsonWriter()
        .text("user_id", userId)
        .text("id", id)
        .text("device_token", deviceToken)
        .text("title", title)
        .text("description", description)
        .text("image", image)
        .text("read_status", readStatus)
        .text("send", send)
        .text("timestamp", timestamp)
        .take();
}

NotifictionResponseModel NotifictionResponseModel::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "NotifictionResponseModel");
    return {r.listWithNullAsEmpty<NotifictionData>("data"), r.flag("Success"), r.text("Message")};
}

Json NotifictionResponseModel::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::notification
