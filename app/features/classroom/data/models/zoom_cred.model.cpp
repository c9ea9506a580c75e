/*
 * Reads and writes the meeting-credential reply, with the credentials as a nested "data" object
 * that may be absent.
 */
#include "zoom_cred.model.h"

namespace zen::classroom {

ZoomCredentials ZoomCredentials::fromJson(const Json &json)
{
    const JsonReader r(json, "ZoomCredentials");
    // Filled by position, so the order must follow the field declarations; all three share one
    // type, and a swapped pair would still compile.
    return {r.text("appKey"), r.text("appSecret"), r.text("jwt_key")};
}

Json ZoomCredentials::toJson() const
{
    return JsonWriter().text("appKey", appKey).text("appSecret", appSecret).text("jwt_key", jwtKey).take();
}

ZoomCredResponse ZoomCredResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ZoomCredResponse");
    ZoomCredResponse reply;
    reply.action = r.text("action");
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    reply.data = r.object<ZoomCredentials>("data");
    return reply;
}

Json ZoomCredResponse::toJson() const
{
    JsonWriter w;
    w.text("action", action).flag("Success", success).text("Message", message);
    if (data)
        w.object("data", data);
    return w.take();
}

} // namespace zen::classroom
