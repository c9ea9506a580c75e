/*
 * Turns a video id into a playing stream by way of events: start() adds FallbackStarted, its
 * handler awaits the resolver's manifest and opens the chosen URL in the player, and the player's
 * endOfFile comes back as FallbackPlaybackFailed. The resolver may be null from the start and the
 * player becomes null on close, so handlers and controls test them before use. The id is read
 * once, in start(), so it has to be set before that.
 */
#include "youtube_fallback_bloc.h"

#include "core/di/service_locator.h"
#include "core/util/seek_duration.util.h"

#include <cmath>

namespace zen::media {

namespace {
std::shared_ptr<StreamResolver> resolverFromLocator()
{
    if (sl.isRegistered<StreamResolver>())
        return sl.get<StreamResolver>();
    qCCritical(lcMedia) << "No StreamResolver registered; the fallback player can't resolve videos";
    return nullptr;
}

Microseconds toMicroseconds(double seconds)
{
    // llround() has no defined result for NaN or infinity, so those become 0; 1.5 gives 1500000.
    return Microseconds(std::isfinite(seconds) ? std::llround(seconds * 1e6) : 0);
}

QString clock(qint64 seconds, bool withHours)
{
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (withHours)
        return QStringLiteral("%1:%2:%3")
            .arg(h, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    // Hours fold into the minutes here, so 3725 s reads 62:05 instead of losing an hour; with
    // hours it reads 01:02:05.
    return QStringLiteral("%1:%2").arg(m + h * 60, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}
} // namespace

YoutubeFallbackBloc::YoutubeFallbackBloc(QObject *parent) : YoutubeFallbackBloc(resolverFromLocator(), parent)
{
}

YoutubeFallbackBloc::YoutubeFallbackBloc(std::shared_ptr<StreamResolver> resolver, QObject *parent)
    : BlocBase(parent), Bloc(FallbackLoading{}), m_resolver(std::move(resolver)), m_player(new MpvController(this))
{
    on<FallbackStarted>([this](const FallbackStarted &e) {
        if (!m_resolver) {
            emitState(FallbackError{});
            return;
        }
        await(m_resolver->manifest(e.videoId), [this](const std::expected<StreamManifest, Failure> &result) {
            const std::optional<MuxedStreamInfo> best = result ? result->withHighestBitrate() : std::nullopt;
            // The player is tested again because onClose() may have cleared it while the manifest
            // was pending. Testing `best` first keeps its url from being read when there is none.
            if (!best || !m_player || !m_player->open(best->url)) {
                // Shown as the error view; deliberately neither logged nor retried.
                qCDebug(lcMedia) << "Fallback player: no playable stream:"
                                 << (result ? QStringLiteral("no combined stream") : result.error().message());
                emitState(FallbackError{});
                return;
            }
            emitState(FallbackPlaying{});
        });
    });
    on<FallbackPlaybackFailed>([this](const FallbackPlaybackFailed &e) {
        // The engine's own handling applies; the view stays in its playing state.
        if (!std::holds_alternative<FallbackPlaying>(state()))
            return;
        qCWarning(lcMedia) << "Fallback player: playback failed:" << e.errorText;
        emitState(FallbackPlaying{e.errorText});
    });
    // An empty text adds no event, so the state stays as it was.
    connect(m_player, &MpvController::endOfFile, this, [this](const QString &errorText) {
        if (!errorText.isEmpty())
            add(FallbackPlaybackFailed{errorText});
    });
}

YoutubeFallbackBloc::~YoutubeFallbackBloc()
{
    // onClose() keeps m_resolver, so this can be a second close() on the same resolver, which has
    // to tolerate that.
    if (m_resolver)
        m_resolver->close();
}

void YoutubeFallbackBloc::setVideoId(const QString &videoId)
{
    if (m_videoId == videoId)
        return;
    m_videoId = videoId;
    Q_EMIT videoIdChanged();
}

void YoutubeFallbackBloc::start()
{
    if (m_started || isClosed())
        return;
    // Set before the event is added and never reset, so a later call does nothing, even after an
    // error.
    m_started = true;
    add(FallbackStarted{m_videoId});
}

void YoutubeFallbackBloc::onClose()
{
    if (m_resolver)
        m_resolver->close();
    // Playback stops and the stream is released now, not when the view's objects are collected.
    if (MpvController *player = m_player) {
        // Cleared before the signal, so that whoever reads `player` in response already gets null;
        // the object itself lives on until the event loop deletes it.
        m_player = nullptr;
        Q_EMIT playerChanged();
        player->deleteLater();
    }
}

void YoutubeFallbackBloc::skip(bool forward)
{
    if (!m_player)
        return;
    const Microseconds target =
        clampedSeekTarget(toMicroseconds(m_player->duration()), forward, toMicroseconds(m_player->position()));
    m_player->seek(double(target.count()) / 1e6);
}

void YoutubeFallbackBloc::selectSpeed(int index)
{
    // An index outside 0 to 5 leaves the speed unchanged; 2 selects 1.25.
    if (m_player && index >= 0 && index < int(std::size(kSpeeds)))
        m_player->setSpeed(kSpeeds[index]);
}

QString YoutubeFallbackBloc::speedLabel(double speed)
{
    // The 'g' format drops trailing zeros, so 1.0 arrives as "1" and needs ".0" added, while 1.25
    // keeps its own point.
    QString text = QString::number(speed, 'g', 15);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text + QLatin1Char('x');
}

QStringList YoutubeFallbackBloc::speedLabels() const
{
    QStringList labels;
    for (double s : kSpeeds)
        labels << speedLabel(s);
    return labels;
}

QString YoutubeFallbackBloc::timeText(double position, double duration)
{
    const qint64 total = std::isfinite(duration) ? qint64(std::max(duration, 0.0)) : 0;
    const qint64 elapsed = std::isfinite(position) ? qint64(std::max(position, 0.0)) : 0;
    // The total picks the layout of both halves, so they match: 75 s of 3600 s reads 00:01:15 /
    // 01:00:00.
    const bool withHours = total >= 3600;
    return clock(elapsed, withHours) + QStringLiteral(" / ") + clock(total, withHours);
}

} // namespace zen::media
