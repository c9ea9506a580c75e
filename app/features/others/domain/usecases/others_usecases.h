#pragma once
// The profile and support use cases; each forwards to one operation of the OthersRepository, except
// the picture-only update and the account deletion, which have no endpoint and send nothing.
#include "core/usecases/usecase.h"
#include "features/others/data/models/profile_extras.model.h"
#include "features/others/domain/repositories/others_repository.h"

#include <memory>

namespace zen::others {

// This feature's empty parameter (of the centre list); a type of its own, distinct from the
// accounts' zen::NoParams. Any two are equal.
struct NoParams {
    bool operator==(const NoParams &) const = default;
};

#define ZEN_OTHERS_USE_CASE(Name, Type, Params, Operation)                                                             \
    class Name : public RepositoryUseCase<OthersRepository, Type, Params, &OthersRepository::Operation> {              \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

ZEN_OTHERS_USE_CASE(GetProfileData, ProfilupdateResponseModel, MyProfileRequestModel, getprofileRequest)
ZEN_OTHERS_USE_CASE(UpdateProfileData, ProfilupdateResponseModel, ProfilUpdateRequestModel, sendprofileupdateRequest)
ZEN_OTHERS_USE_CASE(SendUpdatepasswordRequest, UpdatepasswordResponseModel, UpdatepasswordRequestModel, updatePassword)
ZEN_OTHERS_USE_CASE(SendHelpRequest, HelpResponseModel, HelpRequestModel, sendHelpRequest)
ZEN_OTHERS_USE_CASE(GetRechesData, CenterModel, NoParams, getCenterData)

#undef ZEN_OTHERS_USE_CASE

// A use case that holds the repository but has no operation behind it: nothing is sent, and the
// result is ServerFailure "Server Failure".
template <typename Type, typename Params>
class UnsentUseCase : public UseCase<Type, Params> {
public:
    explicit UnsentUseCase(std::shared_ptr<OthersRepository> repository) : m_repository(std::move(repository)) { }

    QCoro::Task<Result<Type>> call(Params) override
    {
        co_return Result<Type>(ServerFailure(QStringLiteral("Server Failure")));
    }

    const std::shared_ptr<OthersRepository> &repository() const { return m_repository; }

private:
    std::shared_ptr<OthersRepository> m_repository;
};

class UpdateProfileImage : public UnsentUseCase<UpdateprofilepicResponseModel, ProfileupddatepicRequestModel> {
public:
    using UnsentUseCase::UnsentUseCase;
};

class DeleteUserAccount : public UnsentUseCase<DeleteUserResponse, DeleteUserBody> {
public:
    using UnsentUseCase::UnsentUseCase;
};

} // namespace zen::others
