#pragma once
// Writes and reads the signed-in user in the preferences store.
#include "core/usecases/result.h"
#include "features/auth/data/models/user_model.h"

#include <QCoroTask>
#include <memory>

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

class UserLocalDatasourceImpl : public UserLocalDatasource {
public:
    explicit UserLocalDatasourceImpl(std::shared_ptr<PreferencesStore> prefs);
    bool cacheUserData(const UserModel &user) override;
    UserModel getUserData() override;

private:
    std::shared_ptr<PreferencesStore> m_prefs;
};

} // namespace zen::auth
