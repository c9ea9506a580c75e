#pragma once
// Drives one libmpv player: opens a stream, plays, pauses, seeks, sets speed and volume, and
// mirrors mpv's playback state (position, duration, buffered position, end of file with mpv's own
// error text) as Qt properties. Draw it with an MpvVideoItem bound to it. Every player of the client
// (the video-hosting fallback, the recorded classes) builds on this one.
#include "mpv_core.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <atomic>
#include <memory>

struct mpv_event;

namespace zen::media {

class MpvController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Times are in seconds; 0 while unknown.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool eofReached READ eofReached NOTIFY eofReachedChanged)
    // mpv's text for why the last file ended with an error (mpv_error_string); empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // Whether the view shows this player full screen; the view carries it out.
    Q_PROPERTY(bool fullScreen READ isFullScreen WRITE setFullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)

public:
    explicit MpvController(QObject *parent = nullptr);
    ~MpvController() override;

    // Opens an http, https or file address and plays it. The load starts once a video item has
    // created its render context. False (and nothing opened) for any other address.
    Q_INVOKABLE bool open(const QUrl &url);
    // At the end of the file, play starts again from the beginning.
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // Seeks precisely to an absolute position.
    Q_INVOKABLE void seek(double seconds);

    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double bufferedPosition() const { return m_buffered; }
    bool isPaused() const { return m_paused; }
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    double volume() const { return m_volume; }
    void setVolume(double volume);
    bool eofReached() const { return m_eofReached; }
    QString errorText() const { return m_errorText; }
    bool isFullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    QUrl source() const { return m_source; }

    // Sets an mpv property directly (for options the properties above don't cover); asynchronous.
    void setMpvProperty(const char *name, const QString &value);

    // The core; the video item hands it to its renderer.
    std::shared_ptr<MpvCore> core() const { return m_core; }

Q_SIGNALS:
    void positionChanged();
    void durationChanged();
    void bufferedPositionChanged();
    void pausedChanged();
    void speedChanged();
    void volumeChanged();
    void eofReachedChanged();
    void errorTextChanged();
    void fullScreenChanged();
    void sourceChanged();
    void fileLoaded();
    // The file played to its end (errorText empty) or stopped with an error (mpv's text).
    void endOfFile(const QString &errorText);

private Q_SLOTS:
    void processEvents();
    void renderContextReady();

private:
    void handleEvent(const mpv_event &event);
    void startLoad();
    void setError(const QString &text);
    static void onWakeup(void *ctx);

    std::shared_ptr<MpvCore> m_core;
    std::atomic<bool> m_wakeupPending{false};
    QUrl m_source;
    QString m_pendingTarget; // what loadfile gets once a render context exists
    double m_position = 0.0;
    double m_duration = 0.0;
    double m_buffered = 0.0;
    bool m_paused = false;
    double m_speed = 1.0;
    double m_volume = 100.0;
    bool m_eofReached = false;
    QString m_errorText;
    bool m_fullScreen = false;
};

} // namespace zen::media
