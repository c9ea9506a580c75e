/*
 * Converts the category reply between JSON and its structs; the response decodes its "data"
 * entries as AlertCategory, and reader and writer use the same keys.
 */
#include "alert_category.response.h"

namespace zen::new_download {

AlertCategory AlertCategory::fromJson(const Json &json)
{
    const JsonReader r(json, "AlertCategory");
    return {r.text("id"), r.text("title")};
}

Json AlertCategory::toJson() const
{
    return JsonWriter().text("id", id).text("title", title).take();
}

AlertCategoryResponse AlertCategoryResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "AlertCategoryResponse");
    return {r.list<AlertCategory>("data"), r.flag("Success"), r.text("Message")};
}

Json AlertCategoryResponse::toJson() const
{
    JsonWriter w;
    // An absent list leaves the key out, while an empty list still reaches the writer.
    if (data)
        w.list("data", data);
    return w.flag("Success", success).text("Message", message).take();
}

} // namespace zen::new_download
