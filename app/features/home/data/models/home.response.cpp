/*
 * Turns the dashboard reply into nested records and back. HomeResponse reads the outer object and
 * passes "data" to HomeData, which hands its lists to Slider and Course and the contact object to
 * ConnectDetail; writing walks the same tree with the same keys. The notification count has its
 * own conversion, because it must fit an int.
 */
#include "home.response.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen::home {

namespace {

// A count of any JSON number, truncated toward zero and held within int.
std::optional<int> clampedCount(const JsonReader &r, const char *key)
{
    const Json *v = r.find(key);
    if (!v)
        return std::nullopt;
    constexpr qint64 lo = std::numeric_limits<int>::min();
    constexpr qint64 hi = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer is also true for unsigned values, and a huge
    // one read as qint64 could turn negative. Here 3000000000 gives 2147483647.
    if (v->is_number_unsigned())
        return static_cast<int>(std::min<quint64>(v->get<quint64>(), hi));
    if (v->is_number_integer())
        return static_cast<int>(std::clamp<qint64>(v->get<qint64>(), lo, hi));
    // The clamp precedes the cast, since converting a double outside int's range is undefined:
    // -2.7 gives -2, 1e12 gives 2147483647.
    if (v->is_number_float())
        return static_cast<int>(std::clamp<double>(std::trunc(v->get<double>()), lo, hi));
    r.typeError(key, "a number", *v);
}

} // namespace

ConnectDetail ConnectDetail::fromJson(const Json &json)
{
    const JsonReader r(json, "ConnectDetail");
    // Matched to the members by position; all share one type, so a changed order would still
    // compile and mix up the addresses.
    return {r.text("youtube"), r.text("whatsapp"), r.text("telegram"), r.text("instagram"), r.text("location")};
}

Json ConnectDetail::toJson() const
{
    return JsonWriter()
        .text("youtube", youtube)
        .text("whatsapp", whatsapp)
        .text("telegram", telegram)
        .text("instagram", instagram)
        .text("location", location)
        .take();
}

HomeData HomeData::fromJson(const Json &json)
{
    const JsonReader r(json, "HomeData");
    HomeData d;
    d.topSlider = r.list<Slider>("top_slider");
    d.rankAchievers = r.list<Course>("rank_achievers");
    d.trendingCourses = r.list<Course>("trending_courses");
    d.successMantra = r.list<Slider>("success_mantra");
    d.helpSection = r.list<Slider>("help_section");
    d.connectDetails = r.object<ConnectDetail>("connect_details");
    d.notificationCount = clampedCount(r, "notification_count");
    return d;
}

Json HomeData::toJson() const
{
    // An empty count stays empty when widened to qint64, so the writer gets none rather than 0.
    return JsonWriter()
        .list("top_slider", topSlider)
        .list("rank_achievers", rankAchievers)
        .list("trending_courses", trendingCourses)
        .list("success_mantra", successMantra)
        .list("help_section", helpSection)
        .object("connect_details", connectDetails)
        .integer("notification_count", notificationCount ? std::optional<qint64>(*notificationCount) : std::nullopt)
        .take();
}

HomeResponse HomeResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "HomeResponse");
    return {r.object<HomeData>("data"), r.flag("Success"), r.text("Message")};
}

Json HomeResponse::toJson() const
{
    return JsonWriter().object("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::home
