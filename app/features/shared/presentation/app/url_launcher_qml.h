#pragma once
// The QML name of the one launcher: `UrlLauncher`, a singleton whose instance is the UrlLauncher of
// the service locator (a fake in tests). QML calls `UrlLauncher.canLaunch(address)` and
// `UrlLauncher.launch(address)`; launch is false for a refused address as for one the desktop could
// not open.
#include "core/util/url_launcher.h"

#include <QObject>
#include <QQmlEngine>

namespace zen {

struct UrlLauncherQml {
    Q_GADGET
    QML_FOREIGN(zen::UrlLauncher)
    QML_NAMED_ELEMENT(UrlLauncher)
    QML_SINGLETON

public:
    static UrlLauncher *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace zen
