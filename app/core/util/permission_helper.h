#pragma once
// Camera, microphone and Bluetooth permissions for live classes. A Linux desktop has no permission
// prompt: a device the system exposes counts as granted, a missing one as restricted.
#include <QList>
#include <QPair>
#include <QString>

namespace zen {

enum class Permission { Camera, Microphone, Bluetooth };
enum class PermissionStatus { Granted, Denied, Restricted };

QString permissionStatusName(PermissionStatus status);

namespace PermissionHelper {

// In the order camera, microphone, Bluetooth. `root` lets tests point at a fake file system.
QList<QPair<Permission, PermissionStatus>> requestPermissionsForZoomClass(const QString &root = QStringLiteral("/"));

} // namespace PermissionHelper
} // namespace zen
