#pragma once
#include <QString>
#include <variant>

namespace zen::series::content_detail {

// Chooses the payment option (a duration's price); its handler keeps nothing yet.
struct ChangePaymentOption {
    QString option;
    bool operator==(const ChangePaymentOption &) const = default;
};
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

// Puts the series into the cart; its handler shows progress only (nothing sends it yet).
struct AddToCart {
    bool operator==(const AddToCart &) const = default;
};
// Buys the series at once; its handler shows progress only (nothing sends it yet).
struct BuyCourse {
    bool operator==(const BuyCourse &) const = default;
};

using ContentDetailEvent = std::variant<ChangePaymentOption, LoadData, SubscribeSeries, AddToCart, BuyCourse>;

} // namespace zen::series::content_detail
