#include "others_remote_datasource.h"

#include "core/log/log.h"
#include "core/network/api_request.h"

namespace zen::others {

namespace {

// The service answers a bare JSON null on these endpoints when it has nothing to say; it reads as {}
// (and so as an answer without "Success"). The profile requests log their body before sending.
const RequestOptions BodyLogged{.topLevelNull = TopLevelNull::AsEmptyObject};
// The change of password and the enquiry log no body (the change's three fields are passwords).
const RequestOptions BodyUnlogged{.body = BodyLog::None, .topLevelNull = TopLevelNull::AsEmptyObject};

} // namespace

OthersRemoteDataSourceImpl::OthersRemoteDataSourceImpl(std::shared_ptr<HttpClient> http) : m_http(std::move(http))
{
}

QCoro::Task<ProfilupdateResponseModel> OthersRemoteDataSourceImpl::getProfileData(MyProfileRequestModel body)
{
    qCDebug(lcNetwork) << "Profile lookup";
    co_return ProfilupdateResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("myprofile"), body.toJson(), BodyLogged));
}

QCoro::Task<ProfilupdateResponseModel>
OthersRemoteDataSourceImpl::sendprofileupdateRequest(ProfilUpdateRequestModel body)
{
    return _getProfileDataFromUrl(std::move(body));
}

QCoro::Task<ProfilupdateResponseModel> OthersRemoteDataSourceImpl::_getProfileDataFromUrl(ProfilUpdateRequestModel body)
{
    qCDebug(lcNetwork) << "Profile update";
    QList<MultipartFile> files;
    if (body.picture)
        files.append(*body.picture);
    co_return ProfilupdateResponseModel::fromJson(
        co_await postMultipart(*m_http, QStringLiteral("updateprofile"), body.toJson(), std::move(files), BodyLogged));
}

QCoro::Task<UpdatepasswordResponseModel> OthersRemoteDataSourceImpl::updatePassword(UpdatepasswordRequestModel body)
{
    return _getUpdatePasswordFromUrl(std::move(body));
}

QCoro::Task<UpdatepasswordResponseModel>
OthersRemoteDataSourceImpl::_getUpdatePasswordFromUrl(UpdatepasswordRequestModel body)
{
    co_return UpdatepasswordResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("updatepassword"), body.toJson(), BodyUnlogged));
}

QCoro::Task<HelpResponseModel> OthersRemoteDataSourceImpl::sendHelpRequest(HelpRequestModel body)
{
    return _getHelpDataFromUrl(std::move(body));
}

QCoro::Task<HelpResponseModel> OthersRemoteDataSourceImpl::_getHelpDataFromUrl(HelpRequestModel body)
{
    co_return HelpResponseModel::fromJson(
        co_await postForm(*m_http, QStringLiteral("common_enquiry"), body.toJson(), BodyUnlogged));
}

QCoro::Task<CenterModel> OthersRemoteDataSourceImpl::getCenterData()
{
    return _getCenterDataFromUrl();
}

QCoro::Task<CenterModel> OthersRemoteDataSourceImpl::_getCenterDataFromUrl()
{
    co_return CenterModel::fromJson(co_await postEmpty(*m_http, QStringLiteral("centerslist"), BodyUnlogged));
}

} // namespace zen::others
