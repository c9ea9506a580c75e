#include "notifaction_repository.impl.h"

#include "core/network/repository_rule.h"

namespace zen::notification {

NotifictionRepositoryImpl::NotifictionRepositoryImpl(std::shared_ptr<NotifictionRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<NotifictionResponseModel>> NotifictionRepositoryImpl::sendHelpRequest(NotifictionRequestModel body)
{
    // The success rule without its error line: a declined or failed lookup is the screen's message
    // and nothing more.
    return successRule(m_remote->sendHelpRequest(std::move(body)), false);
}

} // namespace zen::notification
