/*
 * Maps one category to and from JSON.
 */
#include "download_category_data.model.h"

namespace zen::free_download {

DownloadCategoryData DownloadCategoryData::fromJson(const Json &json)
{
    const JsonReader r(json, "DownloadCategoryData");
    // Three optional strings in declaration order; swapped, they would still compile.
    return {r.text("id"), r.text("title"), r.text("image")};
}

Json DownloadCategoryData::toJson() const
{
    return JsonWriter().text("id", id).text("title", title).text("image", image).take();
}

} // namespace zen::free_download
