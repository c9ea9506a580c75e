#pragma once
// The class-series records: one purchasable duration of a series (shared with the test series and
// the course purchase). The series and the list reply join this file with the classroom's data layer.
#include "core/json/json.h"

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

} // namespace zen::classroom
