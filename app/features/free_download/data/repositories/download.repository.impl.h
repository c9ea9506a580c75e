/*
 * Runs each data source call through one shared rule that turns replies and errors into a Result,
 * so callers inspect the outcome instead of catching exceptions.
 */
#pragma once
#include "features/free_download/data/datasources/download_remote_datasource.h"
#include "features/free_download/domain/repositories/download.repository.h"

#include <memory>

namespace zen::free_download {

class DownloadRepositoryImpl : public DownloadRepository {
public:
    explicit DownloadRepositoryImpl(std::shared_ptr<DownloadRemoteDataSource> remote);

    QCoro::Task<Result<DownloadCategoryResponse>> getDownloadCategoryData() override;
    QCoro::Task<Result<DownloadContentResponse>> getDownloadContentData(DownloadContentBody body) override;

private:
    // Shared ownership keeps the data source alive with this repository.
    std::shared_ptr<DownloadRemoteDataSource> m_remote;
};

} // namespace zen::free_download
