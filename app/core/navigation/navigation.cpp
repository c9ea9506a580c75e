#include "navigation.h"

#include "core/navigation/routes.h"
#include "features/auth/presentation/bloc/login/login_bloc.h"
#include "features/home/presentation/bloc/home/home_bloc.h"

namespace zen {

namespace {
QUrl qml(const char *path)
{
    return QUrl(QString::fromLatin1(path));
}
} // namespace

// One row per route, parents before their children, children in the order they are listed:
//   name, parent, screen, query keys with defaults, extra object, state holder.
// A screen declares one property per query key (named like the key; "id" as `idValue`, or the name
// the key's third field gives), `extra` when the row takes an extra object and `bloc` when the row
// provides a state holder. Rows are added with their screens.
QList<RouteDef> routeTable()
{
    return {
        {"/", {}, qml("qrc:/qt/qml/Zenvaro/Auth/LoginScreen.qml"), {}, noExtra(), provide<auth::LoginBloc>()},
        {"/root", {}, qml("qrc:/qt/qml/Zenvaro/Home/RootScreen.qml"), {}, noExtra(), provide<home::HomeBloc>()},
    };
}

std::unique_ptr<Router> buildRouter()
{
    return std::make_unique<Router>(routeTable(), Routes::initialRoute());
}

} // namespace zen
