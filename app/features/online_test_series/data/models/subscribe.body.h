#pragma once
// The subscription request, shared with the classroom (which subscribes with the product type
// "video"). The form fields go in declaration order.
#include "core/json/json.h"

namespace zen::series {

struct SubscribeBody {
    QString productId;
    QString userId;
    // "series" from the test series, "video" from the classroom.
    QString productType;
    QString productName;

    // "product_id", "user_id", "product_type", "product_name".
    Json toJson() const;
    bool operator==(const SubscribeBody &) const = default;
};

} // namespace zen::series
