/*
 * Converts a course's discount coupon between JSON and its record.
 */
#include "discount_coupon.model.h"

namespace zen::home {

DiscountCoupon DiscountCoupon::fromJson(const Json &json)
{
    const JsonReader r(json, "DiscountCoupon");
    DiscountCoupon c;
    c.id = r.text("id");
    c.name = r.text("name");
    c.discountCat = r.text("discount_cat");
    c.description = r.text("description");
    // The percentage and both amount limits stay optional strings: "10" is kept as "10", with no
    // number parsed or range checked, so code that calculates must convert them first.
    c.percent = r.text("percent");
    c.minAmount = r.text("min_amount");
    c.maxAmount = r.text("max_amount");
    return c;
}

Json DiscountCoupon::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("name", name)
        .text("discount_cat", discountCat)
        .text("description", description)
        .text("percent", percent)
        .text("min_amount", minAmount)
        .text("max_amount", maxAmount)
        .take();
}

} // namespace zen::home
