#include "home_session.h"

#include "core/util/greeting.helper.h"

namespace zen::home {

QString HomeSession::greeting() const
{
    return GreetingHelper::getGreeting();
}

} // namespace zen::home
