#pragma once
// The state of the video-hosting fallback player: it owns the player, asks the stream resolver for
// the video's combined streams as soon as it starts, opens the one of the highest bitrate, and
// goes from loading to playing or to error, once. Also the rules its controls follow (ten-second
// skips, the speed list, the time text), so that a test can reach them.
#include "core/bloc/bloc.h"
#include "features/shared/media/domain/stream_resolver.h"
#include "features/shared/media/engine/mpv_controller.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <memory>
#include <variant>

namespace zen::media {

struct YoutubeFallbackState {
    bool loading = true;
    bool error = false;
    // mpv's text when playback of the opened stream failed; the view keeps showing the player.
    QString playbackError;
    bool operator==(const YoutubeFallbackState &) const = default;
};

struct FallbackStarted {
    QString videoId;
};
struct FallbackPlaybackFailed {
    QString errorText;
};
using YoutubeFallbackEvent = std::variant<FallbackStarted, FallbackPlaybackFailed>;

class YoutubeFallbackBloc : public Bloc<YoutubeFallbackEvent, YoutubeFallbackState>, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString videoId READ videoId WRITE setVideoId NOTIFY videoIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY viewChanged)
    Q_PROPERTY(bool error READ error NOTIFY viewChanged)
    Q_PROPERTY(QString playbackError READ playbackError NOTIFY viewChanged)
    Q_PROPERTY(zen::media::MpvController *player READ player NOTIFY playerChanged)
    Q_PROPERTY(QStringList speedLabels READ speedLabels CONSTANT)

public:
    // The resolver comes from the service locator (a new client per player).
    explicit YoutubeFallbackBloc(QObject *parent = nullptr);
    YoutubeFallbackBloc(std::shared_ptr<StreamResolver> resolver, QObject *parent = nullptr);
    ~YoutubeFallbackBloc() override;

    static constexpr double kSpeeds[] = {0.5, 1.0, 1.25, 1.5, 1.75, 2.0};
    // The speed's decimal text and "x": 0.5x, 1.0x, 1.25x.
    static QString speedLabel(double speed);
    // "elapsed / total" as mm:ss, or h:mm:ss once the total reaches an hour.
    Q_INVOKABLE static QString timeText(double position, double duration);

    QString videoId() const { return m_videoId; }
    void setVideoId(const QString &videoId);
    bool loading() const { return state().loading; }
    bool error() const { return state().error; }
    QString playbackError() const { return state().playbackError; }
    MpvController *player() const { return m_player; }
    QStringList speedLabels() const;

    // Resolves and opens the video; once. QML starts it when the element is complete.
    Q_INVOKABLE void start();
    // Ten seconds back or forward from the player's position, within the video.
    Q_INVOKABLE void skip(bool forward);
    // Plays at kSpeeds[index].
    Q_INVOKABLE void selectSpeed(int index);

    void classBegin() override { }
    void componentComplete() override { start(); }

Q_SIGNALS:
    void videoIdChanged();
    void viewChanged();
    void playerChanged();

protected:
    void onStateChanged() override { Q_EMIT viewChanged(); }
    void onClose() override;

private:
    std::shared_ptr<StreamResolver> m_resolver;
    QPointer<MpvController> m_player;
    QString m_videoId;
    bool m_started = false;
};

} // namespace zen::media
