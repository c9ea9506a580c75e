#pragma once
// The class-series records: a class series with its purchasable durations and its coupon, and the
// reply of the class-series list. Shared: the home series-detail lookup, the course cards, the course
// detail and the test series (durations) read them.
#include "core/json/json.h"
#include "features/home/data/models/discount_coupon.model.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::classroom {

// One purchasable duration: price, " | ", duration, a blank and duration type on the cards.
struct VideoDuration {
    std::optional<QString> duration;
    std::optional<QString> durationType;
    std::optional<QString> price;
    std::optional<QString> discount;

    static VideoDuration fromJson(const Json &json);
    // "duration", "duration_type", "price", "discount".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const VideoDuration &) const = default;
};

// One class series. Every field is optional; "type" "Paid" marks a paid series, "isZoom" "true" a
// series of live sessions, "is_subscribed" 1 a series the signed-in student is subscribed to.
struct ClassSeries {
    std::optional<QString> id;
    std::optional<QString> catId;
    std::optional<QString> title;
    std::optional<QString> enddate;
    std::optional<QString> expiryDate;
    std::optional<QString> type;
    std::optional<QString> image;
    std::optional<QString> description;
    std::optional<QString> totalVideos;
    std::optional<QString> language;
    std::optional<QString> price;
    std::optional<QString> disPrice;
    std::optional<qint64> isSubscribed;
    std::optional<QString> zoompoll;
    std::optional<QString> isZoom;
    std::optional<QList<VideoDuration>> videoDuration;
    std::optional<home::DiscountCoupon> discountCoupon;

    static ClassSeries fromJson(const Json &json);
    // The seventeen keys in declaration order, absent values as null.
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }

    // The series as it is once the student has subscribed: is_subscribed 1 and no coupon (a coupon
    // is an offer to buy, which a subscribed student no longer needs); every other field kept.
    ClassSeries copyWith() const;

    bool operator==(const ClassSeries &) const = default;
};

// The reply of "getvideo_series".
struct ClassSeriesListResponse {
    std::optional<QList<ClassSeries>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    static ClassSeriesListResponse fromJson(const Json &json);
    // "data", "Success", "Message".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const ClassSeriesListResponse &) const = default;
};

} // namespace zen::classroom
