/*
 * Converts the category reply between JSON and its record, element by element for the list.
 */
#include "download_category.response.h"

namespace zen::free_download {

DownloadCategoryResponse DownloadCategoryResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "DownloadCategoryResponse");
    // Values must follow the members' declaration order: data, success, message.
    return {r.list<DownloadCategoryData>("data"), r.flag("Success"), r.text("Message")};
}

Json DownloadCategoryResponse::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::free_download
