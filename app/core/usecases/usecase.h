#pragma once
// The contract of every use case: one operation `call` taking a parameter record and giving,
// asynchronously, a failure or the result record. Use cases only forward to their repository.
#include "core/usecases/result.h"

#include <QCoroTask>

namespace zen {

template <typename Type, typename Params>
class UseCase {
public:
    virtual ~UseCase() = default;
    virtual QCoro::Task<Result<Type>> call(Params params) = 0;
};

// The empty parameter of use cases that take no input; any two are equal.
struct NoParams {
    bool operator==(const NoParams &) const = default;
};

} // namespace zen
