/*
 * Turns a load event into a request and its Result into a state: the handler starts the use case,
 * and mapResult picks the loaded or the error state once the result is there.
 */
#include "my_transaction_bloc.h"

#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::transaction {

MyTransactionBloc::MyTransactionBloc(std::shared_ptr<SendTransactionRequest> send, QObject *parent)
    : BlocBase(parent), Bloc(MyTransactionInitial{}), m_send(std::move(send))
{
    on<LoadTransactionsEvent>([this](const LoadTransactionsEvent &) { onLoadTransactions(); });
}

void MyTransactionBloc::onLoadTransactions()
{
    // The user id is read at each load, not at construction, so a later load uses the id cached by
    // then.
    await(m_send->call(TransactionRequestModel{auth::cachedUserIdOrZero()}),
          [this](const Result<TransactionResponsemodel> &result) { emitState(mapResult(result)); });
}

MyTransactionState MyTransactionBloc::mapResult(const Result<TransactionResponsemodel> &result) const
{
    // Both error outcomes are ruled out first, because value() below needs a result that holds a
    // reply.
    if (result.isFailure())
        return TransactionsErrorState{result.failure().message()};
    if (result.isEscaped()) // logged by the repository's rule
        return TransactionsErrorState{result.escaped().isInternet() ? NoConnectionText : NoDataText};
    const auto &data = result.value().data;
    // Only an absent list is an error; an empty one goes on to a loaded state without orders.
    if (!data) {
        qCCritical(lcState) << "MyTransactionBloc: the reply has no list of orders";
        return TransactionsErrorState{NoDataText};
    }
    return TransactionsLoadedState{*data};
}

} // namespace zen::transaction
