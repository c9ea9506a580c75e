/*
 * Declares the repository that sits between the notifications use case and the remote data source,
 * turning the source's reply or exception into a Result.
 */
#pragma once
#include "features/notification/data/datasource/notifaction.remote.datasource.h"
#include "features/notification/domain/repositories/notifiction_repository.h"

#include <memory>

namespace zen::notification {

class NotifictionRepositoryImpl : public NotifictionRepository {
public:
    explicit NotifictionRepositoryImpl(std::shared_ptr<NotifictionRemoteDataSource> remote);

    QCoro::Task<Result<NotifictionResponseModel>> sendHelpRequest(NotifictionRequestModel body) override;

private:
    // Held through the interface, so another data source can be passed in without changing this
    // class.
    std::shared_ptr<NotifictionRemoteDataSource> m_remote;
};

} // namespace zen::notification
