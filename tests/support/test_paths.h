#pragma once
// Where the checkout and the build tree are, found at run time: the build tree is the nearest
// folder above the test program that holds CMakeCache.txt, and the cache names the checkout.
// They are not compiled in, so no test object depends on the folder of the checkout and a
// compiler cache serves a clone in another folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace zen::test {

// The folder of the running program.
inline QString programDir()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

inline QString binaryDir()
{
    static const QString dir = [] {
        QDir d(programDir());
        do {
            if (d.exists(QStringLiteral("CMakeCache.txt")))
                return d.absolutePath();
        } while (d.cdUp());
        qFatal("The test program is not inside a build tree (no CMakeCache.txt above %s)", qPrintable(programDir()));
        return QString();
    }();
    return dir;
}

inline QString sourceDir()
{
    static const QString dir = [] {
        static constexpr QByteArrayView key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        QFile cache(binaryDir() + QStringLiteral("/CMakeCache.txt"));
        if (cache.open(QIODevice::ReadOnly)) {
            while (!cache.atEnd()) {
                const QByteArray line = cache.readLine().trimmed();
                if (line.startsWith(key))
                    return QString::fromUtf8(line.mid(key.size()));
            }
        }
        qFatal("%s names no source folder", qPrintable(cache.fileName()));
        return QString();
    }();
    return dir;
}

} // namespace zen::test
