#include "user_local_datasource.h"

#include "core/error/exceptions.h"
#include "core/prefs/preferences_store.h"

namespace zen::auth {

UserLocalDatasourceImpl::UserLocalDatasourceImpl(std::shared_ptr<PreferencesStore> prefs) : m_prefs(std::move(prefs))
{
}

bool UserLocalDatasourceImpl::cacheUserData(const UserModel &user)
{
    return m_prefs->setString(QString::fromLatin1(CachedUserKey), QString::fromUtf8(user.toStorageText()));
}

UserModel UserLocalDatasourceImpl::getUserData()
{
    std::optional<UserModel> user = UserModel::fromStorage(*m_prefs);
    if (!user)
        throw CacheException();
    return *user;
}

} // namespace zen::auth
