/*
 * Posts the form for one category of study modules and decodes the answer. The public method moves
 * the body into a private coroutine, which awaits the post and builds the response from its JSON.
 */
#include "module_remote_datasource.h"

#include "core/network/api_request.h"

namespace zen::modules {

ModuleRemoteDataSourceImpl::ModuleRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<SubModuleResponse> ModuleRemoteDataSourceImpl::getSubModuleData(SubModuleBody body)
{
    return _getSubModuleDataFromUrl(std::move(body));
}

// Taken by value, so the body lives in the coroutine's own frame across the await.
QCoro::Task<SubModuleResponse> ModuleRemoteDataSourceImpl::_getSubModuleDataFromUrl(SubModuleBody body)
{
    // "BODY: " before sending, the full answer line before the status check.
    co_return SubModuleResponse::fromJson(
        co_await postForm(*m_http, QStringLiteral("get_studymaterial"), body.toJson(), RequestOptions{}));
}

} // namespace zen::modules
