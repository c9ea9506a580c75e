#pragma once
// The reply of "study_type_details", one envelope for every kind of series: "data" (a list read
// element by element with Element::fromJson), then a lower-case "status" flag and "message" text,
// unlike the "Success"/"Message" of the other endpoints. Element is a record with
// `static Element fromJson(const Json &)`, `Json toJson() const` and value equality.
#include "core/json/json.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/online_test_series/data/models/series_content_data.model.h"

#include <QList>
#include <optional>

namespace zen::home {

template <typename Element>
struct SeriesDetailEnvelope {
    std::optional<QList<Element>> data;
    std::optional<bool> status;
    std::optional<QString> message;

    static SeriesDetailEnvelope fromJson(const Json &json)
    {
        const JsonReader r(json, "SeriesDetailResponse");
        return {r.list<Element>("data"), r.flag("status"), r.text("message")};
    }

    // "data", "status", "message".
    Json toJson() const
    {
        return JsonWriter().list("data", data).flag("status", status).text("message", message).take();
    }
    QString toString() const { return mapText(toJson()); }

    // The series the callers show: the first of "data", none when the list is absent or empty.
    std::optional<Element> firstSeries() const
    {
        if (!data || data->isEmpty())
            return std::nullopt;
        return data->first();
    }

    bool operator==(const SeriesDetailEnvelope &) const = default;
};

// The two lookups: a class series ("video_series") and a test series (any other study type).
using SeriesDetailResponse = SeriesDetailEnvelope<classroom::ClassSeries>;
using TestSeriesDetailResponse = SeriesDetailEnvelope<series::SeriesContentData>;

} // namespace zen::home
