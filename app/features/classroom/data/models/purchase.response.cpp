/*
 * Converts the purchase replies between JSON and records, each reply reading its outcome fields
 * first and then its nested data object through that object's own reader. The nested data is
 * optional, so callers must test it before taking an order id, an amount or a token from it.
 * Writing mirrors reading key for key. The payment records differ from the others in their text
 * form, which goes through a masking function instead of the plain map text.
 */
#include "purchase.response.h"

#include "core/network/api_request.h"

namespace zen::classroom {

OrderData OrderData::fromJson(const Json &json)
{
    const JsonReader r(json, "OrderData");
    // An integer here, while the payment data reads the same key as text; comparing the two or
    // passing one on as the other needs a conversion.
    return {r.integer("ORDER_ID")};
}

Json OrderData::toJson() const
{
    return JsonWriter().integer("ORDER_ID", orderId).take();
}

AddToCartResponse AddToCartResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "AddToCartResponse");
    AddToCartResponse reply;
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    // Absent data leaves the optional empty, so a true Success alone does not prove that there is
    // an order id.
    reply.data = r.object<OrderData>("data");
    return reply;
}

Json AddToCartResponse::toJson() const
{
    return JsonWriter().flag("Success", success).text("Message", message).object("data", data).take();
}

ApplyDiscountData ApplyDiscountData::fromJson(const Json &json)
{
    const JsonReader r(json, "ApplyDiscountData");
    ApplyDiscountData d;
    d.code = r.text("code");
    d.paymentStatus = r.integer("payment_status");
    // Reals here, although the request sends its price as text and the cart total in the enclosing
    // reply is text too.
    d.price = r.real("price");
    d.finalPrice = r.real("final_price");
    return d;
}

Json ApplyDiscountData::toJson() const
{
    return JsonWriter()
        .text("code", code)
        .integer("payment_status", paymentStatus)
        .real("price", price)
        .real("final_price", finalPrice)
        .take();
}

ApplyDiscountResponse ApplyDiscountResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "ApplyDiscountResponse");
    ApplyDiscountResponse reply;
    reply.message = r.text("Message");
    reply.success = r.flag("Success");
    reply.carttotal = r.text("carttotal");
    reply.data = r.object<ApplyDiscountData>("data");
    return reply;
}

Json ApplyDiscountResponse::toJson() const
{
    return JsonWriter()
        .text("Message", message)
        .flag("Success", success)
        .text("carttotal", carttotal)
        .object("data", data)
        .take();
}

// All nine values are kept as text, the amount included, so they can be handed on exactly as
// received without number formatting changing them.
PaymentData PaymentData::fromJson(const Json &json)
{
    const JsonReader r(json, "PaymentData");
    PaymentData d;
    d.mid = r.text("MID");
    d.orderId = r.text("ORDER_ID");
    d.custId = r.text("CUST_ID");
    d.industryTypeId = r.text("INDUSTRY_TYPE_ID");
    d.txnAmount = r.text("TXN_AMOUNT");
    d.website = r.text("WEBSITE");
    d.email = r.text("EMAIL");
    d.callbackUrl = r.text("CALLBACK_URL");
    d.txnToken = r.text("TXN_TOKEN");
    return d;
}

// Writes the transaction token in full, since this form has to read back to an equal record; use
// toString for text meant to be displayed or logged.
Json PaymentData::toJson() const
{
    return JsonWriter()
        .text("MID", mid)
        .text("ORDER_ID", orderId)
        .text("CUST_ID", custId)
        .text("INDUSTRY_TYPE_ID", industryTypeId)
        .text("TXN_AMOUNT", txnAmount)
        .text("WEBSITE", website)
        .text("EMAIL", email)
        .text("CALLBACK_URL", callbackUrl)
        .text("TXN_TOKEN", txnToken)
        .take();
}

QString PaymentData::toString() const
{
    // Masks the written map rather than the record, so the record's own token stays usable
    // afterwards.
    return maskedBodyText(toJson());
}

GeneratePaymentTokenResponse GeneratePaymentTokenResponse::fromJson(const Json &json)
{
    const JsonReader r(json, "GeneratePaymentTokenResponse");
    GeneratePaymentTokenResponse reply;
    reply.success = r.flag("Success");
    reply.message = r.text("Message");
    reply.data = r.object<PaymentData>("data");
    return reply;
}

Json GeneratePaymentTokenResponse::toJson() const
{
    return JsonWriter().flag("Success", success).text("Message", message).object("data", data).take();
}

QString GeneratePaymentTokenResponse::toString() const
{
    // Passes the whole reply, in which the token sits one level down under "data". Plain mapText,
    // as the cart reply uses, would not be a substitute here.
    return maskedBodyText(toJson());
}

} // namespace zen::classroom
