#pragma once
// The first location of the router.
#include <QString>

namespace zen {

struct Routes {
    // "/root" when a signed-in user is cached, "/" when none is or the cached entry can't be read.
    static QString initialRoute();
};

} // namespace zen
