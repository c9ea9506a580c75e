#include "newdownload_remote_datasource.h"

#include "core/network/api_request.h"

namespace zen::new_download {

namespace {

// Every alert request reports a status other than 200 as the plain "Failed to load data".
// The category lists are GETs: the answer line is their only one.
const RequestOptions Categories{.nonOk = NonOkStatus::LoadFailed};
// The alert lists name their own address on the body line.
const RequestOptions Alerts{.body = BodyLog::WithUrl, .nonOk = NonOkStatus::LoadFailed};
// The latest alerts: a POST without body, and a bare null answer reads as an empty reply.
const RequestOptions Latest{.topLevelNull = TopLevelNull::AsEmptyObject, .nonOk = NonOkStatus::LoadFailed};

} // namespace

NewDownloadRemoteDataSourceImpl::NewDownloadRemoteDataSourceImpl(std::shared_ptr<HttpClient> http)
    : m_http(std::move(http))
{
}

QCoro::Task<NewdownloadResponsemodel> NewDownloadRemoteDataSourceImpl::getDownloadData()
{
    co_return NewdownloadResponsemodel::fromJson(
        co_await postEmpty(*m_http, QStringLiteral("getlatestalerts"), Latest));
}

QCoro::Task<AlertCategoryResponse> NewDownloadRemoteDataSourceImpl::getJobCategory()
{
    return categories(QStringLiteral("getjobalertcategory"));
}

QCoro::Task<AlertCategoryResponse> NewDownloadRemoteDataSourceImpl::getExamCategory()
{
    return categories(QStringLiteral("getexamalertscategory"));
}

QCoro::Task<AlertCategoryResponse> NewDownloadRemoteDataSourceImpl::getInstituteCategory()
{
    return categories(QStringLiteral("getinstitutealertcategory"));
}

QCoro::Task<AlertDetailResponse> NewDownloadRemoteDataSourceImpl::getJobs(AlertDetailBody body)
{
    return alerts(QStringLiteral("getjobs"), std::move(body));
}

QCoro::Task<AlertDetailResponse> NewDownloadRemoteDataSourceImpl::getExams(AlertDetailBody body)
{
    return alerts(QStringLiteral("getexams"), std::move(body));
}

QCoro::Task<AlertDetailResponse> NewDownloadRemoteDataSourceImpl::getInstitutes(AlertDetailBody body)
{
    return alerts(QStringLiteral("getinstitutes"), std::move(body));
}

QCoro::Task<AlertCategoryResponse> NewDownloadRemoteDataSourceImpl::categories(QString endpoint)
{
    co_return AlertCategoryResponse::fromJson(co_await getJson(*m_http, std::move(endpoint), Categories));
}

QCoro::Task<AlertDetailResponse> NewDownloadRemoteDataSourceImpl::alerts(QString endpoint, AlertDetailBody body)
{
    co_return AlertDetailResponse::fromJson(co_await postForm(*m_http, std::move(endpoint), body.toJson(), Alerts));
}

} // namespace zen::new_download
