/*
 * Converts the class-series reply between JSON and value records, in both directions. Reading goes
 * from the outside in: the reply reads its list of series, and each series reads its durations and
 * its coupon through their own readers. Writing takes the same path back with the same keys, so a
 * key changed on one side must be changed on the other or a record no longer survives the round
 * trip.
 */
#include "class_series_list.response.h"

namespace zen::classroom {

// The amounts stay text as sent, so a caller that calculates with price or discount has to convert
// them and deal with an absent value first.
VideoDuration VideoDuration::fromJson(const Json &json)
{
    const JsonReader r(json, "VideoDuration");
    VideoDuration d;
    d.duration = r.text("duration");
    d.durationType = r.text("duration_type");
    d.price = r.text("price");
    d.discount = r.text("discount");
    return d;
}

Json VideoDuration::toJson() const
{
    return JsonWriter()
        .text("duration", duration)
        .text("duration_type", durationType)
        .text("price", price)
        .text("discount", discount)
        .take();
}

ClassSeries ClassSeries::fromJson(const Json &json)
{
    const JsonReader r(json, "ClassSeries");
    ClassSeries s;
    s.id = r.text("id");
    s.catId = r.text("cat_id");
    s.title = r.text("title");
    s.enddate = r.text("enddate");
    s.expiryDate = r.text("expiry_date");
    s.type = r.text("type");
    s.image = r.text("image");
    s.description = r.text("description");
    s.totalVideos = r.text("total_videos");
    s.language = r.text("language");
    s.price = r.text("price");
    s.disPrice = r.text("dis_price");
    // The subscription mark is a number while the live-session mark below is text, so one is
    // compared with 1 and the other with "true".
    s.isSubscribed = r.integer("is_subscribed");
    s.zoompoll = r.text("zoompoll");
    s.isZoom = r.text("isZoom");
    // Absent durations and an empty list are different states of this optional; test the optional
    // before going through the list.
    s.videoDuration = r.list<VideoDuration>("video_duration");
    s.discountCoupon = r.object<home::DiscountCoupon>("discount_coupon");
    return s;
}

Json ClassSeries::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("cat_id", catId)
        .text("title", title)
        .text("enddate", enddate)
        .text("expiry_date", expiryDate)
        .text("type", type)
        .text("image", image)
        .text("description", description)
        .text("total_videos", totalVideos)
        .text("language", language)
        .text("price", price)
        .text("dis_price", disPrice)
        .integer("is_subscribed", isSubscribed)
        .text("zoompoll", zoompoll)
        .text("isZoom", isZoom)
        .list("video_duration", videoDuration)
        .object("discount_coupon", discountCoupon)
        .take();
}

// Takes no arguments and works on a full value copy, so the series it is called on stays as it
// was. For example, a series with is_subscribed 0 and a coupon gives a copy with is_subscribed 1
// and no coupon, its price unchanged.
ClassSeries ClassSeries::copyWith() const
{
    ClassSeries copy = *this;
    // Set unconditionally, so a series that came without the field also ends up as subscribed.
    copy.isSubscribed = 1;
    copy.discountCoupon.reset();
    return copy;
}

// The keys mix cases, "data" beside "Success" and "Message", and JSON keys are case-sensitive, so
// they must stay spelt as they are.
ClassSeriesListResponse ClassSeriesListResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ClassSeriesListResponse");
    ClassSeriesListResponse reply;
    reply.data = r.list<ClassSeries>("data");
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    return reply;
}

Json ClassSeriesListResponse::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::classroom
