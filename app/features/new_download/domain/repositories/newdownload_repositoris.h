#pragma once
// The alerts. Each operation gives the reply when its "Success" is true, else a ServerFailure with
// the reply's "Message" ("Server Failure" without one). Every other error (the plain "Failed to load
// data" of a status other than 200, no connection, an undecodable or mistyped reply) is not a
// failure of this repository: it comes back as the escaped outcome.
#include "core/usecases/result.h"
#include "features/new_download/data/models/alert_category.response.h"
#include "features/new_download/data/models/alert_detail.body.h"
#include "features/new_download/data/models/alert_detail.response.h"
#include "features/new_download/data/models/newdownload_response.h"

#include <QCoroTask>

namespace zen::new_download {

class NewDownloadRepository {
public:
    virtual ~NewDownloadRepository() = default;
    virtual QCoro::Task<Result<NewdownloadResponsemodel>> getDownloadData() = 0;
    virtual QCoro::Task<Result<AlertCategoryResponse>> getJobCategory() = 0;
    virtual QCoro::Task<Result<AlertCategoryResponse>> getExamCategory() = 0;
    virtual QCoro::Task<Result<AlertCategoryResponse>> getInstituteCategory() = 0;
    virtual QCoro::Task<Result<AlertDetailResponse>> getJobs(AlertDetailBody body) = 0;
    virtual QCoro::Task<Result<AlertDetailResponse>> getExams(AlertDetailBody body) = 0;
    virtual QCoro::Task<Result<AlertDetailResponse>> getInstitutes(AlertDetailBody body) = 0;
};

} // namespace zen::new_download
