// What a screen test asks of a page a route opened: the route's own screen on show, with the state
// holder its route provides, and not the router's error page, which names the route too.
#pragma once

#include "core/navigation/router.h"

#include <QQuickItem>
#include <QString>

namespace zen::test {

// Empty when `page` is the route `route` showing its screen `screenName`, which holds the state
// holder the route provides (`holder`) or none (no holder made, no `bloc` given); otherwise what
// differs.
inline QString routeScreenFault(RoutePage *page, const QString &route, const QString &screenName, bool holder)
{
    if (!page)
        return QStringLiteral("no page");
    if (page->isError())
        return QStringLiteral("the router's error page: ") + page->errorText();
    if (page->name() != route)
        return QStringLiteral("the page of ") + page->name();
    auto *screen = qobject_cast<QQuickItem *>(page->screen());
    if (!screen)
        return QStringLiteral("no screen on the page");
    if (screen->objectName() != screenName)
        return QStringLiteral("the screen ") + screen->objectName();
    if (!screen->isVisible())
        return QStringLiteral("the screen is hidden");
    auto *given = screen->property("bloc").value<QObject *>();
    if (holder && (!page->blocCreated() || !given || given != page->bloc()))
        return QStringLiteral("the screen holds no state holder of its route");
    if (!holder && (page->blocCreated() || given))
        return QStringLiteral("a state holder on a route that provides none");
    return {};
}

} // namespace zen::test
