#pragma once
// What the signed-in area's frame needs beyond the shared state: the greeting. (Signing out is
// NavigationBloc's, the owner of the session.)
#include <QObject>
#include <QQmlEngine>

namespace zen::home {

class HomeSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString greeting() const;
};

} // namespace zen::home
