#include "device.util.h"

#include "core/log/log.h"
#include "core/prefs/preferences_store.h"

#include <QSysInfo>
#include <exception>

namespace zen {

QString SystemDeviceInfoService::machineId()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

DeviceUtilImpl::DeviceUtilImpl(std::shared_ptr<DeviceInfoService> info, std::shared_ptr<PreferencesStore> prefs)
    : m_info(std::move(info)), m_prefs(std::move(prefs))
{
}

QString DeviceUtilImpl::getDeviceId()
{
    try {
        const QString id = m_info->machineId();
        qCDebug(lcUtil).noquote() << "DeviceUtil: " + id;
        const bool cached = m_prefs->setString(QString::fromLatin1(DeviceIdKey), id);
        qCDebug(lcUtil).noquote() << QStringLiteral("isCached: ") +
                                         (cached ? QStringLiteral("true") : QStringLiteral("false"));
        return id;
    } catch (const std::exception &) {
        return QStringLiteral("NotFound");
    }
}

QString deviceIdOr(const PreferencesStore &prefs, const QString &substitute)
{
    return prefs.getString(QString::fromLatin1(DeviceIdKey)).value_or(substitute);
}

} // namespace zen
