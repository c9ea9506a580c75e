#pragma once
// The free study material of the service: the download categories and one category's documents.
#include "core/network/http_client.h"
#include "features/free_download/data/models/download_category.response.h"
#include "features/free_download/data/models/download_content.body.h"
#include "features/free_download/data/models/download_content.response.h"

#include <QCoroTask>
#include <memory>

namespace zen::free_download {

// Each operation gives the decoded reply or throws (ServerException for a status other than 200,
// NetworkException, JsonDecodeError, JsonTypeError).
class DownloadRemoteDataSource {
public:
    virtual ~DownloadRemoteDataSource() = default;
    virtual QCoro::Task<DownloadCategoryResponse> getDownloadCategoryData() = 0;
    virtual QCoro::Task<DownloadContentResponse> getDownloadContentData(DownloadContentBody body) = 0;
};

class DownloadRemoteDataSourceImpl : public DownloadRemoteDataSource {
public:
    explicit DownloadRemoteDataSourceImpl(std::shared_ptr<HttpClient> http);

    QCoro::Task<DownloadCategoryResponse> getDownloadCategoryData() override;
    QCoro::Task<DownloadContentResponse> getDownloadContentData(DownloadContentBody body) override;

private:
    QCoro::Task<DownloadCategoryResponse> _getDownloadCategoryDataFromUrl();
    QCoro::Task<DownloadContentResponse> _getDownloadContentDataFromUrl(DownloadContentBody body);

    std::shared_ptr<HttpClient> m_http;
};

} // namespace zen::free_download
