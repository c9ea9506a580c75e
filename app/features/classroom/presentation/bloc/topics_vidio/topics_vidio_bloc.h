#pragma once
// The state holder of a topic's videos: the list (the latest load wins), the look-ups in the video
// cache and the downloads started from this screen. Every download is followed by its address, so
// two videos downloading at once each show their own progress and end; the transfers belong to the
// cache and go on when the dialog closes or the screen is left.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "core/util/permission_helper.h"
#include "features/classroom/data/models/content_tree.model.h"
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_event.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_state.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>
#include <functional>
#include <memory>

namespace zen {
class CacheFileStream;
}

namespace zen::classroom {

class TopicsVidioBloc
    : public zen::BlocBase,
      public zen::Bloc<TopicsVidioBloc, topics_vidio::TopicVidioEvent, topics_vidio::TopicsVidioState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The latest list, one map a video: "title", "description" ("" when absent), "image", "video",
    // "pdf", "youtubeLink", "urlType" ("" when absent) and "isYoutube" (true only for "true").
    Q_PROPERTY(QVariantList videos READ videos NOTIFY videosChanged)

public:
    enum class Kind {
        TopicVidioInitial,
        TopicVidioLoading,
        TopicVidioLoaded,
        TopicVidioError,
        TopicVidioFileCached,
        TopicVidioVideoCached
    };
    Q_ENUM(Kind)
    // Where the download of one address stands.
    enum class Download { None, Waiting, Progress, Done, Failed };
    Q_ENUM(Download)

    using PermissionSource = std::function<QList<QPair<Permission, PermissionStatus>>()>;

    explicit TopicsVidioBloc(std::shared_ptr<GetTopicVideos> getVideos, QObject *parent = nullptr);

    ReplaySubject<TopicsVidioResponseModel> videoList;

    QVariantList videos() const;

    Q_INVOKABLE void loadVideos(const QString &seriesId, const QString &groupId, const QString &unitId,
                                const QString &topicId)
    {
        add(topics_vidio::LoadTopicsVidioEvent{seriesId, groupId, unitId, topicId});
    }

    // The stored copy of the address in the video cache (the address is its key): its local path, or
    // "" when there is none or the address does not parse.
    Q_INVOKABLE QString getFileFromUrl(const QString &address) const;
    // Starts (or joins) the download of the address; downloadOf() follows it.
    Q_INVOKABLE void getLocalVideoPath(const QString &address);
    // The download of an address: "state" (Download), "fraction" (0..1), "percent" (whole number).
    Q_INVOKABLE QVariantMap downloadOf(const QString &address) const;

    // Parses as a URI reference (relative references and the empty text pass).
    Q_INVOKABLE static bool isUriReference(const QString &text);
    // A live-class address the client opens (https on a meeting host), a refusal logged.
    Q_INVOKABLE static bool isMeetingVideo(const QString &address);
    // A network video address the player may open (http or https with a host), a refusal logged.
    Q_INVOKABLE static bool isNetworkVideo(const QString &address);

    // Asks for the camera, microphone and Bluetooth, logs each answer and gives the number refused.
    Q_INVOKABLE int refusedPermissions() const;
    void setPermissionSource(PermissionSource source) { m_permissions = std::move(source); }

Q_SIGNALS:
    void videosChanged();
    void downloadChanged(const QString &address);

private:
    struct DownloadEntry {
        Download state = Download::None;
        double fraction = 0;
    };
    void setDownload(const QString &address, DownloadEntry entry);

    std::shared_ptr<GetTopicVideos> m_getVideos;
    PermissionSource m_permissions;
    QHash<QString, DownloadEntry> m_downloads;
    QHash<QString, QPointer<CacheFileStream>> m_streams;
    quint64 m_latestLoad = 0;
};

} // namespace zen::classroom
