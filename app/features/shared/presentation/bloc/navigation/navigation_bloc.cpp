/*
 * Keeps the signed-in user and a notification count, and publishes both through userNotifier and
 * notificationCount, not through the bloc's own state. The constructor fills them from the user
 * cached in the preferences store; LoadProfileData and SignOut events replace them later. Without
 * a store the bloc still works, with nobody signed in at the start. Callers pass a user in through
 * loadProfileData and read it back through userMap.
 */
#include "navigation_bloc.h"

#include "core/di/service_locator.h"
#include "core/navigation/router.h"
#include "core/network/api_request.h"
#include "core/prefs/preferences_store.h"
#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen {

QString navbarItemText(NavbarItem item)
{
    switch (item) {
    case NavbarItem::home:
        return QStringLiteral("NavbarItem.home");
    }
    return {};
}

static std::shared_ptr<PreferencesStore> locatorStore()
{
    return sl.isRegistered<PreferencesStore>() ? sl.get<PreferencesStore>() : nullptr;
}

NavigationBloc::NavigationBloc(QObject *parent) : NavigationBloc(locatorStore(), parent)
{
}

NavigationBloc::NavigationBloc(std::shared_ptr<PreferencesStore> prefs, QObject *parent)
    : BlocBase(parent), Bloc(NavigationState{NavbarItem::home, 0}), m_prefs(std::move(prefs))
{
    connect(&userNotifier, &SubjectSignals::changed, this, &NavigationBloc::userChanged);
    connect(&notificationCount, &SubjectSignals::changed, this, &NavigationBloc::notificationCountChanged);

    std::optional<auth::UserModel> cached;
    if (m_prefs)
        cached = auth::cachedUserOrNone(*m_prefs);
    else
        qCCritical(lcState) << "NavigationBloc: no preferences store; nobody is signed in";
    // The student's personal data is masked in the log, as in request lines.
    qCDebug(lcState).noquote() << "UserData: " + (cached ? maskedBodyText(cached->toJson()) : QStringLiteral("null"));
    userNotifier.setValue(cached);
    notificationCount.add(0);

    on<LoadProfileData>([this](const LoadProfileData &e) {
        qCDebug(lcState).noquote() << "UserData: " + maskedBodyText(e.user.toJson());
        userNotifier.setValue(e.user);
    });
    // The event is accepted, but it changes no state.
    on<NavigationChanged>([](const NavigationChanged &) {});
    on<SignOut>([this](const SignOut &) { handleSignOut(); });
}

void NavigationBloc::handleSignOut()
{
    // Every student's payment reports that wait for the service's verdict (and paid orders) outlive
    // the sign-out: the money was taken, and they hold nothing secret.
    QList<std::pair<QString, QString>> outboxes;
    // The reports are copied out first, because the clear below takes them away with everything
    // else.
    if (m_prefs)
        for (const QString &key : m_prefs->keys())
            if (const std::optional<QString> text = m_prefs->getString(key); text && isPaymentOutboxKey(key))
                outboxes.append({key, *text});
    // Without a store this is false as well, so such a sign-out also ends in signOutFailed. The
    // reports are written back only after a clear that worked.
    const bool cleared = m_prefs && m_prefs->clear();
    for (const auto &[key, text] : std::as_const(outboxes))
        if (cleared && !m_prefs->setString(key, text))
            qCCritical(lcState).noquote()
                << "NavigationBloc: the kept payment reports" << key << "could not be stored again at sign-out";
    if (!cleared)
        qCCritical(lcState) << "NavigationBloc: the preferences store could not be cleared at sign-out";
    // Nothing of the student stays in memory, whether or not the store let go of its copy.
    userNotifier.setValue(std::nullopt);
    notificationCount.add(0);
    // The user is already gone from memory when the route changes, so the page opened here finds
    // nobody signed in.
    router().goLocation(QStringLiteral("/"));
    if (!cleared)
        Q_EMIT signOutFailed(QString::fromLatin1(ClearFailedText));
}

void NavigationBloc::loadProfileData(const QVariant &user)
{
    // The type must match exactly, with no conversion tried: anything else is logged and dropped,
    // and the present user stays.
    if (user.metaType() != QMetaType::fromType<auth::UserModel>()) {
        qCCritical(lcState) << "NavigationBloc: loadProfileData needs a user record, got" << user.typeName();
        return;
    }
    add(LoadProfileData{user.value<auth::UserModel>()});
}

QVariantMap NavigationBloc::userMap() const
{
    QVariantMap m;
    if (!userNotifier.value())
        return m;
    const Json j = userNotifier.value()->toJson();
    // Only strings keep their value; for other types the key stays with an invalid QVariant. A
    // record with name "Ann" and age 7 gives "Ann" for name and undefined for age in QML.
    for (auto it = j.begin(); it != j.end(); ++it)
        m.insert(toQString(it.key()),
                 it.value().is_string() ? QVariant(toQString(it.value().get<std::string>())) : QVariant());
    return m;
}

} // namespace zen
