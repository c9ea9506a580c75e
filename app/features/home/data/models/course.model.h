#pragma once
// One course card of the dashboard. "study_type" "video_series" marks a class series, any other
// value a test series. "tags" absent and "tags" [] are told apart (no list vs. an empty one).
#include "core/json/json.h"
#include "features/home/data/models/discount_coupon.model.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace zen::home {

struct Course {
    std::optional<QString> id;
    std::optional<QString> thumbnail;
    std::optional<QString> catId;
    std::optional<QString> type;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QList<QString>> tags;
    std::optional<QString> price;
    std::optional<QString> studyType;
    std::optional<DiscountCoupon> discountCoupon;

    static Course fromJson(const Json &json);
    // "id", "thumbnail", "cat_id", "type", "title", "description", "tags", "price", "study_type",
    // "discount_coupon".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const Course &) const = default;
};

} // namespace zen::home

// Course lists travel as router extras.
Q_DECLARE_METATYPE(QList<zen::home::Course>)
