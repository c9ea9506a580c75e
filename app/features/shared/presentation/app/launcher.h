#pragma once
// The `Launcher` singleton of QML: opens outside addresses through the UrlLauncher of the service
// locator (its allow-list keeps to http, https, mailto and tel).
#include "core/util/url_launcher.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace zen {

class Launcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Launcher(QObject *parent = nullptr);

    Q_INVOKABLE bool canLaunch(const QString &url) const;
    Q_INVOKABLE bool launch(const QString &url);

private:
    UrlLauncher &launcher() const;
    mutable std::shared_ptr<UrlLauncher> m_launcher;
};

} // namespace zen
