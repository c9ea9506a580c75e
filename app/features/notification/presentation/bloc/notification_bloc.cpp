/*
 * Loads the notifications of the cached user and maps each outcome to a state. The event handler
 * emits NotificationLoading, awaits the use case and passes the result to mapResult, which chooses
 * the state but does not emit it.
 */
#include "notification_bloc.h"

#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::notification {

NotifictionBloc::NotifictionBloc(std::shared_ptr<SendNotifictionRequest> send, QObject *parent)
    : BlocBase(parent), Bloc(NotificationInitial{}), m_send(std::move(send))
{
    on<LoadNotifications>([this](const LoadNotifications &) { onLoadNotifications(); });
}

void NotifictionBloc::onLoadNotifications()
{
    emitState(NotificationLoading{});
    await(m_send->call(NotifictionRequestModel{auth::cachedUserIdOrZero()}),
          [this](const Result<NotifictionResponseModel> &result) { emitState(mapResult(result)); });
}

NotificationState NotifictionBloc::mapResult(const Result<NotifictionResponseModel> &result) const
{
    // Failure and escaped error are ruled out first, because value() below is meant for a result
    // that holds a reply.
    if (result.isFailure())
        return NotificationError{result.failure().message()};
    if (result.isEscaped()) // logged by the repository's rule
        return NotificationError{result.escaped().isInternet() ? NoConnectionText : InvalidDataText};
    const auto &data = result.value().data;
    // An absent list is an error, while a present but empty one goes on to NotificationLoaded with
    // no rows.
    if (!data) {
        qCCritical(lcState) << "NotifictionBloc: the reply has no list of notifications";
        return NotificationError{InvalidDataText};
    }
    return NotificationLoaded{*data};
}

} // namespace zen::notification
