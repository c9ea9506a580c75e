#include "routes.h"

#include "core/log/log.h"
#include "features/auth/data/models/user_model.h"

#include <exception>

namespace zen {

QString Routes::initialRoute()
{
    try {
        if (auth::UserModel::fromStorage())
            return QStringLiteral("/root");
    } catch (const std::exception &e) {
        qCWarning(lcNav) << "Routes: the cached user can't be read, starting signed out:" << e.what();
    } catch (...) {
        qCWarning(lcNav) << "Routes: the cached user can't be read, starting signed out";
    }
    return QStringLiteral("/");
}

} // namespace zen
