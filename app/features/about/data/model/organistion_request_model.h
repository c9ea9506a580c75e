#pragma once
// The request of "getallotherpages": the numeric id of one about page, sent as the single form field
// "id".
#include "core/json/json.h"

namespace zen::about {

struct OrganistionRequestModel {
    QString id;
    // {"id": id}.
    Json toJson() const;
    bool operator==(const OrganistionRequestModel &) const = default;
};

} // namespace zen::about
