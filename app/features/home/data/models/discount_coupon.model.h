#pragma once
// The discount coupon attached to a course or a series. Every field is optional text, the amounts
// and the percentage included; a JSON number in any of them is a type error.
#include "core/json/json.h"

#include <QString>
#include <optional>

namespace zen::home {

struct DiscountCoupon {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> discountCat;
    std::optional<QString> description;
    std::optional<QString> percent;
    std::optional<QString> minAmount;
    std::optional<QString> maxAmount;

    static DiscountCoupon fromJson(const Json &json);
    // "id", "name", "discount_cat", "description", "percent", "min_amount", "max_amount".
    Json toJson() const;
    QString toString() const { return mapText(toJson()); }
    bool operator==(const DiscountCoupon &) const = default;
};

} // namespace zen::home
