#pragma once
// The states of a study module's detail.
#include "features/classroom/data/models/purchase.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::modules::sub_module {

struct SubModuleInitial {
    bool operator==(const SubModuleInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
// Only a reply with a positive order id becomes this state.
struct AddedToCart {
    classroom::AddToCartResponse response;
    bool operator==(const AddedToCart &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using SubModuleState = std::variant<SubModuleInitial, Loading, AddedToCart, Error>;

// "message": the reply's "Message" ("" when absent); "orderId": the order id in decimal digits.
inline QVariantMap qmlFields(const AddedToCart &s)
{
    const qint64 order = s.response.data && s.response.data->orderId ? *s.response.data->orderId : 0;
    return {{QStringLiteral("message"), s.response.message.value_or(QString())},
            {QStringLiteral("orderId"), QString::number(order)}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::modules::sub_module
