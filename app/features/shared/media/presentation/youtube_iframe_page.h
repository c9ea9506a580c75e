#pragma once
// The page of the iframe video player: the video-hosting service's player script (its address is a
// parameter) in a page of that script's origin, and a small bridge. The page reports the player's
// state, error, time and duration as console lines that begin with a nonce of its controller; the
// controller drives it through `zenPlayer.play()`, `pause()`, `seek(s)` and `cue(id)`, and reads the
// player's time and duration at once through `zenPlayer.times()`.
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace zen::media {

class YoutubeIframePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit YoutubeIframePage(QObject *parent = nullptr) : QObject(parent) { }

    // Every value goes into the page as a JSON string literal ("</" escaped).
    Q_INVOKABLE static QString html(const QString &videoId, const QUrl &scriptUrl, const QString &nonce);
    // The page's own address: the script's origin, so that the script's requests are same-site.
    Q_INVOKABLE static QUrl baseUrl(const QUrl &scriptUrl);
    Q_INVOKABLE static QString newNonce();
    // Ten seconds back or forward from `position`, never below 0, never past a known duration; both
    // rounded to whole milliseconds first.
    Q_INVOKABLE static double seekTarget(double duration, bool forward, double position);
};

} // namespace zen::media
