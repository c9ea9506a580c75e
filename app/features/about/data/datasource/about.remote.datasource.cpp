#include "about.remote.datasource.h"

#include "core/network/api_request.h"

namespace zen::about {

AboutRemoteDataSourceImpl::AboutRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<OrganistionResponseModel> AboutRemoteDataSourceImpl::sendHelpRequest(OrganistionRequestModel body)
{
    return _getCenterDataFromUrl(std::move(body));
}

QCoro::Task<OrganistionResponseModel> AboutRemoteDataSourceImpl::_getCenterDataFromUrl(OrganistionRequestModel body)
{
    // The plain request: "BODY: " before sending, the whole answer, and only an object is a page
    // reply (a bare null is a type error).
    co_return OrganistionResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("getallotherpages"), body.toJson(), RequestOptions{}));
}

} // namespace zen::about
