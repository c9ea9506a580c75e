#include "permission_helper.h"

#include <QDir>

namespace zen {

QString permissionStatusName(PermissionStatus status)
{
    switch (status) {
    case PermissionStatus::Granted:
        return QStringLiteral("granted");
    case PermissionStatus::Denied:
        return QStringLiteral("denied");
    case PermissionStatus::Restricted:
        return QStringLiteral("restricted");
    }
    return {};
}

static PermissionStatus statusOf(const QString &dir, const QStringList &patterns)
{
    const QDir d(dir);
    if (!d.exists())
        return PermissionStatus::Restricted;
    const QStringList found = d.entryList(patterns, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return found.isEmpty() ? PermissionStatus::Restricted : PermissionStatus::Granted;
}

QList<QPair<Permission, PermissionStatus>> PermissionHelper::requestPermissionsForZoomClass(const QString &root)
{
    const QString base = QDir(root).absolutePath();
    return {
        {Permission::Camera, statusOf(base + QStringLiteral("/dev"), {QStringLiteral("video*")})},
        {Permission::Microphone, statusOf(base + QStringLiteral("/dev/snd"), {QStringLiteral("pcmC*c")})},
        {Permission::Bluetooth, statusOf(base + QStringLiteral("/sys/class/bluetooth"), {QStringLiteral("*")})},
    };
}

} // namespace zen
