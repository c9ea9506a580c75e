#pragma once
// The about pages' endpoint of the service, "getallotherpages": one page's sections by page id.
#include "core/network/http_client.h"
#include "features/about/data/model/organistion_request_model.h"
#include "features/about/data/model/organistion_response_model.h"

#include <QCoroTask>
#include <memory>

namespace zen::about {

// Gives the decoded reply or throws (ServerException for a status other than 200, NetworkException,
// JsonDecodeError, JsonTypeError for a reply that is not an object or has a mistyped field).
class AboutRemoteDataSource {
public:
    virtual ~AboutRemoteDataSource() = default;
    virtual QCoro::Task<OrganistionResponseModel> sendHelpRequest(OrganistionRequestModel body) = 0;
};

class AboutRemoteDataSourceImpl : public AboutRemoteDataSource {
public:
    explicit AboutRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<OrganistionResponseModel> sendHelpRequest(OrganistionRequestModel body) override;

private:
    QCoro::Task<OrganistionResponseModel> _getCenterDataFromUrl(OrganistionRequestModel body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::about
