#pragma once
// The repository rule shared by the features: await the data source; a record whose "Success" flag is
// true is the value; otherwise a ServerException with its "Message" is thrown and caught at once,
// logged at error level and returned as a ServerFailure. Errors that are not ServerExceptions do not
// become failures: they come back as the escaped-error outcome.
#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/usecases/result.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace zen {

// The escaped-error outcome of an exception that the repository does not turn into a failure.
EscapedError escapedFrom(std::exception_ptr error);

// A ServerFailure for a caught ServerException, logged at error level.
Failure serverFailureFrom(const ServerException &e, bool log = true);

// An UnreadableFileFailure for a file part that could not be read (nothing was sent), logged at
// error level.
Failure unreadableFileFailureFrom(const FileReadException &e);

// Runs `request` and applies `decide` to its record: `decide` returns the value, or throws
// ServerException. ServerException becomes a (logged) ServerFailure, a file part that could not be
// read an UnreadableFileFailure; anything else escapes.
template <typename T, typename Decide>
QCoro::Task<Result<T>> guardedRequest(QCoro::Task<T> request, Decide decide, bool logFailures = true)
{
    try {
        T record = co_await std::move(request);
        co_return Result<T>(decide(std::move(record)));
    } catch (const ServerException &e) {
        co_return Result<T>(serverFailureFrom(e, logFailures));
    } catch (const FileReadException &e) {
        co_return Result<T>(unreadableFileFailureFrom(e));
    } catch (...) {
        co_return Result<T>(escapedFrom(std::current_exception()));
    }
}

// The plain rule: the record's `Success` must be true, else its `Message` is the failure's message.
template <typename T>
QCoro::Task<Result<T>> successRule(QCoro::Task<T> request, bool logFailures = true)
{
    return guardedRequest<T>(
        std::move(request),
        [](T record) {
            if (record.success.value_or(false))
                return record;
            throw ServerException(record.message);
        },
        logFailures);
}

} // namespace zen
