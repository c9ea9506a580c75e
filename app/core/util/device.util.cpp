/*
 * Derives the identifier of this machine for this application and records it in the preferences.
 * The raw machine id is taken once, at construction; machineId() computes the same UUID from it on
 * each call. getDeviceId() writes the result under DeviceIdKey, and deviceIdOr() later reads that
 * key without computing anything.
 */
#include "device.util.h"

#include "core/log/log.h"
#include "core/prefs/preferences_store.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSysInfo>
#include <exception>

namespace zen {

SystemDeviceInfoService::SystemDeviceInfoService(QByteArray machineId) : m_machineId(std::move(machineId))
{
}

QByteArray SystemDeviceInfoService::systemMachineId()
{
    return QSysInfo::machineUniqueId();
}

const QUuid &SystemDeviceInfoService::applicationId()
{
    static const QUuid id(QStringLiteral("c037a47d-a059-4ca1-9ead-c75c7e7ac948"));
    return id;
}

QString SystemDeviceInfoService::applicationSpecificId(const QByteArray &machineId, const QUuid &app)
{
    const QByteArray id = machineId.trimmed();
    if (id.isEmpty())
        return QString();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{32}$"));
    // 32 hex digits become the 16 raw bytes they spell, so upper and lower case give the same key;
    // other text is the key byte for byte.
    const QByteArray key = hex.match(QString::fromLatin1(id)).hasMatch() ? QByteArray::fromHex(id) : id;
    QByteArray bytes = QMessageAuthenticationCode::hash(app.toRfc4122(), key, QCryptographicHash::Sha256).left(16);
    // Only the marked bits change: 0xA7 in byte 6 becomes 0x47, and 0xC5 in byte 8 becomes 0x85.
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x40); // version 4
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80); // the RFC 4122 variant
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

QString SystemDeviceInfoService::machineId()
{
    return applicationSpecificId(m_machineId, applicationId());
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
        // A false result is only logged; the caller still gets the id.
        const bool cached = m_prefs->setString(QString::fromLatin1(DeviceIdKey), id);
        qCDebug(lcUtil).noquote() << QStringLiteral("isCached: ") +
                                         (cached ? QStringLiteral("true") : QStringLiteral("false"));
        return id;
    } catch (const std::exception &) {
        // This text is returned but not stored.
        return QStringLiteral("NotFound");
    }
}

QString deviceIdOr(const PreferencesStore &prefs, const QString &substitute)
{
    return prefs.getString(QString::fromLatin1(DeviceIdKey)).value_or(substitute);
}

} // namespace zen
