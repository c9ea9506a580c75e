#pragma once
// One download category: the tile of the free study material's first screen.
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::free_download {

struct DownloadCategoryData {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> image;

    static DownloadCategoryData fromJson(const Json &json);
    // "id", "title", "image", absent ones as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const DownloadCategoryData &) const = default;
};

} // namespace zen::free_download
