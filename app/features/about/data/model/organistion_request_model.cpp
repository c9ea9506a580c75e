/*
 * Builds the JSON object whose field the datasource posts as the form.
 */
#include "organistion_request_model.h"

namespace zen::about {

Json OrganistionRequestModel::toJson() const
{
    return JsonWriter().text("id", id).take();
}

} // namespace zen::about
