/*
 * Declares the repository that answers from a remote data source. It holds the source by its
 * abstract type, so another implementation can be passed in.
 */
#pragma once
#include "features/modules/data/datasources/module_remote_datasource.h"
#include "features/modules/domain/repositories/module_repository.h"

#include <memory>

namespace zen::modules {

class ModuleRepositoryImpl : public ModuleRepository {
public:
    explicit ModuleRepositoryImpl(std::shared_ptr<ModuleRemoteDataSource> remote);

    QCoro::Task<Result<SubModuleResponse>> getSubModuleData(SubModuleBody body) override;

private:
    std::shared_ptr<ModuleRemoteDataSource> m_remote;
};

} // namespace zen::modules
