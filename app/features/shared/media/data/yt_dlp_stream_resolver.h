#pragma once
// Finds a video's streams by running the yt-dlp program (its path is a setting) with a fixed
// argument list and reading the JSON it prints. The video identifier is checked before use, so it
// can only ever be the identifier part of the watch address. Nothing but that list configures the
// program: it reads no configuration file (none of the folder it runs in, the user's or the
// system's), runs in a private empty folder of its own and gets a minimal environment.
#include "core/error/failures.h"
#include "features/shared/media/domain/stream_resolver.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <chrono>

namespace zen::media {

class YtDlpStreamResolver : public StreamResolver {
public:
    explicit YtDlpStreamResolver(QString program, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    ~YtDlpStreamResolver() override;

    QCoro::Task<std::expected<StreamManifest, Failure>> manifest(QString videoId) override;
    // Kills the running lookups; later lookups fail at once.
    void close() override;

    // Eleven letters, digits, '-' or '_'.
    static bool isValidVideoId(const QString &videoId);
    // The arguments for a valid identifier.
    static QStringList arguments(const QString &videoId);
    // The program's environment, taken from `from`: the search path, the network's proxies and the
    // certificate store (so the program reaches the network the way the client does), a UTF-8 locale,
    // and `home` as its home and every configuration, cache and data folder.
    static QProcessEnvironment environment(const QProcessEnvironment &from, const QString &home);
    // The combined streams (both a video and an audio codec, an http or https address) of
    // yt-dlp's JSON. Throws JsonDecodeError or JsonTypeError for output that doesn't read.
    static StreamManifest parseManifest(const QByteArray &json);

private:
    QString m_program;
    std::chrono::milliseconds m_timeout;
    bool m_closed = false;
    QList<QPointer<QProcess>> m_running;
};

} // namespace zen::media
