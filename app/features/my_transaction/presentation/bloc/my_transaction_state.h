#pragma once
#include "features/my_transaction/data/model/transaction_response_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::transaction {

// Also the state while the request runs: the screen has no loading state of its own.
struct MyTransactionInitial {
    bool operator==(const MyTransactionInitial &) const = default;
};
// The orders in reply order (possibly none).
struct TransactionsLoadedState {
    QList<TransactionData> transactions;
    bool operator==(const TransactionsLoadedState &) const = default;
};
struct TransactionsErrorState {
    QString message;
    bool operator==(const TransactionsErrorState &) const = default;
};

using MyTransactionState = std::variant<MyTransactionInitial, TransactionsLoadedState, TransactionsErrorState>;

// QML reads what an order's card shows: {"message"}, absent as "".
inline QVariantMap qmlFields(const TransactionsLoadedState &s)
{
    QVariantList list;
    list.reserve(s.transactions.size());
    for (const TransactionData &t : s.transactions)
        list << QVariantMap{{QStringLiteral("message"), t.message.value_or(QString())}};
    return {{QStringLiteral("transactions"), list}};
}
inline QVariantMap qmlFields(const TransactionsErrorState &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::transaction
