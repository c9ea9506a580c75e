/*
 * Moves the request on to the remote data source and passes the task it returns through
 * successRule, which yields the Result.
 */
#include "module_repository_impl.h"

#include "core/network/repository_rule.h"

namespace zen::modules {

ModuleRepositoryImpl::ModuleRepositoryImpl(std::shared_ptr<ModuleRemoteDataSource> remote) : m_remote(std::move(remote))
{
}

QCoro::Task<Result<SubModuleResponse>> ModuleRepositoryImpl::getSubModuleData(SubModuleBody body)
{
    return successRule(m_remote->getSubModuleData(std::move(body)));
}

} // namespace zen::modules
