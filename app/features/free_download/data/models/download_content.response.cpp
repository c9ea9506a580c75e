/*
 * Converts a category's documents and the reply around them between JSON and records.
 */
#include "download_content.response.h"

namespace zen::free_download {

DownloadContentData DownloadContentData::fromJson(const Json &json)
{
    const JsonReader r(json, "DownloadContentData");
    // All four are optional strings, so only their order ties each key to its member.
    return {r.text("id"), r.text("name"), r.text("description"), r.text("dfile")};
}

Json DownloadContentData::toJson() const
{
    return JsonWriter().text("id", id).text("name", name).text("description", description).text("dfile", dfile).take();
}

DownloadContentResponse DownloadContentResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "DownloadContentResponse");
    return {r.list<DownloadContentData>("data"), r.flag("Success"), r.text("Message")};
}

Json DownloadContentResponse::toJson() const
{
    // A named writer lets "data" be skipped: an empty list still writes "data": [].
    JsonWriter w;
    if (data)
        w.list("data", data);
    return w.flag("Success", success).text("Message", message).take();
}

} // namespace zen::free_download
