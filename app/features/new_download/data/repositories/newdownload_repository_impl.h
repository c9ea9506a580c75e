/*
 * Stands between the alert use cases and the remote data source: the data source reports errors by
 * throwing, while the operations here give a Result. Each operation forwards to the data source
 * method of the same name.
 */
#pragma once
#include "features/new_download/data/datasources/newdownload_remote_datasource.h"
#include "features/new_download/domain/repositories/newdownload_repositoris.h"

#include <memory>

namespace zen::new_download {

// Keeps no replies, so calling an operation again asks the data source again.
class NewDownloadRepositoryImpl : public NewDownloadRepository {
public:
    explicit NewDownloadRepositoryImpl(std::shared_ptr<NewDownloadRemoteDataSource> remote);

    QCoro::Task<Result<NewdownloadResponsemodel>> getDownloadData() override;
    QCoro::Task<Result<AlertCategoryResponse>> getJobCategory() override;
    QCoro::Task<Result<AlertCategoryResponse>> getExamCategory() override;
    QCoro::Task<Result<AlertCategoryResponse>> getInstituteCategory() override;
    QCoro::Task<Result<AlertDetailResponse>> getJobs(AlertDetailBody body) override;
    QCoro::Task<Result<AlertDetailResponse>> getExams(AlertDetailBody body) override;
    QCoro::Task<Result<AlertDetailResponse>> getInstitutes(AlertDetailBody body) override;

private:
    // Shared with whoever else holds it, and dereferenced unchecked by each operation, so the
    // constructor must be given a non-null pointer.
    std::shared_ptr<NewDownloadRemoteDataSource> m_remote;
};

} // namespace zen::new_download
