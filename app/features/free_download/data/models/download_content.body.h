#pragma once
// The request of "getdownloads": the category whose documents are listed.
#include "core/json/json.h"

#include <QString>

namespace zen::free_download {

struct DownloadContentBody {
    QString id; // the category's id ("0" when the category came without one)

    // The one form field "id".
    Json toJson() const;
    bool operator==(const DownloadContentBody &) const = default;
};

} // namespace zen::free_download
