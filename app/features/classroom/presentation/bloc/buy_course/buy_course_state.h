#pragma once
// The states of the course purchase. The applied discount travels in the holder's discount subject.
#include "features/classroom/data/models/purchase.response.h"

#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::classroom::buy_course {

struct BuyCourseInitial {
    bool operator==(const BuyCourseInitial &) const = default;
};
struct Loading {
    bool operator==(const Loading &) const = default;
};
struct DiscountApplied {
    bool operator==(const DiscountApplied &) const = default;
};
// The gateway runs while this state stays.
struct PaymentTokenGenerated {
    GeneratePaymentTokenResponse response;
    bool operator==(const PaymentTokenGenerated &) const = default;
};
struct PaymentUpdated {
    QString message;
    bool operator==(const PaymentUpdated &) const = default;
};
struct Error {
    QString message;
    bool operator==(const Error &) const = default;
};

using BuyCourseState =
    std::variant<BuyCourseInitial, Loading, DiscountApplied, PaymentTokenGenerated, PaymentUpdated, Error>;

inline QVariantMap qmlFields(const PaymentUpdated &s)
{
    return {{QStringLiteral("message"), s.message}};
}
inline QVariantMap qmlFields(const Error &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::classroom::buy_course
