// video_cache_child <cache folder> <address> [<hours ahead of the wall clock>]
// Downloads one address into a video cache on that folder and leaves when the stream ends: exit code
// 0 with a stored file, 1 without. The hours let a test make the stored copy stale for this process.
// Prints "started" once the stream is asked for, so the parent knows the folder is in use.
#include "core/clock/clock.h"
#include "core/util/custom_cache_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: video_cache_child <folder> <address> [<hours ahead>]\n");
        return 2;
    }
    const qint64 ahead = args.size() > 3 ? args.at(3).toLongLong() * 3600 * 1000 : 0;
    zen::CustomCacheManager cache(zen::CustomCacheManager::Options{args.at(1), std::make_shared<zen::SystemClock>(),
                                                                   QDateTime::currentMSecsSinceEpoch() + ahead});
    bool stored = false;
    zen::CacheFileStream *stream = cache.getFileStream(args.at(2), &app);
    QObject::connect(stream, &zen::CacheFileStream::response, [&](const zen::FileResponse &r) {
        if (std::holds_alternative<zen::CachedFile>(r))
            stored = true;
    });
    QObject::connect(stream, &zen::CacheFileStream::finished, &app, [&] { app.exit(stored ? 0 : 1); });
    std::printf("started\n");
    std::fflush(stdout);
    return app.exec();
}
