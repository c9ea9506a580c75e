/*
 * Reads and writes the acknowledgement under the same two keys, so a renamed key must change in
 * both directions.
 */
#include "comon_response.model.h"

namespace zen {

ComonResponse ComonResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ComonResponse");
    return {r.flag("Success"), r.text("Message")};
}

Json ComonResponse::toJson() const
{
    return JsonWriter().flag("Success", success).text("Message", message).take();
}

} // namespace zen
