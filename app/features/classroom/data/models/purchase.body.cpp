/*
 * Writes the purchase requests as form fields, each chain of calls fixing the names and their
 * order on the wire. The structs are only read, and no value is checked or converted on the way.
 */
#include "purchase.body.h"

namespace zen::classroom {

// All the product ids are written whichever product is bought, so the ones that do not apply go
// out as the "" the caller put there.
Json AddToCartBody::toJson() const
{
    return JsonWriter()
        .text("video_series_id", videoSeriesId)
        .text("series_id", seriesId)
        .text("study_material_id", studyMaterialId)
        .text("support_notes_id", supportNotesId)
        .text("user_id", userId)
        .text("cat_id", catId)
        .text("duration_type", durationType)
        .text("duration", duration)
        .text("price", price)
        .text("discount", discount)
        .text("product_type", productType)
        .take();
}

Json ApplyDiscountBody::toJson() const
{
    return JsonWriter().text("name", name).text("user_id", userId).text("price", price).take();
}

Json GeneratePaymentTokenBody::toJson() const
{
    return JsonWriter()
        .text("user_id", userId)
        .text("price", price)
        .text("callback_url", callbackUrl)
        .text("mid", mid)
        .text("email", email)
        .text("order_id", orderId)
        .text("duration", duration)
        .text("duration_type", durationType)
        .text("city", city)
        .text("state", state)
        .text("address", address)
        .text("platform", platform)
        .text("device_id", deviceId)
        .take();
}

// The order of this chain counts, not that of the struct: sorting it to match the declaration
// would put "platform" before "device_id" and change the wire order.
Json BuyCourseBody::toJson() const
{
    return JsonWriter()
        .text("user_id", userId)
        .text("transaction_id", transactionId)
        .text("response", response)
        .text("order_id", orderId)
        .text("device_id", deviceId)
        .text("platform", platform)
        .text("discount_code", discountCode)
        .take();
}

} // namespace zen::classroom
