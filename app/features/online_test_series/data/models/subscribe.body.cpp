/*
 * Writes the four subscription fields under the snake-case keys of the request, in declaration
 * order.
 */
#include "subscribe.body.h"

namespace zen::series {

Json SubscribeBody::toJson() const
{
    return JsonWriter()
        .text("product_id", productId)
        .text("user_id", userId)
        .text("product_type", productType)
        .text("product_name", productName)
        .take();
}

} // namespace zen::series
