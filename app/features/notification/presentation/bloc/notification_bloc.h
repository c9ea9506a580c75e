#pragma once
// The state holder of the notifications screen: loads the signed-in student's notifications once per
// visit. A refusal shows the service's message; a reply without a list, an undecodable or mistyped
// one, and a lost connection show texts of their own.
#include "core/bloc/bloc.h"
#include "features/notification/domain/usecases/send_notifiction_request.h"
#include "features/notification/presentation/bloc/notification_event.h"
#include "features/notification/presentation/bloc/notification_state.h"

#include <QQmlEngine>
#include <memory>

namespace zen::notification {

class NotifictionBloc : public zen::BlocBase, public zen::Bloc<NotifictionBloc, NotificationEvent, NotificationState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The current state's fields for the screen's bindings: the loaded notifications, the error's
    // text ("" and [] otherwise).
    Q_PROPERTY(QVariantList notifications READ notifications NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    enum class Kind { NotificationInitial, NotificationLoading, NotificationLoaded, NotificationError };
    Q_ENUM(Kind)

    static inline const QString NoConnectionText = QStringLiteral("No Internet Connection");
    static inline const QString InvalidDataText = QStringLiteral("Invalid data format");

    explicit NotifictionBloc(std::shared_ptr<SendNotifictionRequest> send, QObject *parent = nullptr);

    Q_INVOKABLE void loadNotifications() { add(LoadNotifications{}); }

    QVariantList notifications() const { return fields().value(QStringLiteral("notifications")).toList(); }
    QString message() const { return fields().value(QStringLiteral("message")).toString(); }

private:
    void onLoadNotifications();
    NotificationState mapResult(const Result<NotifictionResponseModel> &result) const;

    std::shared_ptr<SendNotifictionRequest> m_send;
};

} // namespace zen::notification
