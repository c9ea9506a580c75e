/*
 * Defines the states of the notifications screen and the maps QML reads from them. The initial and
 * loading states carry no data and have no qmlFields overload here; the loaded and error states
 * each fill one key, which the bloc's getters look up by the same text.
 */
#pragma once
#include "features/notification/data/model/notifaction_response_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <variant>

namespace zen::notification {

struct NotificationInitial {
    bool operator==(const NotificationInitial &) const = default;
};
struct NotificationLoading {
    bool operator==(const NotificationLoading &) const = default;
};
// The notifications in reply order (possibly none).
struct NotificationLoaded {
    // A plain list, not an optional: the bloc turns a reply without a list into NotificationError
    // before this state is built.
    QList<NotifictionData> notifications;
    bool operator==(const NotificationLoaded &) const = default;
};
struct NotificationError {
    QString message;
    bool operator==(const NotificationError &) const = default;
};

using NotificationState = std::variant<NotificationInitial, NotificationLoading, NotificationLoaded, NotificationError>;

// QML reads what a notification shows: {"title", "description", "image", "timestamp"}, an absent
// field as "".
inline QVariantMap qmlFields(const NotificationLoaded &s)
{
    QVariantList list;
    // One row is appended per notification, so the final size is known and the list need not grow
    // step by step.
    list.reserve(s.notifications.size());
    // Rows keep the list's order. The user id, record id, device token, read status and send
    // fields are left out, so a binding to one of them needs a new key here.
    for (const NotifictionData &n : s.notifications)
        list << QVariantMap{{QStringLiteral("title"), n.title.value_or(QString())},
                            {QStringLiteral("description"), n.description.value_or(QString())},
                            {QStringLiteral("image"), n.image.value_or(QString())},
                            {QStringLiteral("timestamp"), n.timestamp.value_or(QString())}};
    return {{QStringLiteral("notifications"), list}};
}
// An error has no "notifications" key, so the bloc's list getter falls back to an empty list.
inline QVariantMap qmlFields(const NotificationError &s)
{
    return {{QStringLiteral("message"), s.message}};
}

} // namespace zen::notification
