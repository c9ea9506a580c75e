#pragma once
// The client's own files (the preferences store, the video cache, the general file cache) hold the
// signed-in student's data: they are for the user alone, files 0600 in folders 0700, whatever the
// process's umask. A folder or file an earlier version left open is closed when it is next used.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zen {

inline constexpr QFileDevice::Permissions PrivateFolderPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                                     QFileDevice::WriteUser | QFileDevice::ExeUser;
inline constexpr QFileDevice::Permissions PrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Whether the file or folder has exactly these owner, group and other bits.
inline bool hasPermissions(const QString &path, QFileDevice::Permissions wanted)
{
    constexpr QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return (QFileInfo(path).permissions() & ~user) == (wanted & ~user);
}

// 0600 on an existing file; true when it has that mode now.
inline bool makePrivateFile(const QString &path)
{
    return hasPermissions(path, PrivateFilePermissions) || QFile::setPermissions(path, PrivateFilePermissions);
}

// Makes the folder and any missing folders above it; every folder made here, and the folder itself,
// gets 0700 (folders above it that were there already keep their mode). False when it can't be made.
inline bool makePrivateFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString at = folder; !QFileInfo::exists(at); at = QFileInfo(at).absolutePath()) {
        missing.prepend(at);
        if (QFileInfo(at).absolutePath() == at)
            break;
    }
    for (const QString &made : std::as_const(missing))
        if (!QDir().mkdir(made, PrivateFolderPermissions) && !QFileInfo(made).isDir())
            return false;
    if (!QFileInfo(folder).isDir())
        return false;
    return hasPermissions(folder, PrivateFolderPermissions) || QFile::setPermissions(folder, PrivateFolderPermissions);
}

} // namespace zen
