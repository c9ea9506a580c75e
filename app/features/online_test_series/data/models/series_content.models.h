#pragma once
// The catalogue request "getcategoriesseries" and its answer.
#include "core/json/json.h"
#include "features/online_test_series/data/models/series_content_data.model.h"

#include <QList>
#include <optional>

namespace zen::series {

struct SeriesContentBody {
    QString catid;
    // "combo" or "indivisual" (spelled so by the service).
    QString type;
    QString userId;

    // "catid", "type", "user_id".
    Json toJson() const;
    bool operator==(const SeriesContentBody &) const = default;
};

struct SeriesContentResponse {
    std::optional<QList<SeriesContentData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static SeriesContentResponse fromJson(const Json &json);
    // "data" only when present, then "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SeriesContentResponse &) const = default;
};

} // namespace zen::series
