/*
 * Implements the about repository over a remote source that is passed in, so another
 * AboutRemoteDataSource can take its place.
 */
#pragma once
#include "features/about/data/datasource/about.remote.datasource.h"
#include "features/about/domain/repositories/about_repository.h"

#include <memory>

namespace zen::about {

class AboutRepositoryImpl : public AboutRepository {
public:
    explicit AboutRepositoryImpl(std::shared_ptr<AboutRemoteDataSource> remote);

    QCoro::Task<Result<OrganistionResponseModel>> sendHelpRequest(OrganistionRequestModel body) override;

private:
    // Shared ownership keeps the source alive as long as this repository.
    std::shared_ptr<AboutRemoteDataSource> m_remote;
};

} // namespace zen::about
