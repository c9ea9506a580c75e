/*
 * Passes each request to the data source and wraps the task it gets back in successRule, which
 * turns the answer or error into a Result. No operation has handling of its own, so a change to
 * that rule reaches all five.
 */
#include "others_repository_impl.h"

#include "core/network/repository_rule.h"

namespace zen::others {

OthersRepositoryImpl::OthersRepositoryImpl(std::shared_ptr<OthersRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<ProfilupdateResponseModel>> OthersRepositoryImpl::getprofileRequest(MyProfileRequestModel body)
{
    // This is a plain function, not a coroutine: the body is moved into the data source's by-value
    // parameter and nothing here waits for the reply.
    return successRule(m_remote->getProfileData(std::move(body)));
}

QCoro::Task<Result<ProfilupdateResponseModel>>
OthersRepositoryImpl::sendprofileupdateRequest(ProfilUpdateRequestModel body)
{
    return successRule(m_remote->sendprofileupdateRequest(std::move(body)));
}

QCoro::Task<Result<UpdatepasswordResponseModel>> OthersRepositoryImpl::updatePassword(UpdatepasswordRequestModel body)
{
    return successRule(m_remote->updatePassword(std::move(body)));
}

QCoro::Task<Result<HelpResponseModel>> OthersRepositoryImpl::sendHelpRequest(HelpRequestModel body)
{
    return successRule(m_remote->sendHelpRequest(std::move(body)));
}

QCoro::Task<Result<CenterModel>> OthersRepositoryImpl::getCenterData()
{
    return successRule(m_remote->getCenterData());
}

} // namespace zen::others
