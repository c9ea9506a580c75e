#pragma once
#include <variant>

namespace zen::transaction {

// Load the signed-in student's orders.
struct LoadTransactionsEvent {
    bool operator==(const LoadTransactionsEvent &) const = default;
};

using MyTransactionEvent = std::variant<LoadTransactionsEvent>;

} // namespace zen::transaction
