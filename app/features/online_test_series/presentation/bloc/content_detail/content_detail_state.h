/*
 * Defines the states a series detail can be in and the fields that two of them hand to QML. The
 * states are gathered in one variant, so exactly one holds at a time, and the loaded series itself
 * travels outside them.
 */
#pragma once
#include "features/classroom/data/models/purchase.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::series::content_detail {

struct ContentDetailInitial {
    bool operator==(const ContentDetailInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
// Carries no series: the bloc puts it into seriesSubject before emitting this.
struct Loaded {
    bool operator==(const Loaded &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};
struct CourseSubscribed {
    bool operator==(const CourseSubscribed &) const = default;
};

// The cart's answer: the screen shows its "Message" and opens the purchase.
struct AddedToCart {
    classroom::AddToCartResponse response;
    bool operator==(const AddedToCart &) const = default;
};

inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}
// "message" ("" when absent) and "orderId" (the order id as text, "" when absent).
inline QVariantMap qmlFields(const AddedToCart &s)
{
    // The id can be missing at two depths, with no data at all or data without an order id, and
    // both end as an empty text. As text a large id keeps all its digits, while a JavaScript
    // number is exact only up to 2^53.
    const std::optional<qint64> orderId = s.response.data ? s.response.data->orderId : std::nullopt;
    return {{QStringLiteral("message"), s.response.message.value_or(QString())},
            {QStringLiteral("orderId"), orderId ? QString::number(*orderId) : QString()}};
}

using ContentDetailState = std::variant<ContentDetailInitial, Loading, Loaded, Error, CourseSubscribed, AddedToCart>;

} // namespace zen::series::content_detail
