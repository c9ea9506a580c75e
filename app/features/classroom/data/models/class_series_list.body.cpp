/*
 * Turns the class-series list request into its form fields, chained in wire order.
 */
#include "class_series_list.body.h"

namespace zen::classroom {

Json ClassSeriesListBody::toJson() const
{
    return JsonWriter().text("catid", catid).text("type", type).text("user_id", userId).take();
}

} // namespace zen::classroom
