#pragma once
// The `ConfigEnvironments` singleton of QML (in Zenvaro.Shared): the name of the environment in use,
// for the corner badge.
#include "config.h"

#include <QObject>
#include <QQmlEngine>

namespace zen {

class ConfigEnvironmentsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ConfigEnvironments)
    QML_SINGLETON
    Q_PROPERTY(QString env READ env CONSTANT)

public:
    using QObject::QObject;
    QString env() const { return ConfigEnvironments::getEnvironments().value(QStringLiteral("env")); }
};

} // namespace zen
