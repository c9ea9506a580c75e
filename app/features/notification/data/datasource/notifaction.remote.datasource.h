#pragma once
// The notifications endpoint of the service, "userNotification": one student's notifications.
#include "core/network/http_client.h"
#include "features/notification/data/model/notifaction_request_model.h"
#include "features/notification/data/model/notifaction_response_model.h"

#include <QCoroTask>
#include <memory>

namespace zen::notification {

// Gives the decoded reply or throws (ServerException for a status other than 200, NetworkException,
// JsonDecodeError, JsonTypeError). A bare null reply reads as an empty one.
class NotifictionRemoteDataSource {
public:
    virtual ~NotifictionRemoteDataSource() = default;
    virtual QCoro::Task<NotifictionResponseModel> sendHelpRequest(NotifictionRequestModel body) = 0;
};

class NotifictionRemoteDataSourceImpl : public NotifictionRemoteDataSource {
public:
    explicit NotifictionRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<NotifictionResponseModel> sendHelpRequest(NotifictionRequestModel body) override;

private:
    QCoro::Task<NotifictionResponseModel> _getCenterDataFromUrl(NotifictionRequestModel body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::notification
