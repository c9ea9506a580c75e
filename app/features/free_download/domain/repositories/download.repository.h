#pragma once
// The free study material. No error leaves this repository: every outcome is the reply (its
// "Success" true) or a ServerFailure, whose message is the one a screen shows.
#include "core/usecases/result.h"
#include "features/free_download/data/models/download_category.response.h"
#include "features/free_download/data/models/download_content.body.h"
#include "features/free_download/data/models/download_content.response.h"

#include <QCoroTask>

namespace zen::free_download {

class DownloadRepository {
public:
    virtual ~DownloadRepository() = default;
    virtual QCoro::Task<Result<DownloadCategoryResponse>> getDownloadCategoryData() = 0;
    virtual QCoro::Task<Result<DownloadContentResponse>> getDownloadContentData(DownloadContentBody body) = 0;
};

} // namespace zen::free_download
