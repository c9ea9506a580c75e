/*
 * Builds a fixed table of environments once and finds the entry in use by its name.
 */
#include "config.h"

#include "core/app_settings/app_settings.h"

namespace zen {

const QList<QMap<QString, QString>> &ConfigEnvironments::availableEnvironments()
{
    // No code reads the "url" entries: every data source builds its own address from the service host.
    static const QList<QMap<QString, QString>> list = [] {
        // The static list is filled on the first call only, so the settings must be in place by
        // then: a service host set later does not reach these addresses.
        const QString api = AppSettings::current().serviceHost.toString() + QStringLiteral("/v_123_new_api/");
        return QList<QMap<QString, QString>>{
            {{QStringLiteral("env"), QStringLiteral("local")}, {QStringLiteral("url"), QString()}},
            {{QStringLiteral("env"), QStringLiteral("dev")}, {QStringLiteral("url"), api}},
            {{QStringLiteral("env"), QStringLiteral("QAS")}, {QStringLiteral("url"), api}},
            {{QStringLiteral("env"), QStringLiteral("prod")}, {QStringLiteral("url"), api}},
        };
    }();
    return list;
}

QMap<QString, QString> ConfigEnvironments::getEnvironments()
{
    for (const auto &e : availableEnvironments())
        if (e.value(QStringLiteral("env")) == QLatin1String("prod"))
            return e;
    // Without a matching entry the caller gets an empty map, whose lookups give empty strings.
    return {};
}

} // namespace zen
