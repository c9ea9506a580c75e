/*
 * Maps one slide between JSON and its record; reading fills five members of one type by position,
 * so the reads must keep the declared order.
 */
#include "slider.model.h"

namespace zen::home {

Slider Slider::fromJson(const Json &json)
{
    const JsonReader r(json, "Slider");
    return {r.text("id"), r.text("url"), r.text("title"), r.text("description"), r.text("link")};
}

Json Slider::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("url", url)
        .text("title", title)
        .text("description", description)
        .text("link", link)
        .take();
}

} // namespace zen::home
