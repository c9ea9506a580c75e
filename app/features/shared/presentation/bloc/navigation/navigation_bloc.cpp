#include "navigation_bloc.h"

namespace zen {

QString navbarItemText(NavbarItem item)
{
    switch (item) {
    case NavbarItem::home:
        return QStringLiteral("NavbarItem.home");
    }
    return {};
}

NavigationBloc::NavigationBloc(QObject *parent) : BlocBase(parent), Bloc(NavigationState{NavbarItem::home, 0})
{
    connect(&userNotifier, &SubjectSignals::changed, this, &NavigationBloc::userChanged);
    connect(&notificationCount, &SubjectSignals::changed, this, &NavigationBloc::notificationCountChanged);

    std::optional<auth::UserModel> cached;
    try {
        cached = auth::UserModel::fromStorage();
    } catch (const std::exception &e) {
        // A damaged entry counts as nobody signed in here; the login screen replaces it.
        qCCritical(lcState) << "NavigationBloc: cached user unreadable:" << e.what();
    }
    qCDebug(lcState).noquote() << "UserData: " + (cached ? cached->toString() : QStringLiteral("null"));
    userNotifier.setValue(cached);
    notificationCount.add(0);

    on<LoadProfileData>([this](const LoadProfileData &e) {
        qCDebug(lcState).noquote() << "UserData: " + mapText(e.user.toJson());
        userNotifier.setValue(e.user);
    });
    on<NavigationChanged>([](const NavigationChanged &) {});
}

QVariantMap NavigationBloc::userMap() const
{
    QVariantMap m;
    if (!userNotifier.value())
        return m;
    const Json j = userNotifier.value()->toJson();
    for (auto it = j.begin(); it != j.end(); ++it)
        m.insert(toQString(it.key()),
                 it.value().is_string() ? QVariant(toQString(it.value().get<std::string>())) : QVariant());
    return m;
}

} // namespace zen
