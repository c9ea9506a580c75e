/*
 * Builds the alert request's form data from the category id.
 */
#include "alert_detail.body.h"

namespace zen::new_download {

Json AlertDetailBody::toJson() const
{
    return JsonWriter().text("id", id).take();
}

} // namespace zen::new_download
