#include "class_series_list.response.h"

namespace zen::classroom {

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

} // namespace zen::classroom
