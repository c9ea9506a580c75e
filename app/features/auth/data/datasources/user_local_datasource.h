#pragma once
// Writes and reads the signed-in user in the preferences store.
#include "core/usecases/result.h"
#include "features/auth/data/models/user_model.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace zen {
class PreferencesStore;
}

namespace zen::auth {

class UserLocalDatasource {
public:
    virtual ~UserLocalDatasource() = default;
    // Replaces the cached user; the new value is visible to readers at once. False when the store
    // could not persist it.
    virtual bool cacheUserData(const UserModel &user) = 0;
    // The cached user; throws CacheException when there is none, JsonDecodeError / JsonTypeError for
    // a damaged entry.
    virtual UserModel getUserData() = 0;
};

// The one guarded read of the cached user for everything outside this data source (the first route,
// the application-wide session, the state holders that send the user's id): none when nobody is
// cached, and none when the entry is damaged (not JSON, not an object of texts), which is logged at
// error level. The second form reads the store registered in `sl`.
std::optional<UserModel> cachedUserOrNone(const PreferencesStore &prefs);
std::optional<UserModel> cachedUserOrNone();
// The id that requests send for the cached user: its id, or "0" when nobody is cached, the entry is
// damaged or the user has no id. The second form reads the store registered in `sl` and logs when it
// falls back to "0".
QString cachedUserIdOrZero(const PreferencesStore &prefs);
QString cachedUserIdOrZero();

class UserLocalDatasourceImpl : public UserLocalDatasource {
public:
    explicit UserLocalDatasourceImpl(std::shared_ptr<PreferencesStore> prefs);
    bool cacheUserData(const UserModel &user) override;
    UserModel getUserData() override;

private:
    std::shared_ptr<PreferencesStore> m_prefs;
};

} // namespace zen::auth
