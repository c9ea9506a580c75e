/*
 * Converts the order-history reply between JSON and records. The reply reader builds each order
 * through TransactionData::fromJson, and both replace a null with an empty object first, so absent
 * fields take the normal path.
 */
#include "transaction_response_model.h"

namespace zen::transaction {

namespace {

const Json &orEmptyObject(const Json &json)
{
    // Static because a reference to it is returned. Only null is replaced; a value of another
    // wrong type goes on to the reader as it is.
    static const Json empty = Json::object();
    return json.is_null() ? empty : json;
}

} // namespace

QString lenientText(const JsonReader &reader, const char *key)
{
    const Json *v = reader.find(key);
    if (!v)
        return QStringLiteral("null");
    // Dumping a string would put quotes around it, so texts are taken directly. A JSON null dumps
    // as "null", matching the missing key above.
    if (v->is_string())
        return toQString(v->get_ref<const std::string &>());
    // The parser only hands over valid UTF-8, so dumping cannot fail on a text inside a list.
    return toQString(v->dump());
}

TransactionData TransactionData::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "TransactionData");
    // The values are matched by position, so this order must follow the members' declaration; two
    // swapped optional texts would still compile.
    return {r.text("orderid"),
            r.text("name"),
            r.text("type"),
            r.text("orderdate"),
            r.text("orderamount"),
            r.text("expiration_date"),
            lenientText(r, "transaction_id"),
            r.text("order_status"),
            lenientText(r, "fail_reason"),
            r.text("message")};
}

// The lenient fields come out as strings: a transaction id read as the number 12 is written as
// "12", and a missing one as the text "null".
Json TransactionData::toJson() const
{
    return JsonWriter()
        .text("orderid", orderid)
        .text("name", name)
        .text("type", type)
        .text("orderdate", orderdate)
        .text("orderamount", orderamount)
        .text("expiration_date", expirationDate)
        .text("transaction_id", transactionId)
        .text("order_status", orderStatus)
        .text("fail_reason", failReason)
        .text("message", message)
        .take();
}

TransactionResponsemodel TransactionResponsemodel::fromJson(const Json &json)
{
    const JsonReader r(orEmptyObject(json), "TransactionResponsemodel");
    // "Success" and "Message" are capitalised in the reply, unlike the "message" of a single
    // order.
    return {r.listWithNullAsEmpty<TransactionData>("data"), r.flag("Success"), r.text("Message")};
}

Json TransactionResponsemodel::toJson() const
{
    return JsonWriter().list("data", data).flag("Success", success).text("Message", message).take();
}

} // namespace zen::transaction
