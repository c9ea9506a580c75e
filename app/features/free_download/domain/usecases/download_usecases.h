#pragma once
// The free-download use cases; each forwards to one operation of the DownloadRepository. The
// category list takes the accounts' empty parameter.
#include "core/usecases/usecase.h"
#include "features/free_download/domain/repositories/download.repository.h"

namespace zen::free_download {

using zen::NoParams;

// get_download_category_data
class GetDownloadCategoryData : public RepositoryUseCase<DownloadRepository, DownloadCategoryResponse, NoParams,
                                                         &DownloadRepository::getDownloadCategoryData> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

// get_download_content_data
class GetDownloadContentData
    : public RepositoryUseCase<DownloadRepository, DownloadContentResponse, DownloadContentBody,
                               &DownloadRepository::getDownloadContentData> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

} // namespace zen::free_download
