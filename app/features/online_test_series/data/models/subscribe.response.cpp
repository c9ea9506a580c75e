/*
 * Reads and writes a bare acknowledgement; both fields stay optional, so an absent "Success"
 * remains distinct from false.
 */
#include "subscribe.response.h"

namespace zen::series {

SubscribeResponse SubscribeResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "SubscribeResponse");
    SubscribeResponse s;
    s.success = r.flag("Success");
    s.message = r.text("Message");
    return s;
}

Json SubscribeResponse::toJson() const
{
    return JsonWriter().flag("Success", success).text("Message", message).take();
}

} // namespace zen::series
