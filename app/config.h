#pragma once
// The environments.
#include <QList>
#include <QMap>
#include <QString>

namespace zen {

class ConfigEnvironments {
public:
    // The environment in use: "prod".
    static QMap<QString, QString> getEnvironments();
    static const QList<QMap<QString, QString>> &availableEnvironments();
};

} // namespace zen
