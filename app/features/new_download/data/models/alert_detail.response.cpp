/*
 * Converts the alerts of one category between JSON and structs: AlertDetailResponse handles the
 * envelope and AlertDetail an entry of its list, with the same keys in both directions.
 */
#include "alert_detail.response.h"

namespace zen::new_download {

AlertDetail AlertDetail::fromJson(const Json &json)
{
    const JsonReader r(json, "AlertDetail");
    // The values are assigned by position, so the reads must keep the order of the struct's
    // members; all six are optional texts, so a swapped pair would still compile.
    return {r.text("id"),           r.text("name"),  r.text("description"),
            r.text("created_date"), r.text("image"), r.text("extension")};
}

Json AlertDetail::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("name", name)
        .text("description", description)
        .text("created_date", createdDate)
        .text("image", image)
        .text("extension", extension)
        .take();
}

AlertDetailResponse AlertDetailResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "AlertDetailResponse");
    return {r.list<AlertDetail>("data"), r.flag("Success"), r.text("Message")};
}

Json AlertDetailResponse::toJson() const
{
    JsonWriter w;
    if (data)
        w.list("data", data);
    return w.flag("Success", success).text("Message", message).take();
}

} // namespace zen::new_download
