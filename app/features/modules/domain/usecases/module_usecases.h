#pragma once
// The study-module use case: forwards its body unchanged to the ModuleRepository.
#include "core/usecases/usecase.h"
#include "features/modules/domain/repositories/module_repository.h"

namespace zen::modules {

class GetSubModulesData : public RepositoryUseCase<ModuleRepository, SubModuleResponse, SubModuleBody,
                                                   &ModuleRepository::getSubModuleData> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

} // namespace zen::modules
