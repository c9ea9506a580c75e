#include "transaction.remote.datasource.h"

#include "core/network/api_request.h"

namespace zen::transaction {

namespace {

// The order lookup logs no request line, only the answer; a bare null answer reads as an empty
// reply (no "Success", so the repository makes it a failure).
const RequestOptions Orders{.body = BodyLog::None, .topLevelNull = TopLevelNull::AsEmptyObject};

} // namespace

TransactionRemoteDataSourceImpl::TransactionRemoteDataSourceImpl(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<TransactionResponsemodel> TransactionRemoteDataSourceImpl::sendHelpRequest(TransactionRequestModel body)
{
    return _getHelpDataFromUrl(std::move(body));
}

QCoro::Task<TransactionResponsemodel> TransactionRemoteDataSourceImpl::_getHelpDataFromUrl(TransactionRequestModel body)
{
    co_return TransactionResponsemodel::fromJson(
        co_await postForm(*m_http, QStringLiteral("myorders"), body.toJson(), Orders));
}

} // namespace zen::transaction
