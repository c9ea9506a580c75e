/*
 * Declares the repository that answers the domain's interface from the remote data source, keeping
 * no state beyond that source.
 */
#pragma once
#include "features/others/data/datasources/others_remote_datasource.h"
#include "features/others/domain/repositories/others_repository.h"

#include <memory>

namespace zen::others {

class OthersRepositoryImpl : public OthersRepository {
public:
    explicit OthersRepositoryImpl(std::shared_ptr<OthersRemoteDataSource> remote);

    QCoro::Task<Result<ProfilupdateResponseModel>> getprofileRequest(MyProfileRequestModel body) override;
    QCoro::Task<Result<ProfilupdateResponseModel>> sendprofileupdateRequest(ProfilUpdateRequestModel body) override;
    QCoro::Task<Result<UpdatepasswordResponseModel>> updatePassword(UpdatepasswordRequestModel body) override;
    QCoro::Task<Result<HelpResponseModel>> sendHelpRequest(HelpRequestModel body) override;
    QCoro::Task<Result<CenterModel>> getCenterData() override;

private:
    // Shared ownership keeps the source alive as long as the repository. It is dereferenced
    // without a check, so it must not be null.
    std::shared_ptr<OthersRemoteDataSource> m_remote;
};

} // namespace zen::others
