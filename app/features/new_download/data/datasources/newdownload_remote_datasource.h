#pragma once
// The alerts of the service: the latest alerts, the job, exam and institute categories, and the
// alerts of one category.
#include "core/network/http_client.h"
#include "features/new_download/data/models/alert_category.response.h"
#include "features/new_download/data/models/alert_detail.body.h"
#include "features/new_download/data/models/alert_detail.response.h"
#include "features/new_download/data/models/newdownload_response.h"

#include <QCoroTask>
#include <memory>

namespace zen::new_download {

// Each operation gives the decoded reply or throws: a PlainError "Failed to load data" for a status
// other than 200 (never a ServerException), NetworkException, JsonDecodeError, JsonTypeError.
class NewDownloadRemoteDataSource {
public:
    virtual ~NewDownloadRemoteDataSource() = default;
    virtual QCoro::Task<NewdownloadResponsemodel> getDownloadData() = 0;
    virtual QCoro::Task<AlertCategoryResponse> getJobCategory() = 0;
    virtual QCoro::Task<AlertCategoryResponse> getExamCategory() = 0;
    virtual QCoro::Task<AlertCategoryResponse> getInstituteCategory() = 0;
    virtual QCoro::Task<AlertDetailResponse> getJobs(AlertDetailBody body) = 0;
    virtual QCoro::Task<AlertDetailResponse> getExams(AlertDetailBody body) = 0;
    virtual QCoro::Task<AlertDetailResponse> getInstitutes(AlertDetailBody body) = 0;
};

class NewDownloadRemoteDataSourceImpl : public NewDownloadRemoteDataSource {
public:
    explicit NewDownloadRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<NewdownloadResponsemodel> getDownloadData() override;
    QCoro::Task<AlertCategoryResponse> getJobCategory() override;
    QCoro::Task<AlertCategoryResponse> getExamCategory() override;
    QCoro::Task<AlertCategoryResponse> getInstituteCategory() override;
    QCoro::Task<AlertDetailResponse> getJobs(AlertDetailBody body) override;
    QCoro::Task<AlertDetailResponse> getExams(AlertDetailBody body) override;
    QCoro::Task<AlertDetailResponse> getInstitutes(AlertDetailBody body) override;

private:
    QCoro::Task<AlertCategoryResponse> categories(QString endpoint);
    QCoro::Task<AlertDetailResponse> alerts(QString endpoint, AlertDetailBody body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::new_download
