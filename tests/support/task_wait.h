#pragma once
// Drives a task to completion in a test. QCoro 0.8's waitFor() never returns when the task throws
// (its nested loop is never quit), so this wrapper catches inside the task and rethrows outside.
#include <QCoroTask>
#include <exception>
#include <optional>

namespace zentest {

template <typename T>
T waitFor(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    std::optional<T> value;
    auto run = [&](QCoro::Task<T> t) -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(t));
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(run(std::move(task)));
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace zentest
