#pragma once
// The `SizeConfig` singleton of QML: the window's metrics and the base unit (10 logical pixels) of
// every size in the screens. The application view calls init with the window's size on every change.
#include "core/theme/size_config.h"

#include <QObject>
#include <QQmlEngine>

namespace zen {

class SizeConfigQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SizeConfig)
    QML_SINGLETON
    Q_PROPERTY(double unit READ unit NOTIFY changed)
    Q_PROPERTY(double screenWidth READ screenWidth NOTIFY changed)
    Q_PROPERTY(double screenHeight READ screenHeight NOTIFY changed)

public:
    using QObject::QObject;

    double unit() const { return SizeConfig::unit; }
    double screenWidth() const { return SizeConfig::screenWidth; }
    double screenHeight() const { return SizeConfig::screenHeight; }

    Q_INVOKABLE void init(double width, double height)
    {
        const bool same = width == SizeConfig::screenWidth && height == SizeConfig::screenHeight;
        SizeConfig::init(width, height);
        if (!same)
            Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
};

} // namespace zen
