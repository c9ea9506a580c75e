/*
 * Passes a help request to the remote data source and lets successRule turn the reply, or the
 * error, into a Result.
 */
#include "transaction_repository.impl.h"

#include "core/network/repository_rule.h"

namespace zen::transaction {

TransactionRepositoryImpl::TransactionRepositoryImpl(std::shared_ptr<TransactionRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<TransactionResponsemodel>> TransactionRepositoryImpl::sendHelpRequest(TransactionRequestModel body)
{
    return successRule(m_remote->sendHelpRequest(std::move(body)));
}

} // namespace zen::transaction
