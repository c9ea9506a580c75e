/*
 * The repository, reply, request and member function are all bound as template arguments, so the
 * class adds nothing but the inherited constructors.
 */
#pragma once
// Fetches one about page; forwards to AboutRepository::sendHelpRequest.
#include "core/usecases/usecase.h"
#include "features/about/domain/repositories/about_repository.h"

namespace zen::about {

class SendOrganisationRequest : public RepositoryUseCase<AboutRepository, OrganistionResponseModel,
                                                         OrganistionRequestModel, &AboutRepository::sendHelpRequest> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

} // namespace zen::about
