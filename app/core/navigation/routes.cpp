#include "routes.h"

#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen {

QString Routes::initialRoute()
{
    // A damaged entry counts as nobody signed in (the guarded read logs it).
    return auth::cachedUserOrNone() ? QStringLiteral("/root") : QStringLiteral("/");
}

} // namespace zen
