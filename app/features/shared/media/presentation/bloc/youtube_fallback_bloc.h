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

// Resolving the video; then playing or unavailable, once.
struct FallbackLoading {
    bool operator==(const FallbackLoading &) const = default;
};
struct FallbackPlaying {
    // mpv's text when playback of the opened stream failed later; the view keeps showing the player
    // (the text goes to the log, not on screen).
    QString playbackError;
    bool operator==(const FallbackPlaying &) const = default;
};
struct FallbackError {
    bool operator==(const FallbackError &) const = default;
};
using YoutubeFallbackState = std::variant<FallbackLoading, FallbackPlaying, FallbackError>;

struct FallbackStarted {
    QString videoId;
};
struct FallbackPlaybackFailed {
    QString errorText;
};
using YoutubeFallbackEvent = std::variant<FallbackStarted, FallbackPlaybackFailed>;

class YoutubeFallbackBloc : public zen::BlocBase,
                            public zen::Bloc<YoutubeFallbackBloc, YoutubeFallbackEvent, YoutubeFallbackState>,
                            public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString videoId READ videoId WRITE setVideoId NOTIFY videoIdChanged)
    Q_PROPERTY(zen::media::MpvController *player READ player NOTIFY playerChanged)
    Q_PROPERTY(QStringList speedLabels READ speedLabels CONSTANT)

public:
    enum class Kind { FallbackLoading, FallbackPlaying, FallbackError };
    Q_ENUM(Kind)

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
    bool loading() const { return std::holds_alternative<FallbackLoading>(state()); }
    bool error() const { return std::holds_alternative<FallbackError>(state()); }
    QString playbackError() const
    {
        const auto *playing = std::get_if<FallbackPlaying>(&state());
        return playing ? playing->playbackError : QString();
    }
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
    void playerChanged();

protected:
    void onClose() override;

private:
    std::shared_ptr<StreamResolver> m_resolver;
    QPointer<MpvController> m_player;
    QString m_videoId;
    bool m_started = false;
};

} // namespace zen::media
