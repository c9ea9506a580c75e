/*
 * Turns the chosen category's id into the JSON posted as form.
 */
#include "download_content.body.h"

namespace zen::free_download {

Json DownloadContentBody::toJson() const
{
    return JsonWriter().text("id", id).take();
}

} // namespace zen::free_download
