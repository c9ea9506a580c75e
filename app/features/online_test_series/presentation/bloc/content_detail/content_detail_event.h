#pragma once
#include <QString>
#include <variant>

namespace zen::series::content_detail {

// Loads the detail of the series of the route.
struct LoadData {
    QString studyType;
    QString seriesId;
    bool operator==(const LoadData &) const = default;
};
// Subscribes the signed-in student to a free series.
struct SubscribeSeries {
    QString title;
    QString seriesId;
    bool operator==(const SubscribeSeries &) const = default;
};

using ContentDetailEvent = std::variant<LoadData, SubscribeSeries>;

} // namespace zen::series::content_detail
