#pragma once
// The application's route table and the router built from it.
#include "core/navigation/router.h"

namespace zen {

QList<RouteDef> routeTable();
// The router with the table and `Routes::initialRoute()`, read when it is built.
std::unique_ptr<Router> buildRouter();

} // namespace zen
