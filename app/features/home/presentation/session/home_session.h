#pragma once
// What the signed-in area's frame needs beyond the shared state: the greeting and the log-out.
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
    // Clears the whole preferences store (the cached user and the device identifier).
    Q_INVOKABLE bool logOut();
};

} // namespace zen::home
