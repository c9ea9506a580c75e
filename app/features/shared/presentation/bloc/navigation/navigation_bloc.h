#pragma once
// The application-wide holder of the signed-in user (an observable value) and of the notification
// count of the latest dashboard (a replaying subject that starts at 0). Its own state, the selected
// item of the root screen, is always home.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/data/models/user_model.h"

#include <QQmlEngine>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace zen {

enum class NavbarItem { home };
QString navbarItemText(NavbarItem item); // "NavbarItem.home"

struct NavigationState {
    NavbarItem item = NavbarItem::home;
    int index = 0;
    bool operator==(const NavigationState &) const = default;
};

struct LoadProfileData {
    auth::UserModel user;
    bool operator==(const LoadProfileData &) const = default;
};
// Declared and handled; nothing sends it.
struct NavigationChanged {
    bool operator==(const NavigationChanged &) const = default;
};
using NavigationEvent = std::variant<LoadProfileData, NavigationChanged>;

class NavigationBloc : public zen::BlocBase, public zen::Bloc<NavigationBloc, NavigationEvent, NavigationState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Taken from the service locator")
    Q_PROPERTY(int notificationCount READ notificationCountValue NOTIFY notificationCountChanged)
    Q_PROPERTY(QVariantMap user READ userMap NOTIFY userChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)

public:
    enum class Kind { NavigationState };
    Q_ENUM(Kind)

    explicit NavigationBloc(QObject *parent = nullptr);

    ObservableValue<std::optional<auth::UserModel>> userNotifier;
    ReplaySubject<int> notificationCount;

    int notificationCountValue() const { return notificationCount.valueOr(0); }
    QVariantMap userMap() const;
    bool hasUser() const { return userNotifier.value().has_value(); }

    // The home screen writes the dashboard's count here; QML callers too.
    Q_INVOKABLE void setNotificationCount(int count) { notificationCount.add(count); }

Q_SIGNALS:
    void notificationCountChanged();
    void userChanged();
};

} // namespace zen
