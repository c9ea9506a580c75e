/*
 * Runs yt-dlp once per lookup and turns the JSON on its standard output into a manifest of muxed
 * streams. manifest() is a coroutine that checks the identifier, finds the program, starts it in a
 * temporary folder, waits for it and hands its output to parseManifest(). Problems along the way
 * come back as a Failure value, and decode exceptions are turned into one as well. The closed flag
 * and the list of weak process pointers tie the resolver to its lookups: close() uses them to end
 * those still running.
 */
#include "yt_dlp_stream_resolver.h"

#include "core/json/json.h"
#include "core/log/log.h"
#include "features/shared/media/domain/video_hosting_link.h"

#include <QCoroProcess>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace zen::media {

namespace {
std::unexpected<Failure> fail(const QString &why)
{
    return std::unexpected<Failure>(UnexpectedFailure(why));
}

struct YtDlpFormat {
    std::optional<QString> url;
    std::optional<QString> vcodec;
    std::optional<QString> acodec;
    std::optional<double> tbr;
    std::optional<double> vbr;
    std::optional<double> abr;
    std::optional<qint64> width;
    std::optional<qint64> height;

    static YtDlpFormat fromJson(const Json &j)
    {
        const JsonReader r(j, "format");
        // Filled by position, so this order must match the fields above. tbr, vbr and abr share a
        // type, and swapping two of them would still compile.
        return {r.text("url"), r.text("vcodec"), r.text("acodec"),   r.real("tbr"),
                r.real("vbr"), r.real("abr"),    r.integer("width"), r.integer("height")};
    }

    // yt-dlp writes "none" for a stream without that part; an unknown codec doesn't count.
    static bool present(const std::optional<QString> &codec)
    {
        return codec && !codec->isEmpty() && *codec != QLatin1String("none");
    }
};
} // namespace

YtDlpStreamResolver::YtDlpStreamResolver(QString program, std::chrono::milliseconds timeout)
    : m_program(std::move(program)), m_timeout(timeout)
{
}

YtDlpStreamResolver::~YtDlpStreamResolver()
{
    close();
}

bool YtDlpStreamResolver::isValidVideoId(const QString &videoId)
{
    return VideoHostingLink::isVideoId(videoId);
}

QStringList YtDlpStreamResolver::arguments(const QString &videoId)
{
    // "--" ends the options, so the address can't be taken for one. The identifier is appended as
    // it is; manifest() has checked it by then.
    return {QStringLiteral("--ignore-config"), QStringLiteral("-J"), QStringLiteral("--no-playlist"),
            QStringLiteral("--"), QStringLiteral("https://www.youtube.com/watch?v=") + videoId};
}

QProcessEnvironment YtDlpStreamResolver::environment(const QProcessEnvironment &from, const QString &home)
{
    QProcessEnvironment env;
    static const char *const passed[] = {"PATH",     "http_proxy",    "https_proxy", "all_proxy",
                                         "no_proxy", "HTTP_PROXY",    "HTTPS_PROXY", "ALL_PROXY",
                                         "NO_PROXY", "SSL_CERT_FILE", "SSL_CERT_DIR"};
    for (const char *name : passed) {
        const QString key = QString::fromLatin1(name);
        // Copied only when set, so a variable missing from `from` stays missing rather than
        // becoming an empty one.
        if (from.contains(key))
            env.insert(key, from.value(key));
    }
    if (!env.contains(QStringLiteral("PATH")))
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/local/bin:/usr/bin:/bin"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // None of these names is in the passed list, so the client's own folders never reach the
    // program.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"})
        env.insert(QString::fromLatin1(name), home);
    return env;
}

StreamManifest YtDlpStreamResolver::parseManifest(const QByteArray &json)
{
    const Json root = parseJsonObject(json);
    const JsonReader reader(root, "video");
    StreamManifest manifest;
    // Without a "formats" list the loop has nothing to do and the manifest comes back empty, which
    // is not a failure.
    for (const YtDlpFormat &f : reader.list<YtDlpFormat>("formats").value_or(QList<YtDlpFormat>{})) {
        if (!YtDlpFormat::present(f.vcodec) || !YtDlpFormat::present(f.acodec) || !f.url)
            continue;
        const QUrl url(*f.url, QUrl::StrictMode);
        const QString scheme = url.scheme();
        if (!url.isValid() || url.host().isEmpty() ||
            (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
            continue;
        // The total bitrate wins when given. Otherwise both parts are needed: vbr 500 and abr 128
        // give 628, while vbr 500 alone gives 0.0, the value for an unknown bitrate.
        const double bitrate = f.tbr ? *f.tbr : (f.vbr && f.abr ? *f.vbr + *f.abr : 0.0);
        manifest.muxed.push_back({url, bitrate, int(f.width.value_or(0)), int(f.height.value_or(0))});
    }
    return manifest;
}

void YtDlpStreamResolver::close()
{
    // Set first, so a lookup asked for from now on is refused. The processes are killed but not
    // deleted here, because each belongs to its coroutine, which wakes up and returns its own
    // failure.
    m_closed = true;
    for (const QPointer<QProcess> &p : std::as_const(m_running))
        if (p)
            p->kill();
    m_running.clear();
}

QCoro::Task<std::expected<StreamManifest, Failure>> YtDlpStreamResolver::manifest(QString videoId)
{
    if (m_closed)
        co_return fail(QStringLiteral("resolver closed"));
    if (!isValidVideoId(videoId))
        co_return fail(QStringLiteral("invalid video id"));

    // The process belongs to this coroutine; the resolver only keeps a pointer to kill it on
    // close(). Nothing below the first co_await touches the resolver, which may be gone by then.
    // A missing program is told at once rather than when the start times out.
    const QString program = QStandardPaths::findExecutable(m_program);
    if (program.isEmpty())
        co_return fail(QStringLiteral("yt-dlp not found: ") + m_program);

    // A folder of its own, empty, removed once the process is gone: a configuration file or anything else
    // left where the client was started is never read, and nothing is written there.
    const auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zenvaro-yt-dlp-XXXXXX"));
    if (!home->isValid())
        co_return fail(QStringLiteral("no private folder for yt-dlp: ") + home->errorString());
    // Declared after the folder and so destroyed before it: the process object is gone when the
    // folder is removed.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // A QPointer turns null when its process is destroyed, so this drops the entries of finished
    // lookups and keeps the list from growing.
    m_running.removeAll(nullptr);
    m_running.append(QPointer<QProcess>(process.get()));
    // Copied into the coroutine while the resolver still exists, as the wait below must not read a
    // member.
    const auto timeout = m_timeout;

    process->setWorkingDirectory(home->path());
    process->setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment(), home->path()));
    process->setProgram(program);
    process->setArguments(arguments(videoId));
    // Starting has its own limit, apart from the timeout: with the default of 60 seconds a lookup
    // can wait about 10 + 60 seconds.
    const bool started = co_await qCoro(*process).start(QIODevice::ReadOnly, std::chrono::seconds(10));
    if (!started)
        co_return fail(QStringLiteral("yt-dlp did not start: ") + process->errorString());
    const bool finished = co_await qCoro(*process).waitForFinished(timeout);
    // The state is checked too, so a process that has already ended goes on to the exit code check
    // instead of being reported as a timeout.
    if (!finished && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
        co_return fail(QStringLiteral("yt-dlp timed out"));
    }
    // A process killed by close() ends as a crash, not a normal exit, and so becomes a failure
    // here.
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0)
        co_return fail(QStringLiteral("yt-dlp failed with exit code %1").arg(process->exitCode()));
    try {
        co_return parseManifest(process->readAllStandardOutput());
    } catch (const ZenException &e) {
        co_return fail(QStringLiteral("yt-dlp output unreadable: ") + e.text());
    }
}

} // namespace zen::media
