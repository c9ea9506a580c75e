/*
 * Fetches the download categories and one category's documents through the shared HTTP client and
 * decodes each reply into its model. The public methods start a private coroutine and hand its
 * task straight back.
 */
#include "download_remote_datasource.h"

#include "core/network/api_request.h"

namespace zen::free_download {

DownloadRemoteDataSourceImpl::DownloadRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<DownloadCategoryResponse> DownloadRemoteDataSourceImpl::getDownloadCategoryData()
{
    return _getDownloadCategoryDataFromUrl();
}

QCoro::Task<DownloadCategoryResponse> DownloadRemoteDataSourceImpl::_getDownloadCategoryDataFromUrl()
{
    // A GET: the answer line is the only one.
    co_return DownloadCategoryResponse::fromJson(co_await getJson(*m_http, QStringLiteral("getdownloadcategory")));
}

QCoro::Task<DownloadContentResponse> DownloadRemoteDataSourceImpl::getDownloadContentData(DownloadContentBody body)
{
    // The body is moved into the coroutine's own by-value parameter, which outlives this call; a
    // reference to the local would dangle once the task is returned.
    return _getDownloadContentDataFromUrl(std::move(body));
}

QCoro::Task<DownloadContentResponse>
DownloadRemoteDataSourceImpl::_getDownloadContentDataFromUrl(DownloadContentBody body)
{
    co_return DownloadContentResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("getdownloads"), body.toJson(), RequestOptions{}));
}

} // namespace zen::free_download
