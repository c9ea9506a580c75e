/*
 * Reads and writes the levels of the content tree, with shared helpers for what the levels have in
 * common. A reply reader hands its list key to the list helper, which checks the shape and passes
 * each element to the item's own reader. That reader turns a null element into an empty object
 * before looking up any key, so list helper and item readers depend on each other. Counts of
 * groups, units and topics travel as exact JSON numbers, those of videos as text.
 */
#include "content_tree.model.h"

namespace zen::classroom {

namespace {

// Returns a reference, either to the argument or to the shared empty object, so the result is
// valid only as long as the argument is. Only null is replaced; a value of another wrong type
// passes through unchanged to the reader.
const Json &orEmptyObject(const Json &json)
{
    // Static because a reference to it is returned; a plain local would be destroyed on return.
    static const Json empty = Json::object();
    return json.is_null() ? empty : json;
}

// A list whose elements are objects or null (null reads as an item with every field absent).
template <typename T>
std::optional<QList<T>> itemList(const JsonReader &r, const char *key)
{
    // The pointer is null when there is no list to read, and the result is then an empty optional,
    // which callers can tell from a list without elements.
    const Json *v = r.find(key);
    if (!v)
        return std::nullopt;
    // The loop below relies on typeError not returning: it treats the value as an array without a
    // further check.
    if (!v->is_array())
        r.typeError(key, "a list", *v);
    QList<T> out;
    // The JSON size is unsigned and Qt's is signed, hence the cast.
    out.reserve(static_cast<qsizetype>(v->size()));
    for (const Json &item : *v) {
        // Null passes on purpose. For example, [null, {"id": "7"}] gives two items, the first with
        // every field absent, while [5] is a type error.
        if (!item.is_object() && !item.is_null())
            r.typeError(key, "a list of objects", item);
        // T's reader must accept null, as the item readers here do through orEmptyObject; a new
        // item type used with this helper needs the same.
        out.push_back(T::fromJson(item));
    }
    // An empty array arrives here too and gives a present but empty list.
    return out;
}

// Gives an absent count as JSON null, so the writers can pass the key in either case.
Json countJson(const std::optional<JsonNumber> &count)
{
    return count ? count->json() : Json(nullptr);
}

} // namespace

std::optional<JsonNumber> JsonNumber::read(const JsonReader &reader, const char *key)
{
    const Json *v = reader.find(key);
    if (!v)
        return std::nullopt;
    // Numeric text is not converted: a count sent as "4" in quotes is a type error, while 4 and
    // 4.0 both pass.
    if (!v->is_number())
        reader.typeError(key, "a number", *v);
    // Copies the JSON value instead of converting it, which keeps integer and real apart: 4.0
    // still prints as "4.0". The copy also makes the number independent of the reply it came from.
    return JsonNumber(*v);
}

Json FreeCourceRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).take();
}

Json TopicsRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).text("groupid", groupid).take();
}

Json TopicbyunitRequestModel::toJson() const
{
    return JsonWriter().text("series_id", seriesId).text("groupid", groupid).text("unitid", unitid).take();
}

// The series id goes last and under "id" here, whereas the other three requests send it as
// "series_id".
Json TopicsVidioRequestModel::toJson() const
{
    return JsonWriter().text("groupid", groupid).text("unitid", unitid).text("topicid", topicid).text("id", id).take();
}

VideoGroups VideoGroups::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "VideoGroups");
    // The braces fill the members by position, so their order must follow the declaration. The
    // first three have the same type, and swapping two of them would still compile.
    return {r.text("id"), r.text("groupname"), r.text("series_id"), JsonNumber::read(r, "count")};
}

Json VideoGroups::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("groupname", groupname)
        .text("series_id", seriesId)
        .value("count", countJson(count))
        .take();
}

VideoUnits VideoUnits::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "VideoUnits");
    // Filled by position as for the groups; only the name key, "unitname", differs.
    return {r.text("id"), r.text("unitname"), r.text("series_id"), JsonNumber::read(r, "count")};
}

Json VideoUnits::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("unitname", unitname)
        .text("series_id", seriesId)
        .value("count", countJson(count))
        .take();
}

VideoTopics VideoTopics::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "VideoTopics");
    // Filled by position again, with "topicname" as the name key.
    return {r.text("id"), r.text("topicname"), r.text("series_id"), JsonNumber::read(r, "count")};
}

Json VideoTopics::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("topicname", topicname)
        .text("series_id", seriesId)
        .value("count", countJson(count))
        .take();
}

TopicsVidioData TopicsVidioData::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "TopicsVidioData");
    TopicsVidioData v;
    v.id = r.text("id");
    // Read as text, unlike the count of the levels above, so it has no JsonNumber and is written
    // back as text.
    v.count = r.text("count");
    v.seriesName = r.text("series_name");
    v.videoTitle = r.text("video_title");
    v.videoDescription = r.text("video_description");
    v.video = r.text("video");
    v.image = r.text("image");
    v.videoDuration = r.text("video_duration");
    v.name = r.text("name");
    v.videoDownloadPdf = r.text("video_download_pdf");
    v.isYoutube = r.text("is_youtube");
    v.youtubeLink = r.text("youtube_link");
    v.videoUrltype = r.text("video_urltype");
    return v;
}

Json TopicsVidioData::toJson() const
{
    return JsonWriter()
        .text("id", id)
        .text("count", count)
        .text("series_name", seriesName)
        .text("video_title", videoTitle)
        .text("video_description", videoDescription)
        .text("video", video)
        .text("image", image)
        .text("video_duration", videoDuration)
        .text("name", name)
        .text("video_download_pdf", videoDownloadPdf)
        .text("is_youtube", isYoutube)
        .text("youtube_link", youtubeLink)
        .text("video_urltype", videoUrltype)
        .take();
}

FreeCourceResponseModel FreeCourceResponseModel::fromJson(const Json &json)
{
    // A null reply leaves all three members absent. Success is then absent rather than false, so a
    // caller has to handle that third state.
    const JsonReader r(orEmptyObject(json), "FreeCourceResponseModel");
    return {itemList<VideoGroups>(r, "video_groups"), r.flag("Success"), r.text("Message")};
}

Json FreeCourceResponseModel::toJson() const
{
    return JsonWriter().list("video_groups", videoGroups).flag("Success", success).text("Message", message).take();
}

TopicsResponseModel TopicsResponseModel::fromJson(const Json &json)
{
    // Null is not replaced by an empty object here, in contrast to the group reply; the same holds
    // for the topic and video replies below.
    const JsonReader r(json, "TopicsResponseModel");
    return {itemList<VideoUnits>(r, "video_units"), r.flag("Success"), r.text("Message")};
}

Json TopicsResponseModel::toJson() const
{
    return JsonWriter().list("video_units", videoUnits).flag("Success", success).text("Message", message).take();
}

TopicbyUnitResponseModel TopicbyUnitResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "TopicbyUnitResponseModel");
    return {itemList<VideoTopics>(r, "video_topics"), r.flag("Success"), r.text("Message")};
}

Json TopicbyUnitResponseModel::toJson() const
{
    return JsonWriter().list("video_topics", videoTopics).flag("Success", success).text("Message", message).take();
}

TopicsVidioResponseModel TopicsVidioResponseModel::fromJson(const Json &json)
{
    const JsonReader r(json, "TopicsVidioResponseModel");
    // The videos come under the plain key "data", while the other levels name their list after its
    // items.
    return {itemList<TopicsVidioData>(r, "data"), r.flag("Success"), r.text("Message")};
}

Json TopicsVidioResponseModel::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::classroom
