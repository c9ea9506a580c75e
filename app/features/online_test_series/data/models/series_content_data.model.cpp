#include "series_content_data.model.h"

namespace zen::series {

SeriesContentData SeriesContentData::fromJson(const Json &json)
{
    const JsonReader r(json, "SeriesContentData");
    SeriesContentData s;
    s.id = r.text("id");
    s.title = r.text("title");
    s.catId = r.text("cat_id");
    s.enddate = r.text("enddate");
    s.description = r.text("description");
    s.expiryDate = r.text("expiry_date");
    s.image = r.text("image");
    s.isSubscribed = r.integer("is_subscribed");
    s.totaltest = r.text("totaltest");
    s.isDiscount = r.text("is_discount");
    s.actualPrice = r.text("actual_price");
    s.disPrice = r.text("dis_price");
    s.price = r.text("price");
    s.examtype = r.text("examtype");
    s.type = r.text("type");
    s.branch = r.text("branch");
    s.shareUrl = r.text("share_url");
    s.videoDuration = r.list<classroom::VideoDuration>("video_duration");
    s.discountCoupon = r.object<home::DiscountCoupon>("discount_coupon");
    return s;
}

Json SeriesContentData::toJson() const
{
    Json out = JsonWriter()
                   .text("id", id)
                   .text("title", title)
                   .text("cat_id", catId)
                   .text("enddate", enddate)
                   .text("description", description)
                   .text("expiry_date", expiryDate)
                   .text("image", image)
                   .integer("is_subscribed", isSubscribed)
                   .text("totaltest", totaltest)
                   .text("is_discount", isDiscount)
                   .text("actual_price", actualPrice)
                   .text("dis_price", disPrice)
                   .text("price", price)
                   .text("examtype", examtype)
                   .text("type", type)
                   .text("branch", branch)
                   .text("share_url", shareUrl)
                   .take();
    if (videoDuration) {
        Json list = Json::array();
        for (const auto &d : *videoDuration)
            list.push_back(d.toJson());
        out["video_duration"] = std::move(list);
    }
    return out;
}

} // namespace zen::series
