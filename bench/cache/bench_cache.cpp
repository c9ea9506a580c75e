// Video cache figures, against the stand-in running as its own process on 127.0.0.1:
//  - throughput: a 1 GiB file downloaded by the cache (a fresh process and a fresh cache folder each
//    time) and by `curl -o` into the same folder, alternately; medians of the runs and their ratio
//    (budget: the cache at least 0.9 of curl);
//  - peak resident memory of a process that downloads a 64 MiB and a 1 GiB file through the cache
//    (budget: they differ by at most 4 MiB, since the body streams to disk).
// Exit code 2 when a budget is missed.
//
// Run: build/release/bench/cache/bench_cache [--runs N] [--dir FOLDER] [--mib SIZE]
// The folder (default: bench-cache-work beside the program) holds the served files and the downloads,
// so both clients write to the same disk; about three times SIZE must be free there.
#include "core/clock/clock.h"
#include "core/util/custom_cache_manager.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The child: one download through a fresh cache; prints "<seconds> <bytes> <peak KiB>".
int runChild(const QString &url, const QString &folder)
{
    zen::CustomCacheManager cache(zen::CustomCacheManager::Options{folder, std::make_shared<zen::SystemClock>(), {}});
    QElapsedTimer timer;
    timer.start();
    std::optional<zen::CachedFile> stored;
    zen::CacheFileStream *stream = cache.getFileStream(url, qApp);
    QObject::connect(stream, &zen::CacheFileStream::response, [&](const zen::FileResponse &r) {
        if (const auto *f = std::get_if<zen::CachedFile>(&r))
            stored = *f;
    });
    QObject::connect(stream, &zen::CacheFileStream::failed, [](const zen::CacheError &e) {
        std::fprintf(stderr, "download failed: %s\n", qPrintable(e.message));
    });
    QObject::connect(stream, &zen::CacheFileStream::finished, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!stored)
        return 1;
    std::printf("%.6f %lld %lld\n", seconds, static_cast<long long>(stored->size),
                static_cast<long long>(peakResidentKiB()));
    return 0;
}

bool makeFile(const QString &path, qint64 size)
{
    if (QFileInfo(path).size() == size)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Incompressible bytes: a random block, changed for every MiB.
    QByteArray block(kMiB, Qt::Uninitialized);
    QRandomGenerator gen(42);
    gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
    for (qint64 written = 0; written < size; written += kMiB) {
        reinterpret_cast<quint64 *>(block.data())[0] = quint64(written);
        if (f.write(block.constData(), std::min(kMiB, size - written)) < 0)
            return false;
    }
    return f.flush();
}

// CPU time (user + system) of the children waited for so far: the difference over one run is that
// run's, a figure the machine's other load disturbs less than the wall time.
double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

struct ChildResult {
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 bytes = 0;
    qint64 peakKiB = 0;
};

std::optional<ChildResult> cacheRun(const QString &url, const QString &folder)
{
    QDir(folder).removeRecursively();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = childrenCpuSeconds();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), url, folder});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return std::nullopt;
    const double cpu = childrenCpuSeconds() - cpuBefore;
    const QStringList parts = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    QDir(folder).removeRecursively();
    if (parts.size() != 3)
        return std::nullopt;
    return ChildResult{parts[0].toDouble(), cpu, parts[1].toLongLong(), parts[2].trimmed().toLongLong()};
}

struct CurlResult {
    double seconds = 0;
    double cpuSeconds = 0;
};

std::optional<CurlResult> curlRun(const QString &url, const QString &target, qint64 expected)
{
    QFile::remove(target);
    const double cpuBefore = childrenCpuSeconds();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), target,
                                        QStringLiteral("-w"), QStringLiteral("%{time_total} %{size_download}"), url});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return std::nullopt;
    const double cpu = childrenCpuSeconds() - cpuBefore;
    const QStringList parts = QString::fromLatin1(curl.readAllStandardOutput()).split(QLatin1Char(' '));
    QFile::remove(target);
    if (parts.size() != 2 || parts[1].toLongLong() != expected)
        return std::nullopt;
    return CurlResult{parts[0].toDouble(), cpu};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--child"))
        return runChild(args[2], args[3]);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each client."),
                                        QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Work folder."), QStringLiteral("DIR"),
                                       QCoreApplication::applicationDirPath() + QStringLiteral("/bench-cache-work"));
    const QCommandLineOption mibOption(QStringLiteral("mib"), QStringLiteral("Size of the large file in MiB."),
                                       QStringLiteral("SIZE"), QStringLiteral("1024"));
    parser.addOptions({runsOption, dirOption, mibOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString work = parser.value(dirOption);
    const qint64 largeSize = std::max<qint64>(64, parser.value(mibOption).toLongLong()) * kMiB;
    const qint64 smallSize = 64 * kMiB;

    const QString media = work + QStringLiteral("/media");
    if (!QDir().mkpath(media) || !makeFile(media + QStringLiteral("/large.bin"), largeSize) ||
        !makeFile(media + QStringLiteral("/small.bin"), smallSize)) {
        std::fprintf(stderr, "can't write the files under %s\n", qPrintable(media));
        return 1;
    }

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral(ZEN_DEVSERVER),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--media"), media});
    if (!server.waitForStarted() || !server.waitForReadyRead(20000)) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    const QString base = QString::fromLatin1(server.readLine()).trimmed().remove(QStringLiteral("Listening on "));
    const QString largeUrl = base + QStringLiteral("/media/large.bin");
    const QString smallUrl = base + QStringLiteral("/media/small.bin");
    const QString cacheFolder = work + QStringLiteral("/cache");
    const QString curlTarget = work + QStringLiteral("/curl.bin");

    // A first untimed download of each kind warms the page cache for the served file.
    if (!cacheRun(largeUrl, cacheFolder) || !curlRun(largeUrl, curlTarget, largeSize)) {
        std::fprintf(stderr, "a warm-up download failed\n");
        return 1;
    }

    std::vector<double> cacheSeconds, curlSeconds, cacheCpu, curlCpu;
    std::vector<double> largePeak;
    for (int i = 0; i < runs; ++i) {
        // Alternating, so that neither client always runs right after the other's writes.
        for (int k = 0; k < 2; ++k) {
            if ((i + k) % 2 == 0) {
                const auto r = cacheRun(largeUrl, cacheFolder);
                if (!r || r->bytes != largeSize) {
                    std::fprintf(stderr, "a cache download failed\n");
                    return 1;
                }
                cacheSeconds.push_back(r->seconds);
                cacheCpu.push_back(r->cpuSeconds);
                largePeak.push_back(double(r->peakKiB));
            } else {
                const auto s = curlRun(largeUrl, curlTarget, largeSize);
                if (!s) {
                    std::fprintf(stderr, "a curl download failed\n");
                    return 1;
                }
                curlSeconds.push_back(s->seconds);
                curlCpu.push_back(s->cpuSeconds);
            }
        }
    }
    std::vector<double> smallPeak;
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        const auto r = cacheRun(smallUrl, cacheFolder);
        if (!r || r->bytes != smallSize) {
            std::fprintf(stderr, "a cache download of the small file failed\n");
            return 1;
        }
        smallPeak.push_back(double(r->peakKiB));
    }
    server.terminate();
    server.waitForFinished(5000);

    const double mib = double(largeSize) / double(kMiB);
    const double cacheRate = mib / median(cacheSeconds);
    const double curlRate = mib / median(curlSeconds);
    const double ratio = cacheRate / curlRate;
    const double peakLarge = median(largePeak) / 1024.0;
    const double peakSmall = median(smallPeak) / 1024.0;
    const double peakDiff = peakLarge - peakSmall;
    std::printf("file: %.0f MiB, %d runs of each client (medians)\n", mib, runs);
    const auto list = [](const std::vector<double> &v) {
        QStringList out;
        for (double x : v)
            out << QString::number(x, 'f', 3);
        return out.join(QLatin1Char(' '));
    };
    std::printf("cache runs (s): %s\ncurl runs (s):  %s\n", qPrintable(list(cacheSeconds)),
                qPrintable(list(curlSeconds)));
    std::printf("cache: %.3f s  %.1f MiB/s\n", median(cacheSeconds), cacheRate);
    std::printf("curl:  %.3f s  %.1f MiB/s\n", median(curlSeconds), curlRate);
    std::printf("throughput ratio cache/curl: %.3f (budget >= 0.9)\n", ratio);
    std::printf("CPU per download (user + system, whole process): cache %.3f s, curl %.3f s\n", median(cacheCpu),
                median(curlCpu));
    std::printf("peak resident: %.1f MiB for 64 MiB, %.1f MiB for %.0f MiB; difference %.1f MiB (budget <= 4)\n",
                peakSmall, peakLarge, mib, peakDiff);
    return ratio >= 0.9 && peakDiff <= 4.0 ? 0 : 2;
}
