#pragma once
// The order-history endpoint of the service, "myorders": one student's orders.
#include "core/network/http_client.h"
#include "features/my_transaction/data/model/transaction_request_model.h"
#include "features/my_transaction/data/model/transaction_response_model.h"

#include <QCoroTask>
#include <memory>

namespace zen::transaction {

// Gives the decoded reply or throws (ServerException for a status other than 200, NetworkException,
// JsonDecodeError, JsonTypeError). A bare null reply reads as an empty one.
class TransactionRemoteDataSource {
public:
    virtual ~TransactionRemoteDataSource() = default;
    virtual QCoro::Task<TransactionResponsemodel> sendHelpRequest(TransactionRequestModel body) = 0;
};

class TransactionRemoteDataSourceImpl : public TransactionRemoteDataSource {
public:
    explicit TransactionRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<TransactionResponsemodel> sendHelpRequest(TransactionRequestModel body) override;

private:
    QCoro::Task<TransactionResponsemodel> _getHelpDataFromUrl(TransactionRequestModel body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::transaction
