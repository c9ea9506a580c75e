/*
 * Hands the remote source's pending task to successRule, which turns the reply or its failure into
 * the Result callers receive.
 */
#include "about_repository.impl.h"

#include "core/network/repository_rule.h"

namespace zen::about {

AboutRepositoryImpl::AboutRepositoryImpl(std::shared_ptr<AboutRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<OrganistionResponseModel>> AboutRepositoryImpl::sendHelpRequest(OrganistionRequestModel body)
{
    return successRule(m_remote->sendHelpRequest(std::move(body)));
}

} // namespace zen::about
