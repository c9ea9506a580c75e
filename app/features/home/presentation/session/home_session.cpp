#include "home_session.h"

#include "core/di/service_locator.h"
#include "core/log/log.h"
#include "core/prefs/preferences_store.h"
#include "core/util/greeting.helper.h"

namespace zen::home {

QString HomeSession::greeting() const
{
    return GreetingHelper::getGreeting();
}

bool HomeSession::logOut()
{
    const bool cleared = sl.get<PreferencesStore>()->clear();
    if (!cleared)
        qCCritical(lcState) << "The preferences could not be cleared at log-out";
    return cleared;
}

} // namespace zen::home
