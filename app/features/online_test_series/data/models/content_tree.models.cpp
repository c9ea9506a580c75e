#include "content_tree.models.h"

#include "features/online_test_series/data/models/series_json.h"

#include <cmath>

namespace zen::series {

namespace {

// A count goes back out as a JSON integer when it is one, so a round trip keeps 12 as 12.
Json countJson(const std::optional<double> &count)
{
    if (!count)
        return nullptr;
    const double c = *count;
    if (std::isfinite(c) && c == std::trunc(c) && std::abs(c) < 9e15)
        return static_cast<qint64>(c);
    return c;
}

} // namespace

QString countText(const std::optional<double> &count)
{
    if (!count)
        return QStringLiteral("1");
    const double c = *count;
    if (std::isfinite(c) && c == std::trunc(c) && std::abs(c) < 9e15)
        return QString::number(static_cast<qint64>(c));
    return QString::number(c, 'g', 15);
}

namespace content_topic {
ExamGroups ExamGroups::fromJson(const Json &json)
{
    const JsonReader r(json, "ExamGroups");
    return {r.text("id"), r.text("groupname"), r.real("count")};
}
Json ExamGroups::toJson() const
{
    return JsonWriter().text("id", id).text("groupname", groupname).value("count", countJson(count)).take();
}
} // namespace content_topic

namespace content_sub_topic {
ExamGroups ExamGroups::fromJson(const Json &json)
{
    const JsonReader r(json, "ExamGroups");
    return {r.text("id"), r.text("unitname"), r.real("count")};
}
Json ExamGroups::toJson() const
{
    return JsonWriter().text("id", id).text("unitname", unitname).value("count", countJson(count)).take();
}
} // namespace content_sub_topic

ExamTopics ExamTopics::fromJson(const Json &json)
{
    const JsonReader r(json, "ExamTopics");
    return {r.text("id"), r.text("topicname"), r.real("count")};
}

Json ExamTopics::toJson() const
{
    return JsonWriter().text("id", id).text("topicname", topicname).value("count", countJson(count)).take();
}

Json ContentTopicRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).take();
}

Json ContentSubTopicRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).text("group_id", groupId).take();
}

Json ContentTestRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).text("group_id", groupId).text("unit_id", unitId).take();
}

ContentTopicResponseModel ContentTopicResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "ContentTopicResponseModel");
    ContentTopicResponseModel m;
    m.examGroups = listWithNullAsEmpty<content_topic::ExamGroups>(r, "exam_groups");
    m.success = r.flag("Success");
    m.message = r.text("Message");
    return m;
}

Json ContentTopicResponseModel::toJson() const
{
    return JsonWriter()
        .value("exam_groups", listOrNull(examGroups))
        .flag("Success", success)
        .text("Message", message)
        .take();
}

ContentSubTopicResponseModel ContentSubTopicResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "ContentSubTopicResponseModel");
    ContentSubTopicResponseModel m;
    m.examGroups = listWithNullAsEmpty<content_sub_topic::ExamGroups>(r, "exam_groups");
    m.success = r.flag("Success");
    m.message = r.text("Message");
    return m;
}

Json ContentSubTopicResponseModel::toJson() const
{
    return JsonWriter()
        .value("exam_groups", listOrNull(examGroups))
        .flag("Success", success)
        .text("Message", message)
        .take();
}

ContentTestResponseModel ContentTestResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "ContentTestResponseModel");
    ContentTestResponseModel m;
    m.examTopics = listWithNullAsEmpty<ExamTopics>(r, "exam_topics");
    m.success = r.flag("Success");
    m.message = r.text("Message");
    return m;
}

Json ContentTestResponseModel::toJson() const
{
    return JsonWriter()
        .value("exam_topics", listOrNull(examTopics))
        .flag("Success", success)
        .text("Message", message)
        .take();
}

} // namespace zen::series
