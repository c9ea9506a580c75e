/*
 * Keeps the signed-in user as one JSON text in the preferences store and reads it back strictly or
 * leniently. UserLocalDatasourceImpl lets a damaged entry throw, while the free functions log it
 * and report no user; both read through UserModel::fromStorage.
 */
#include "user_local_datasource.h"

#include "core/di/service_locator.h"
#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/prefs/preferences_store.h"

namespace zen::auth {

std::optional<UserModel> cachedUserOrNone(const PreferencesStore &prefs)
{
    try {
        return UserModel::fromStorage(prefs);
    } catch (const ZenException &e) {
        qCCritical(lcApp).noquote() << "The cached user can't be read; nobody is signed in:" << e.text();
    } catch (const std::exception &e) {
        qCCritical(lcApp).noquote() << "The cached user can't be read; nobody is signed in:" << e.what();
    }
    return std::nullopt;
}

std::optional<UserModel> cachedUserOrNone()
{
    // The registration is checked first, so `get` is called only for a registered store.
    const auto prefs = sl.isRegistered<PreferencesStore>() ? sl.get<PreferencesStore>() : nullptr;
    if (!prefs) {
        qCCritical(lcApp) << "No preferences store is registered; nobody is signed in";
        return std::nullopt;
    }
    return cachedUserOrNone(*prefs);
}

QString cachedUserIdOrZero(const PreferencesStore &prefs)
{
    const std::optional<UserModel> user = cachedUserOrNone(prefs);
    return user && user->id ? *user->id : QStringLiteral("0");
}

QString cachedUserIdOrZero()
{
    const std::optional<UserModel> user = cachedUserOrNone();
    // Only an absent id falls back to "0"; an id that is present but empty is returned as it is.
    if (user && user->id)
        return *user->id;
    qCWarning(lcApp).noquote() << QStringLiteral("%1; the request sends the user id 0")
                                      .arg(user ? QStringLiteral("The signed-in user has no id")
                                                : QStringLiteral("Nobody is signed in"));
    return QStringLiteral("0");
}

UserLocalDatasourceImpl::UserLocalDatasourceImpl(std::shared_ptr<PreferencesStore> prefs) : m_prefs(std::move(prefs))
{
}

bool UserLocalDatasourceImpl::cacheUserData(const UserModel &user)
{
    // The key and the text type must match what UserModel::fromStorage looks for, since it rejects
    // an entry that is not a QString.
    return m_prefs->setString(QString::fromLatin1(CachedUserKey), QString::fromUtf8(user.toStorageText()));
}

UserModel UserLocalDatasourceImpl::getUserData()
{
    std::optional<UserModel> user = UserModel::fromStorage(*m_prefs);
    // Only a missing entry becomes CacheException, which the repository maps to CacheFailure;
    // errors of a damaged entry pass through unchanged.
    if (!user)
        throw CacheException();
    return *user;
}

} // namespace zen::auth
