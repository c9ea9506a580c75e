#pragma once
// The events of the course purchase. The gateway's answer is reported by the payment hand-off,
// which keeps a failed report for the next press.
#include <QString>
#include <variant>

namespace zen::classroom::buy_course {

struct ApplyDiscount {
    QString code;
    QString price;
    bool operator==(const ApplyDiscount &) const = default;
};

// The order id, the final price, the duration and its type, and the course paid for (its id, ""
// when not known).
struct GeneratePaymentToken {
    QString orderId;
    QString price;
    QString duration;
    QString durationType;
    QString courseId;
    bool operator==(const GeneratePaymentToken &) const = default;
};

using BuyCourseEvent = std::variant<ApplyDiscount, GeneratePaymentToken>;

} // namespace zen::classroom::buy_course
