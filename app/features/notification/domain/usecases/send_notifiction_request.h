/*
 * Binds the repository method to a callable use case at compile time.
 */
#pragma once
// Fetches the student's notifications; forwards to NotifictionRepository::sendHelpRequest.
#include "core/usecases/usecase.h"
#include "features/notification/domain/repositories/notifiction_repository.h"

namespace zen::notification {

// The member pointer in the template arguments selects the method to forward to, and the inherited
// constructors take the repository, so no body is needed here.
class SendNotifictionRequest
    : public RepositoryUseCase<NotifictionRepository, NotifictionResponseModel, NotifictionRequestModel,
                               &NotifictionRepository::sendHelpRequest> {
public:
    using RepositoryUseCase::RepositoryUseCase;
};

} // namespace zen::notification
