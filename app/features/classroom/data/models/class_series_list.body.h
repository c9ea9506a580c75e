#pragma once
// The request of the class-series list ("getvideo_series").
#include "core/json/json.h"

#include <QString>

namespace zen::classroom {

struct ClassSeriesListBody {
    QString catid;  // the main category id
    QString type;   // "combo" (combination packs) or "indivisual" (single-topic series), spelt so
    QString userId; // the signed-in user's id, "0" when nobody is cached

    // "catid", "type", "user_id": the form fields in this order.
    Json toJson() const;
    bool operator==(const ClassSeriesListBody &) const = default;
};

} // namespace zen::classroom
