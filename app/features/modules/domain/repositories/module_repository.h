#pragma once
// The study-module repository: the reply when its "Success" is true, else a ServerFailure with its
// "Message". Errors other than a ServerException (no connection, an unreadable or mistyped reply)
// come back as the escaped-error outcome.
#include "core/usecases/result.h"
#include "features/modules/data/models/sub_module.body.h"
#include "features/modules/data/models/sub_module.response.h"

#include <QCoroTask>

namespace zen::modules {

class ModuleRepository {
public:
    virtual ~ModuleRepository() = default;
    virtual QCoro::Task<Result<SubModuleResponse>> getSubModuleData(SubModuleBody body) = 0;
};

} // namespace zen::modules
