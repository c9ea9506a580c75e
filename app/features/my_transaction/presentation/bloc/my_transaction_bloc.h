#pragma once
// The state holder of the order history: loads the signed-in student's orders once per visit, without
// a loading state (the initial state lasts while the request runs). A refusal shows the service's
// message; a reply without a list, an undecodable or mistyped one, and a lost connection show texts
// of their own.
#include "core/bloc/bloc.h"
#include "features/my_transaction/domain/usecases/send_transaction_request.h"
#include "features/my_transaction/presentation/bloc/my_transaction_event.h"
#include "features/my_transaction/presentation/bloc/my_transaction_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::transaction {

class MyTransactionBloc : public zen::BlocBase,
                          public zen::Bloc<MyTransactionBloc, MyTransactionEvent, MyTransactionState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The current state's fields for the screen's bindings: the loaded orders, the error's text (""
    // and [] otherwise).
    Q_PROPERTY(QVariantList transactions READ transactions NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { MyTransactionInitial, TransactionsLoadedState, TransactionsErrorState };
    Q_ENUM(Kind)

    static inline const QString NoConnectionText = QStringLiteral("No Internet Connection");
    static inline const QString NoDataText = QStringLiteral("No data available");

    explicit MyTransactionBloc(std::shared_ptr<SendTransactionRequest> send, QObject *parent = nullptr);

    Q_INVOKABLE void loadTransactions() { add(LoadTransactionsEvent{}); }

    QVariantList transactions() const { return fields().value(QStringLiteral("transactions")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onLoadTransactions();
    MyTransactionState mapResult(const Result<TransactionResponsemodel> &result) const;

    std::shared_ptr<SendTransactionRequest> m_send;
};

} // namespace zen::transaction
