#pragma once
// One test series as the catalogue, the series detail and the home feature's detail lookups read it.
// Built into the shared records library: home and classroom read it without the test-series screens.
#include "core/json/json.h"
#include "features/classroom/data/models/class_series_list.response.h"
#include "features/home/data/models/discount_coupon.model.h"

#include <QList>
#include <QString>
#include <optional>

namespace zen::series {

struct SeriesContentData {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> catId;
    std::optional<QString> enddate;
    std::optional<QString> description;
    std::optional<QString> expiryDate;
    std::optional<QString> image;
    // 1 when the student holds the series, 0 when not.
    std::optional<qint64> isSubscribed;
    std::optional<QString> totaltest;
    std::optional<QString> isDiscount;
    std::optional<QString> actualPrice;
    std::optional<QString> price;
    std::optional<QString> disPrice;
    std::optional<QString> examtype;
    // "Paid" for a paid series; any other value is free.
    std::optional<QString> type;
    std::optional<QString> branch;
    std::optional<QString> shareUrl;
    std::optional<QList<classroom::VideoDuration>> videoDuration;
    std::optional<home::DiscountCoupon> discountCoupon;

    static SeriesContentData fromJson(const Json &json);
    // The reader's key order ("dis_price" before "price"); "video_duration" only when present and
    // never "discount_coupon".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const SeriesContentData &) const = default;
};

} // namespace zen::series
