#pragma once
// The profile and support endpoints of the service: the profile lookup and update, the change of
// password, the help and enquiry form and the list of centres.
#include "core/network/http_client.h"
#include "features/others/data/models/profile.model.h"
#include "features/others/data/models/reach_us.response.model.h"
#include "features/others/data/models/support.model.h"

#include <QCoroTask>
#include <memory>

namespace zen::others {

// Each operation gives the decoded reply (a JSON null reply reads as {}) or throws: ServerException
// for a status other than 200, NetworkException, JsonDecodeError, JsonTypeError, and for the update
// FileReadException when its picture can't be read (then nothing is sent).
class OthersRemoteDataSource {
public:
    virtual ~OthersRemoteDataSource() = default;
    virtual QCoro::Task<ProfilupdateResponseModel> getProfileData(MyProfileRequestModel body) = 0;
    virtual QCoro::Task<ProfilupdateResponseModel> sendprofileupdateRequest(ProfilUpdateRequestModel body) = 0;
    virtual QCoro::Task<UpdatepasswordResponseModel> updatePassword(UpdatepasswordRequestModel body) = 0;
    virtual QCoro::Task<HelpResponseModel> sendHelpRequest(HelpRequestModel body) = 0;
    virtual QCoro::Task<CenterModel> getCenterData() = 0;
};

class OthersRemoteDataSourceImpl : public OthersRemoteDataSource {
public:
    explicit OthersRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<ProfilupdateResponseModel> getProfileData(MyProfileRequestModel body) override;
    QCoro::Task<ProfilupdateResponseModel> sendprofileupdateRequest(ProfilUpdateRequestModel body) override;
    QCoro::Task<UpdatepasswordResponseModel> updatePassword(UpdatepasswordRequestModel body) override;
    QCoro::Task<HelpResponseModel> sendHelpRequest(HelpRequestModel body) override;
    QCoro::Task<CenterModel> getCenterData() override;

private:
    QCoro::Task<ProfilupdateResponseModel> _getProfileDataFromUrl(ProfilUpdateRequestModel body);
    QCoro::Task<UpdatepasswordResponseModel> _getUpdatePasswordFromUrl(UpdatepasswordRequestModel body);
    QCoro::Task<HelpResponseModel> _getHelpDataFromUrl(HelpRequestModel body);
    QCoro::Task<CenterModel> _getCenterDataFromUrl();

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::others
