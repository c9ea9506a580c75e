#include "download.repository.impl.h"

#include "core/network/repository_rule.h"

namespace zen::free_download {

namespace {

const QString UnexpectedErrorMessage = QStringLiteral("Unexpected error occurred");

// "Success" must be true; otherwise the refusal is logged with the server's message (the word
// "null" when it sent none) and becomes a ServerFailure. Whatever else goes wrong (no connection, a
// time-out, a reply that is not JSON or of the wrong shape) has been logged with its text on the way
// and becomes ServerFailure "Unexpected error occurred": the screens show a ServerFailure's message,
// never an internal text.
template <typename T>
QCoro::Task<Result<T>> downloadRule(QCoro::Task<T> request)
{
    Result<T> result = co_await guardedRequest<T>(std::move(request), [](T reply) {
        if (reply.success == true)
            return reply;
        qCCritical(lcRepo).noquote() << QStringLiteral("Server returned failure: ") +
                                            reply.message.value_or(QStringLiteral("null"));
        throw ServerException(reply.message);
    });
    if (result.isEscaped())
        co_return Result<T>(ServerFailure(UnexpectedErrorMessage));
    co_return result;
}

} // namespace

DownloadRepositoryImpl::DownloadRepositoryImpl(std::shared_ptr<DownloadRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Result<DownloadCategoryResponse>> DownloadRepositoryImpl::getDownloadCategoryData()
{
    return downloadRule(m_remote->getDownloadCategoryData());
}

QCoro::Task<Result<DownloadContentResponse>> DownloadRepositoryImpl::getDownloadContentData(DownloadContentBody body)
{
    return downloadRule(m_remote->getDownloadContentData(std::move(body)));
}

} // namespace zen::free_download
