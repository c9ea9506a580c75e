#pragma once
// The request of "myorders": the signed-in student's id ("0" for nobody), sent as the single form
// field "userid".
#include "core/json/json.h"

namespace zen::transaction {

struct TransactionRequestModel {
    QString userid;
    // {"userid": userid}.
    Json toJson() const;
    bool operator==(const TransactionRequestModel &) const = default;
};

} // namespace zen::transaction
