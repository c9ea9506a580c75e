#pragma once
// The contract of every use case: one operation `call` taking a parameter record and giving,
// asynchronously, a failure or the result record. Use cases only forward to their repository.
#include "core/usecases/result.h"

#include <QCoroTask>
#include <memory>
#include <type_traits>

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

namespace zen {

// A use case that forwards its parameter to one repository operation and returns its result
// unchanged. Operations of use cases without input take no argument.
template <typename Repository, typename Type, typename Params, auto Operation>
class RepositoryUseCase : public UseCase<Type, Params> {
public:
    explicit RepositoryUseCase(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) { }

    QCoro::Task<Result<Type>> call(Params params) override
    {
        if constexpr (std::is_invocable_v<decltype(Operation), Repository &>)
            return ((*m_repository).*Operation)();
        else
            return ((*m_repository).*Operation)(std::move(params));
    }

    const std::shared_ptr<Repository> &repository() const { return m_repository; }

private:
    std::shared_ptr<Repository> m_repository;
};

} // namespace zen
