/*
 * Converts a dashboard course between JSON and its record, including the nested coupon.
 */
#include "course.model.h"

namespace zen::home {

Course Course::fromJson(const Json &json)
{
    const JsonReader r(json, "Course");
    // Members are assigned by name because nearly all are optional strings, where a positional
    // mix-up would go unnoticed by the compiler.
    Course c;
    c.id = r.text("id");
    c.thumbnail = r.text("thumbnail");
    c.catId = r.text("cat_id");
    c.type = r.text("type");
    c.title = r.text("title");
    c.description = r.text("description");
    c.tags = r.textList("tags");
    c.price = r.text("price");
    c.studyType = r.text("study_type");
    // The coupon is read by its own fromJson, so a new coupon field needs no change here.
    c.discountCoupon = r.object<DiscountCoupon>("discount_coupon");
    return c;
}

Json Course::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("thumbnail", thumbnail)
        .text("cat_id", catId)
        .text("type", type)
        .text("title", title)
        .text("description", description)
        .textList("tags", tags)
        .text("price", price)
        .text("study_type", studyType)
        .object("discount_coupon", discountCoupon)
        .take();
}

} // namespace zen::home
