#pragma once
// The reply of "myorders": the student's orders, in display order. Text fields are optional and read
// strictly (a JSON string or null; a numeric "orderamount" aborts the read with a type error), except
// "transaction_id" and "fail_reason", which the service sends as a number, a text or null.
#include "core/json/json.h"

#include <QList>
#include <optional>

namespace zen::transaction {

// The text form of a leniently read value: a text as it is; an integer as its digits; a real as its
// shortest round-trip form (12.0 -> "12.0", 12.50 -> "12.5"); true / false; an object or a list as
// compact JSON; a missing key or null as "null".
QString lenientText(const JsonReader &reader, const char *key);

// One order. A null object reads as an order with every field absent.
struct TransactionData {
    std::optional<QString> orderid;
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<QString> orderdate;
    std::optional<QString> orderamount;
    std::optional<QString> expirationDate;          // "expiration_date"
    QString transactionId = QStringLiteral("null"); // "transaction_id", lenient
    std::optional<QString> orderStatus;             // "order_status"
    QString failReason = QStringLiteral("null");    // "fail_reason", lenient
    std::optional<QString> message;                 // the order's card, service HTML

    static TransactionData fromJson(const Json &json);
    // The ten keys in the order above, nulls kept; the lenient two as their texts.
    Json toJson() const;
    bool operator==(const TransactionData &) const = default;
};

struct TransactionResponsemodel {
    // Absent when the reply has no "data" or a null one; a null element is an empty order.
    std::optional<QList<TransactionData>> data;
    std::optional<bool> success;
    std::optional<QString> message;

    // A null `json` reads as an empty reply.
    static TransactionResponsemodel fromJson(const Json &json);
    // "data", "Success", "Message", nulls kept.
    Json toJson() const;
    bool operator==(const TransactionResponsemodel &) const = default;
};

} // namespace zen::transaction
