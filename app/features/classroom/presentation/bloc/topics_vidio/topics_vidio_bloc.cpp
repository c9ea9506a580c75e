/*
 * Supplies a topic's videos to QML and follows their downloads by address. A load runs from its
 * event through the use case into videoList, whose change signal makes videos() be read again. For
 * downloads, m_streams holds the transfers being followed and m_downloads the last known standing
 * of each address, which remains after the transfer ends. Changes of standing pass through
 * setDownload(), which signals the address so that QML can ask downloadOf() for it.
 */
#include "topics_vidio_bloc.h"

#include "core/log/log.h"
#include "core/util/custom_cache_manager.h"
#include "core/util/string_extension.h"
#include "core/util/url_launcher.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_bloc.h"

#include <QUrl>
#include <cmath>
#include <exception>

namespace zen::classroom {

TopicsVidioBloc::TopicsVidioBloc(std::shared_ptr<GetTopicVideos> getVideos, QObject *parent)
    : BlocBase(parent),
      Bloc(topics_vidio::TopicVidioInitial{}),
      m_getVideos(std::move(getVideos)),
      m_permissions([] { return PermissionHelper::requestPermissionsForZoomClass(); })
{
    connect(&videoList, &SubjectSignals::changed, this, &TopicsVidioBloc::videosChanged);

    on<topics_vidio::LoadTopicsVidioEvent>([this](const topics_vidio::LoadTopicsVidioEvent &e) {
        emitState(topics_vidio::TopicVidioLoading{});
        // The number ties an answer to its load: when a second topic is requested before the first
        // has answered, the first answer is dropped, success or error.
        const quint64 request = ++m_latestLoad;
        TopicsVidioRequestModel body;
        body.groupid = e.groupId;
        body.unitid = e.unitId;
        body.topicid = e.topicId;
        body.id = e.seriesId;
        await(m_getVideos->call(std::move(body)), [this, request](const zen::Result<TopicsVidioResponseModel> &result) {
            if (request != m_latestLoad)
                return; // a newer load replaced this one
            if (result.hasValue()) {
                // The list is published before Loaded, so a listener to that state reads the new
                // videos. The two error branches leave videoList alone, and an earlier list stays
                // readable.
                videoList.add(result.value());
                emitState(topics_vidio::TopicVidioLoaded{});
            } else if (result.isFailure()) {
                emitState(topics_vidio::TopicVidioError{QStringLiteral("Error loading topics")});
            } else {
                // Reached when the result is neither a value nor a failure; only the text tells
                // the two errors apart.
                emitState(topics_vidio::TopicVidioError{QStringLiteral("Failed to load topics")});
            }
        });
    });
    // Emitting only the loading state would leave the overlay up for good.
    on<topics_vidio::CacheFile>([](const topics_vidio::CacheFile &) {});
    on<topics_vidio::CacheVideo>([](const topics_vidio::CacheVideo &) {});
}

QVariantList TopicsVidioBloc::videos() const
{
    QVariantList list;
    // The list is built anew at each read. Before the first load, and after an answer without
    // data, it is empty.
    const TopicsVidioResponseModel model = videoList.valueOr(TopicsVidioResponseModel{});
    for (const TopicsVidioData &v : model.data.value_or(QList<TopicsVidioData>{})) {
        list << QVariantMap{
            {QStringLiteral("title"), v.videoTitle.value_or(QString())},
            {QStringLiteral("description"), v.videoDescription.value_or(QString())},
            {QStringLiteral("image"), v.image.value_or(QString())},
            {QStringLiteral("video"), v.video.value_or(QString())},
            {QStringLiteral("pdf"), v.videoDownloadPdf.value_or(QString())},
            {QStringLiteral("youtubeLink"), v.youtubeLink.value_or(QString())},
            {QStringLiteral("urlType"), v.videoUrltype.value_or(QString())},
            {QStringLiteral("isYoutube"), v.isYoutube == QStringLiteral("true")},
        };
    }
    return list;
}

bool TopicsVidioBloc::isUriReference(const QString &text)
{
    return StringExtension::isValidUrl(text);
}

bool TopicsVidioBloc::isMeetingVideo(const QString &address)
{
    // Strict parsing turns a malformed text into an invalid QUrl instead of a repaired one. The
    // log line leaves the address out.
    if (UrlLauncher::isMeetingAddress(QUrl(address, QUrl::StrictMode)))
        return true;
    qCWarning(lcState) << "Live class refused: not an https address of a meeting host";
    return false;
}

bool TopicsVidioBloc::isNetworkVideo(const QString &address)
{
    if (UrlLauncher::isNetworkVideoAddress(QUrl(address, QUrl::StrictMode)))
        return true;
    qCWarning(lcState) << "Video refused: not an http or https address";
    return false;
}

int TopicsVidioBloc::refusedPermissions() const
{
    return countRefusedPermissions(m_permissions());
}

QString TopicsVidioBloc::getFileFromUrl(const QString &address) const
{
    if (!isUriReference(address))
        return {};
    // Covers both obtaining the cache and the look-up. An exception ends here as "", since it must
    // not travel through Qt's call from QML; only the log tells it from a file that is not stored.
    try {
        const std::optional<CachedFile> file = CustomCacheManager::instance()->getFileFromCache(address);
        return file ? file->path : QString();
    } catch (const std::exception &e) {
        qCWarning(lcUtil).noquote() << "CacheError: " + QString::fromUtf8(e.what());
        return {};
    }
}

void TopicsVidioBloc::setDownload(const QString &address, DownloadEntry entry)
{
    // Stored before the signal, so a listener calling downloadOf() gets the new entry and not the
    // previous one.
    m_downloads.insert(address, entry);
    Q_EMIT downloadChanged(address);
}

void TopicsVidioBloc::getLocalVideoPath(const QString &address)
{
    // The pointer is null for an unknown address and also once its stream is destroyed. A second
    // call during a transfer therefore does nothing, while one after its end starts again from
    // Waiting, even if the state was Done.
    if (m_streams.value(address))
        return; // this screen already follows that transfer
    std::shared_ptr<CustomCacheManager> cache;
    try {
        cache = CustomCacheManager::instance();
    } catch (const std::exception &e) {
        qCDebug(lcUtil).noquote() << "CacheError: " + QString::fromUtf8(e.what());
        setDownload(address, {Download::Failed, 0});
        return;
    }
    // Set before the stream is connected, so Waiting cannot overwrite a progress or an end
    // reported by it.
    setDownload(address, {Download::Waiting, 0});
    CacheFileStream *stream = cache->getFileStream(address, this);
    m_streams.insert(address, stream);
    // With this object as the context, Qt drops the connection when it is destroyed, so the lambda
    // never runs on a dead holder. A response that is not progress counts as the file itself.
    connect(stream, &CacheFileStream::response, this, [this, address](const FileResponse &value) {
        if (const auto *progress = std::get_if<DownloadProgress>(&value))
            setDownload(address, {Download::Progress, progress->fraction()});
        else
            setDownload(address, {Download::Done, 1});
    });
    connect(stream, &CacheFileStream::failed, this, [this, address](const CacheError &error) {
        qCDebug(lcUtil).noquote() << "CacheError: " + error.message;
        setDownload(address, {Download::Failed, 0});
    });
    connect(stream, &CacheFileStream::finished, this, [this, address, stream] {
        // Removed before setDownload() signals, so a listener that retries at once is not turned
        // away by the check at the top.
        m_streams.remove(address);
        // Deleted later because the stream is still delivering this very signal.
        stream->deleteLater();
        // Done and Failed are kept. A stream that finishes at Progress 0.4 becomes Failed with
        // fraction 0, so no address is left waiting for good.
        if (m_downloads.value(address).state != Download::Done && m_downloads.value(address).state != Download::Failed)
            setDownload(address, {Download::Failed, 0}); // ended without a file
    });
}

QVariantMap TopicsVidioBloc::downloadOf(const QString &address) const
{
    // An address never asked for gives the default entry: None, 0 and 0 percent.
    const DownloadEntry e = m_downloads.value(address);
    return {{QStringLiteral("state"), int(e.state)},
            {QStringLiteral("fraction"), e.fraction},
            {QStringLiteral("percent"), int(std::lround(e.fraction * 100))}};
}

} // namespace zen::classroom
