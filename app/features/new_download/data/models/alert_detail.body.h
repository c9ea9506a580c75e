#pragma once
// The request of the three alert lists: the category whose alerts are listed.
#include "core/json/json.h"

#include <QString>

namespace zen::new_download {

struct AlertDetailBody {
    QString id; // the category's id ("0" when the category came without one)

    // The one form field "id".
    Json toJson() const;
    bool operator==(const AlertDetailBody &) const = default;
};

} // namespace zen::new_download
