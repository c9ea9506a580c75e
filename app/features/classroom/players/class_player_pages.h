#pragma once
// What the classroom's players open, worked out where a test can read it: the recorded class's
// source, the hosted video's id, the PDF viewer's inline page and rotation script, and the live
// class's address with the meeting policy. QML reads them through the `ClassPlayers` singleton.
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace zen::classroom {

namespace ClassPlayerPages {

// "file": the local path of the video cache as a file address (spaces, "#" and "?" kept in the
// path); anything else: the address as given.
QUrl playbackSource(const QString &videoUrl, const QString &type);
// The hosted video's id, "" when the link gives none.
QString videoIdOf(const QString &link);

// The viewer host + "/viewer?url=" + the address encoded as one query value + "&embedded=true".
QString pdfEmbedAddress(const QUrl &viewerHost, const QString &pdfUrl);
// The inline page that frames the viewer (every value HTML-escaped).
QString pdfViewerPage(const QUrl &viewerHost, const QString &pdfUrl);
// 0 -> 90 -> 180 -> 270 -> 0.
int nextRotation(int angle);
// The script that turns the frame to `angle` degrees ("rotate(90.0deg)").
QString rotationScript(int angle);

// The session's address, or the meeting host's "/studentstartsession.php" when it is empty.
QUrl meetingStartUrl(const QString &sessionUrl, const QUrl &meetingHost);

// Where an address the live class's page goes to ends up. The page itself stays on the meeting
// hosts: any other address it opens (a link, a redirect, a new window) goes to the desktop's opener
// when the launcher takes it, and nowhere otherwise. Its frames load over http(s).
enum class MeetingNavigation { LoadInView, OpenOutside, Refuse };
MeetingNavigation meetingNavigation(const QUrl &url, bool mainFrame, const QStringList &hosts);

} // namespace ClassPlayerPages

class ClassPlayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ClassPlayers(QObject *parent = nullptr) : QObject(parent) { }

    Q_INVOKABLE static QUrl playbackSource(const QString &videoUrl, const QString &type);
    Q_INVOKABLE static QString videoIdOf(const QString &link);
    // The speed menu's entries (0.5x ... 2.0x) and their rates, the fallback player's.
    Q_INVOKABLE static QStringList speedLabels();
    Q_INVOKABLE static double speedAt(int index);
    Q_INVOKABLE static QString timeText(double position, double duration);
    // Where ten seconds back or forward lands (within the video once its duration is known).
    Q_INVOKABLE static double seekTarget(double duration, bool forward, double position);

    // Why a recorded class could not be played (mpv's text), for the error log only.
    Q_INVOKABLE static void logPlaybackError(const QString &text);
    // A debug line of a web page of the players (its console, its selected text, the context menu),
    // with the addresses in it cut to what the log may show.
    Q_INVOKABLE static void logPageLine(const QString &line);

    // With the viewer host of the settings.
    Q_INVOKABLE static QString pdfViewerPage(const QString &pdfUrl);
    Q_INVOKABLE static int nextRotation(int angle) { return ClassPlayerPages::nextRotation(angle); }
    Q_INVOKABLE static QString rotationScript(int angle) { return ClassPlayerPages::rotationScript(angle); }

    // With the meeting hosts of the settings. A refused address is logged.
    Q_INVOKABLE static QUrl meetingStartUrl(const QString &sessionUrl);
    Q_INVOKABLE static bool meetingUrlAllowed(const QUrl &url);
    // ClassPlayerPages::meetingNavigation with the hosts of the settings; what does not load in the
    // view is logged.
    enum Navigation {
        LoadInView = int(ClassPlayerPages::MeetingNavigation::LoadInView),
        OpenOutside = int(ClassPlayerPages::MeetingNavigation::OpenOutside),
        Refuse = int(ClassPlayerPages::MeetingNavigation::Refuse),
    };
    Q_ENUM(Navigation)
    Q_INVOKABLE static zen::classroom::ClassPlayers::Navigation meetingNavigation(const QUrl &url, bool mainFrame);
    // Whether a page or frame of `origin` gets what it asked for: audio or video capture (`capture`)
    // on a meeting host, nothing else. A refusal is logged with the feature asked for.
    Q_INVOKABLE static bool permissionAllowed(const QUrl &origin, const QString &feature, bool capture);
};

} // namespace zen::classroom
