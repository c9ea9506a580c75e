/*
 * Passes commands to mpv asynchronously and copies mpv's state back into Qt properties. A call
 * such as pause() only sends a request; the matching member changes later, when the observed
 * property reports the new value. mpv's wakeup callback queues processEvents() on the controller's
 * thread, which drains the event queue into handleEvent(). Loading has a step of its own: open()
 * stores the target, and startLoad() sends it once a render context exists. Without a core,
 * playback calls do nothing and open() returns false.
 */
#include "mpv_controller.h"

#include "core/log/log.h"
#include "core/log/log_address.h"

#include <cmath>
#include <mpv/client.h>

namespace zen::media {

namespace {
// reply_userdata of the observed properties.
enum Observed : uint64_t { TimePos = 1, Duration, CacheTime, Pause, Speed, Volume, EofReached };

struct Observation {
    Observed id;
    const char *name;
    mpv_format format;
};
// The ids come back as reply_userdata in handleEvent(), and the format must be the one that the
// matching case there reads.
constexpr Observation kObserved[] = {
    {TimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {Duration, "duration", MPV_FORMAT_DOUBLE},
    {CacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE},
    {Pause, "pause", MPV_FORMAT_FLAG},
    {Speed, "speed", MPV_FORMAT_DOUBLE},
    {Volume, "volume", MPV_FORMAT_DOUBLE},
    {EofReached, "eof-reached", MPV_FORMAT_FLAG},
};

// An unavailable property arrives without a value of this format and reads as 0.0, the "unknown"
// of the time properties.
double doubleOf(const mpv_event_property &p)
{
    return p.format == MPV_FORMAT_DOUBLE && p.data ? *static_cast<double *>(p.data) : 0.0;
}
bool flagOf(const mpv_event_property &p)
{
    return p.format == MPV_FORMAT_FLAG && p.data && *static_cast<int *>(p.data) != 0;
}

template <typename T, typename Signal>
void update(MpvController *self, T &field, T value, Signal signal)
{
    // Emits on a real change only, which keeps bindings from running for repeated values. The
    // field is set before the signal, so a slot that reads the property sees the new value.
    if (field == value)
        return;
    field = value;
    Q_EMIT(self->*signal)();
}
} // namespace

MpvController::MpvController(QObject *parent) : QObject(parent), m_core(MpvCore::create())
{
    if (!m_core) {
        setError(QStringLiteral("the media engine could not be started"));
        return;
    }
    mpv_handle *h = m_core->handle();
    m_core->controller.set(this);
    for (const auto &o : kObserved)
        mpv_observe_property(h, o.id, o.name, o.format);
    mpv_set_wakeup_callback(h, &MpvController::onWakeup, this);
}

MpvController::~MpvController()
{
    if (!m_core)
        return;
    mpv_handle *h = m_core->handle();
    // libmpv holds its wakeup lock while calling back, so once this returns no callback runs.
    mpv_set_wakeup_callback(h, nullptr, nullptr);
    m_core->controller.set(nullptr);
    for (const auto &o : kObserved)
        mpv_unobserve_property(h, o.id);
    mpv_request_log_messages(h, "no");
    // The renderer may keep the core a little longer; playback and the stream end now.
    const char *stop[] = {"stop", nullptr};
    mpv_command_async(h, 0, stop);
}

void MpvController::onWakeup(void *ctx)
{
    // Called on an mpv thread: only queue; one queued drain at a time is enough.
    auto *self = static_cast<MpvController *>(ctx);
    // exchange() returns the old value, so of several wakeups before a drain only the first queues
    // one.
    if (!self->m_wakeupPending.exchange(true))
        QMetaObject::invokeMethod(self, "processEvents", Qt::QueuedConnection);
}

bool MpvController::open(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    QString target;
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        target = url.toString(QUrl::FullyEncoded);
    else if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty())
        target = url.toLocalFile();
    if (target.isEmpty() || !m_core) {
        // Logs the scheme alone, never the address itself.
        qCWarning(lcMedia) << "Refusing to open a" << (scheme.isEmpty() ? QStringLiteral("relative") : scheme)
                           << "address";
        return false;
    }
    update(this, m_source, url, &MpvController::sourceChanged);
    update(this, m_eofReached, false, &MpvController::eofReachedChanged);
    setError(QString());
    // Replaces a target still waiting, so after two calls without a render context only the second
    // address is loaded.
    m_pendingTarget = target;
    // A file opened before any render context exists would start without video.
    if (m_core->renderContexts.load() > 0)
        startLoad();
    return true;
}

void MpvController::renderContextReady()
{
    // startLoad() empties the pending target, so a further call finds nothing to load and doesn't
    // restart playback.
    if (!m_pendingTarget.isEmpty() && m_core && m_core->renderContexts.load() > 0)
        startLoad();
}

void MpvController::startLoad()
{
    const QByteArray target = m_pendingTarget.toUtf8();
    m_pendingTarget.clear();
    // An argument list, so nothing in the address is parsed as a command or an option.
    const char *args[] = {"loadfile", target.constData(), "replace", nullptr};
    // Catches only a command that mpv refuses at once. A load that fails later is reported through
    // MPV_EVENT_END_FILE.
    if (const int rc = mpv_command_async(m_core->handle(), 0, args); rc < 0)
        setError(QString::fromUtf8(mpv_error_string(rc)));
}

void MpvController::play()
{
    if (!m_core)
        return;
    // With keep-open mpv stays paused on the last frame, so the seek back is sent before the pause
    // is lifted.
    if (m_eofReached)
        seek(0.0);
    int flag = 0;
    mpv_set_property_async(m_core->handle(), 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvController::pause()
{
    if (!m_core)
        return;
    int flag = 1;
    mpv_set_property_async(m_core->handle(), 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvController::seek(double seconds)
{
    if (!m_core || !std::isfinite(seconds))
        return;
    // Sent as text with six decimals and never below zero: 12.5 becomes "12.500000" and -3 becomes
    // "0.000000".
    const QByteArray target = QByteArray::number(std::max(seconds, 0.0), 'f', 6);
    const char *args[] = {"seek", target.constData(), "absolute+exact", nullptr};
    mpv_command_async(m_core->handle(), 0, args);
}

void MpvController::setSpeed(double speed)
{
    if (!m_core || !std::isfinite(speed) || speed <= 0.0)
        return;
    mpv_set_property_async(m_core->handle(), 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvController::setVolume(double volume)
{
    // NaN has to be turned away before the clamp, whose comparisons would let it through. Finite
    // values are limited: 130 becomes 100.
    if (!m_core || !std::isfinite(volume))
        return;
    volume = std::clamp(volume, 0.0, 100.0);
    mpv_set_property_async(m_core->handle(), 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvController::setFullScreen(bool on)
{
    update(this, m_fullScreen, on, &MpvController::fullScreenChanged);
}

void MpvController::setMpvProperty(const char *name, const QString &value)
{
    if (!m_core)
        return;
    const QByteArray v = value.toUtf8();
    const char *data = v.constData();
    // For a string mpv expects a pointer to the char pointer, hence &data. The value is copied
    // during the call, so the local buffer may go afterwards.
    mpv_set_property_async(m_core->handle(), 0, name, MPV_FORMAT_STRING, &data);
}

void MpvController::setError(const QString &text)
{
    update(this, m_errorText, text, &MpvController::errorTextChanged);
}

void MpvController::processEvents()
{
    // Cleared before draining: an event that arrives during the loop can then queue another drain.
    // Cleared afterwards, that wakeup could be lost and the event left waiting.
    m_wakeupPending = false;
    if (!m_core)
        return;
    while (true) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The event
        // is valid only until the next call, so it is handled in full first.
        const mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvController::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto &p = *static_cast<mpv_event_property *>(event.data);
        switch (event.reply_userdata) {
        case TimePos: {
            // The last frames of a stream can be stamped a little past the container's duration;
            // the position the controls show never runs past the end.
            double position = doubleOf(p);
            // With a duration of 60, a position of 60.04 is shown as 60. While the duration is 0,
            // that is unknown, the position is left alone.
            if (m_duration > 0 && position > m_duration)
                position = m_duration;
            update(this, m_position, position, &MpvController::positionChanged);
            break;
        }
        case Duration:
            update(this, m_duration, doubleOf(p), &MpvController::durationChanged);
            // The duration can arrive after the position or become shorter, so a position already
            // stored is limited again.
            if (m_duration > 0 && m_position > m_duration)
                update(this, m_position, m_duration, &MpvController::positionChanged);
            break;
        case CacheTime:
            update(this, m_buffered, doubleOf(p), &MpvController::bufferedPositionChanged);
            break;
        case Pause:
            update(this, m_paused, flagOf(p), &MpvController::pausedChanged);
            break;
        case Speed:
            // Without a value the last speed stays, as doubleOf() would give 0.0, which is no
            // usable speed. The volume below is treated the same way.
            if (p.format == MPV_FORMAT_DOUBLE)
                update(this, m_speed, doubleOf(p), &MpvController::speedChanged);
            break;
        case Volume:
            if (p.format == MPV_FORMAT_DOUBLE)
                update(this, m_volume, doubleOf(p), &MpvController::volumeChanged);
            break;
        case EofReached: {
            const bool reached = flagOf(p);
            // Read before the update, so endOfFile is emitted only on the change from false to
            // true.
            const bool was = m_eofReached;
            update(this, m_eofReached, reached, &MpvController::eofReachedChanged);
            if (reached && !was)
                Q_EMIT endOfFile(QString());
            break;
        }
        default:
            break;
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        Q_EMIT fileLoaded();
        break;
    case MPV_EVENT_END_FILE: {
        const auto &end = *static_cast<mpv_event_end_file *>(event.data);
        // Only errors are reported here. With keep-open a file played to its end stays loaded and
        // is announced by eof-reached above; a stop or a replaced file ends without a signal.
        if (end.reason == MPV_END_FILE_REASON_ERROR) {
            const QString text = QString::fromUtf8(mpv_error_string(end.error));
            // Set before the signal, so a listener already finds the text in errorText.
            setError(text);
            Q_EMIT endOfFile(text);
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        // Debug level only: mpv's lines can quote the stream address, which may carry a signature.
        const auto &msg = *static_cast<mpv_event_log_message *>(event.data);
        qCDebug(lcMedia).noquote() << "mpv" << msg.prefix << addressesRedacted(QString::fromUtf8(msg.text).trimmed());
        break;
    }
    default:
        break;
    }
}

} // namespace zen::media
