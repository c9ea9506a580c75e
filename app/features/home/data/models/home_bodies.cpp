/*
 * Builds the JSON object of each home request from its text members, adding the keys in the order
 * the form needs.
 */
#include "home_bodies.h"

namespace zen::home {

Json HomeBody::toJson() const
{
    return JsonWriter().text("user_id", userId).text("platform", platform).text("device_id", deviceId).take();
}

Json MainCategoriesBody::toJson() const
{
    return JsonWriter().text("type", type).take();
}

Json SeriesDetailBody::toJson() const
{
    return JsonWriter().text("study_type", studyType).text("id", id).text("user_id", userId).take();
}

} // namespace zen::home
