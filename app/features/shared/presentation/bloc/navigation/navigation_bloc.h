#pragma once
// The application-wide holder of the signed-in session: the signed-in user (an observable value) and
// the notification count of the latest dashboard (a replaying subject that starts at 0). It is the one
// owner of the session: `LoadProfileData` sets the user (login, phone-code confirmation, profile fetch
// and update send it), and `SignOut` is the one way out ("Log Out" and a "Session Expired" answer both
// send it). Everything else observes it, or reads the store through `auth::cachedUserOrNone`.
// Its own state, the selected item of the root screen, is always home.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "features/auth/data/models/user_model.h"

#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <variant>

namespace zen {

class PreferencesStore;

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
// Ends the session: clears the whole preferences store (the cached user, the device identifier and
// every other key), drops the user, sets the count back to 0 and goes to "/". A store that can't be
// cleared still leads to "/", and `signOutFailed` carries the text to show.
struct SignOut {
    bool operator==(const SignOut &) const = default;
};
using NavigationEvent = std::variant<LoadProfileData, NavigationChanged, SignOut>;

// Shown as an error message when the store could not be cleared at sign-out.
inline constexpr const char *ClearFailedText = "Unable to clear saved data.";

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

    // The store of `sl` (the service locator's factory uses this one).
    explicit NavigationBloc(QObject *parent = nullptr);
    explicit NavigationBloc(std::shared_ptr<PreferencesStore> prefs, QObject *parent = nullptr);

    ObservableValue<std::optional<auth::UserModel>> userNotifier;
    ReplaySubject<int> notificationCount;

    int notificationCountValue() const { return notificationCount.valueOr(0); }
    QVariantMap userMap() const;
    bool hasUser() const { return userNotifier.value().has_value(); }

    // The home screen writes the dashboard's count here; QML callers too.
    Q_INVOKABLE void setNotificationCount(int count) { notificationCount.add(count); }
    // Sends LoadProfileData with a user that a holder exposes to its screen as a QVariant holding an
    // auth::UserModel (LoginBloc::user). Anything else is refused and logged.
    Q_INVOKABLE void loadProfileData(const QVariant &user);
    // Sends SignOut.
    Q_INVOKABLE void signOut() { add(SignOut{}); }

Q_SIGNALS:
    void notificationCountChanged();
    void userChanged();
    // The store could not be cleared at sign-out; `message` is the text for the user.
    void signOutFailed(const QString &message);

private:
    void handleSignOut();

    std::shared_ptr<PreferencesStore> m_prefs;
};

} // namespace zen
