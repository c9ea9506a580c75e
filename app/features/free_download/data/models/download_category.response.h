#pragma once
// The reply of "getdownloadcategory": the download categories in the order to show.
#include "core/json/json.h"
#include "features/free_download/data/models/download_category_data.model.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::free_download {

struct DownloadCategoryResponse {
    // Absent when the reply has no "data" (or a null one); an empty list is a list.
    std::optional<QList<DownloadCategoryData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static DownloadCategoryResponse fromJson(const Json &json);
    // Always "data", "Success", "Message", in this order, null values kept.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const DownloadCategoryResponse &) const = default;
};

} // namespace zen::free_download
