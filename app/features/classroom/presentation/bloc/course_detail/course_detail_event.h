#pragma once
#include <QString>
#include <variant>

namespace zen::classroom::course_detail {

// Accepted and left without effect: no screen of the client chooses a duration, fills a cart or buys
// from the detail.
struct ChangePaymentOption {
    bool operator==(const ChangePaymentOption &) const = default;
};
// Loads the series of the route.
struct LoadData {
    QString studyType;
    QString seriesId;
    bool operator==(const LoadData &) const = default;
};
// Subscribes the signed-in student to a free series.
struct SubscribeCourse {
    QString title;
    QString seriesId;
    bool operator==(const SubscribeCourse &) const = default;
};
struct AddToCart {
    bool operator==(const AddToCart &) const = default;
};
// Asks for the live session of a subscribed live series.
struct LoadSessionDetail {
    QString seriesId;
    bool operator==(const LoadSessionDetail &) const = default;
};
struct BuyCourse {
    bool operator==(const BuyCourse &) const = default;
};

using CourseDetailEvent =
    std::variant<ChangePaymentOption, LoadData, SubscribeCourse, AddToCart, LoadSessionDetail, BuyCourse>;

} // namespace zen::classroom::course_detail
