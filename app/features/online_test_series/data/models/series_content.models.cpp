#include "series_content.models.h"

#include "features/online_test_series/data/models/series_json.h"

namespace zen::series {

Json SeriesContentBody::toJson() const
{
    return JsonWriter().text("catid", catid).text("type", type).text("user_id", userId).take();
}

SeriesContentResponse SeriesContentResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "SeriesContentResponse");
    SeriesContentResponse s;
    s.data = r.list<SeriesContentData>("data");
    s.success = r.flag("Success");
    s.message = r.text("Message");
    return s;
}

Json SeriesContentResponse::toJson() const
{
    JsonWriter w;
    if (data)
        w.value("data", listOrNull(data));
    return w.flag("Success", success).text("Message", message).take();
}

} // namespace zen::series
