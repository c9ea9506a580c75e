/*
 * Reads and writes the category reply: the envelope passes the elements of "data" to MainCategory,
 * and both directions use the same keys.
 */
#include "main_categories.response.h"

namespace zen::home {

MainCategory MainCategory::fromJson(const Json &json)
{
    const JsonReader r(json, "MainCategory");
    MainCategory c;
    c.id = r.text("id");
    c.title = r.text("title");
    c.image = r.text("image");
    c.colorcode = r.text("colorcode");
    c.displayOrder = r.text("display_order");
    c.description = r.text("description");
    // The one numeric field of a category; the display order above is text, so comparing it as it
    // stands would put "10" before "2".
    c.courses = r.integer("courses");
    return c;
}

Json MainCategory::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("title", title)
        .text("image", image)
        .text("colorcode", colorcode)
        .text("display_order", displayOrder)
        .text("description", description)
        .integer("courses", courses)
        .take();
}

MainCategoriesResponse MainCategoriesResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "MainCategoriesResponse");
    // Filled by position, so these reads must follow the order in which the members are declared.
    return {r.list<MainCategory>("data"), r.flag("Success"), r.text("Message")};
}

Json MainCategoriesResponse::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::home
