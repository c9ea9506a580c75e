#pragma once
// The two drawer entries that call a shared operation rather than a route: the invitation to share
// the application and the store review. QML: the `DrawerActions` singleton of Zenvaro.Home.
#include <QObject>
#include <QQmlEngine>

namespace zen::home {

class DrawerActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Invite friends": the mail invitation through the launcher of the service locator.
    Q_INVOKABLE static void shareApp();
    // "Rate This App": asks the ReviewLauncher of the service locator; false when it failed (logged
    // at debug level as "InAppReview_Error: " and the error).
    Q_INVOKABLE static bool rateApp();
};

} // namespace zen::home
