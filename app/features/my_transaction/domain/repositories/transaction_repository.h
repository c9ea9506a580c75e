#pragma once
// The order-history repository: the reply when its "Success" is true, else a failure.
#include "core/usecases/result.h"
#include "features/my_transaction/data/model/transaction_request_model.h"
#include "features/my_transaction/data/model/transaction_response_model.h"

#include <QCoroTask>

namespace zen::transaction {

class TransactionRepository {
public:
    virtual ~TransactionRepository() = default;
    // A status other than 200, or a "Success" that is not true: a ServerFailure (the reply's "Message"
    // or "Server Failure"), logged at error level. No connection, a time-out or an unreadable reply
    // come back as the escaped-error outcome.
    virtual QCoro::Task<Result<TransactionResponsemodel>> sendHelpRequest(TransactionRequestModel body) = 0;
};

} // namespace zen::transaction
