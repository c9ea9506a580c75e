#include "notifaction.remote.datasource.h"

#include "core/network/api_request.h"

namespace zen::notification {

namespace {

// The service answers a bare null when it has nothing to say; that reads as an empty reply (which
// has no "Success", so the repository makes it a failure).
const RequestOptions Notifications{.topLevelNull = TopLevelNull::AsEmptyObject};

} // namespace

NotifictionRemoteDataSourceImpl::NotifictionRemoteDataSourceImpl(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<NotifictionResponseModel> NotifictionRemoteDataSourceImpl::sendHelpRequest(NotifictionRequestModel body)
{
    return _getCenterDataFromUrl(std::move(body));
}

QCoro::Task<NotifictionResponseModel>
NotifictionRemoteDataSourceImpl::_getCenterDataFromUrl(NotifictionRequestModel body)
{
    co_return NotifictionResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("userNotification"), body.toJson(), Notifications));
}

} // namespace zen::notification
