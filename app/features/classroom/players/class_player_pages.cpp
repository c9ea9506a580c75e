/*
 * Decides what the class players load: the video source, the PDF viewer page and its rotation, and
 * where a live-class address may open. The ClassPlayerPages functions work only from their
 * arguments, taking hosts as parameters. The ClassPlayers methods wrap them with the current
 * AppSettings, the meeting hosts and the log lines. Speeds and time texts come from
 * YoutubeFallbackBloc, so both players show the same ones.
 */
#include "class_player_pages.h"

#include "core/app_settings/app_settings.h"
#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/util/seek_duration.util.h"
#include "core/util/url_launcher.h"
#include "features/shared/media/domain/video_hosting_link.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"

#include <QLoggingCategory>
#include <cmath>
#include <iterator>

namespace zen::classroom {

namespace ClassPlayerPages {

QUrl playbackSource(const QString &videoUrl, const QString &type)
{
    // A local path needs fromLocalFile(): parsed as a plain URL, "C:/a.mp4" would have the scheme
    // "c".
    if (type == QLatin1String("file"))
        return QUrl::fromLocalFile(videoUrl);
    return QUrl(videoUrl);
}

QString videoIdOf(const QString &link)
{
    // An empty string means that no video id was found in the link.
    return media::VideoHostingLink::classVideoIdFromLink(link).value_or(QString());
}

QString pdfEmbedAddress(const QUrl &viewerHost, const QString &pdfUrl)
{
    QString host = viewerHost.toString(QUrl::FullyEncoded);
    // Trailing slashes go so that the joined address has just one before "viewer"; an empty host
    // ends the loop at once.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Encoding keeps the document's own query inside the "url" parameter: "?a=1&b=2" becomes
    // "%3Fa%3D1%26b%3D2", and "embedded" stays a parameter of the viewer.
    return host + QStringLiteral("/viewer?url=") + QString::fromLatin1(QUrl::toPercentEncoding(pdfUrl)) +
           QStringLiteral("&embedded=true");
}

QString pdfViewerPage(const QUrl &viewerHost, const QString &pdfUrl)
{
    // HTML escaping keeps the address within the src attribute; the browser turns "&amp;" back
    // into "&". The single arg() call matters: the inserted address holds sequences such as "%3F",
    // which a second chained arg() would take for the place marker %3. The "100%;" in the styles
    // is no marker, as no digit follows the percent sign.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
                          "<style>\n"
                          "html, body { margin: 0; padding: 0; height: 100%; overflow: hidden; }\n"
                          "iframe { width: 100%; height: 100%; border: none; overflow: auto;"
                          " transform-origin: center center; transition: transform 0.3s ease; }\n"
                          "</style>\n</head>\n<body>\n"
                          "<iframe src=\"%1\" sandbox=\"allow-scripts allow-same-origin\"></iframe>\n"
                          "</body>\n</html>\n")
        .arg(pdfEmbedAddress(viewerHost, pdfUrl).toHtmlEscaped());
}

int nextRotation(int angle)
{
    // Quarter turns run 0, 90, 180, 270 and back to 0, since 270 + 90 reaches 360.
    angle += 90;
    return angle >= 360 ? 0 : angle;
}

QString rotationScript(int angle)
{
    // Turns the first iframe on the page; pdfViewerPage() writes exactly one. An angle of 90 gives
    // "rotate(90.0deg)".
    return QStringLiteral("document.querySelector('iframe').style.transform = 'rotate(%1deg)';")
        .arg(QString::number(angle, 'f', 1));
}

QUrl meetingStartUrl(const QString &sessionUrl, const QUrl &meetingHost)
{
    // The session's own address wins; only an empty one falls back to the start page on the
    // meeting host.
    if (!sessionUrl.isEmpty())
        return QUrl(sessionUrl);
    QUrl url = meetingHost;
    url.setPath(QStringLiteral("/studentstartsession.php"));
    return url;
}

MeetingNavigation meetingNavigation(const QUrl &url, bool mainFrame, const QStringList &hosts)
{
    // For the page itself the host list is asked first; an address off the list but with an
    // allowed scheme opens outside the view, and anything else is refused.
    if (mainFrame) {
        if (UrlLauncher::isAllowedMeetingUrl(url, hosts))
            return MeetingNavigation::LoadInView;
        return UrlLauncher::isAllowedScheme(url) ? MeetingNavigation::OpenOutside : MeetingNavigation::Refuse;
    }
    // Frames inside the page are judged by scheme alone, so content from other hosts loads;
    // "about:blank" is refused here.
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? MeetingNavigation::LoadInView
                                                                               : MeetingNavigation::Refuse;
}

} // namespace ClassPlayerPages

QUrl ClassPlayers::playbackSource(const QString &videoUrl, const QString &type)
{
    return ClassPlayerPages::playbackSource(videoUrl, type);
}

QString ClassPlayers::videoIdOf(const QString &link)
{
    return ClassPlayerPages::videoIdOf(link);
}

QStringList ClassPlayers::speedLabels()
{
    QStringList labels;
    // Labels keep the order of kSpeeds, so a label's index can be passed to speedAt().
    for (const double s : media::YoutubeFallbackBloc::kSpeeds)
        labels << media::YoutubeFallbackBloc::speedLabel(s);
    return labels;
}

double ClassPlayers::speedAt(int index)
{
    const auto &speeds = media::YoutubeFallbackBloc::kSpeeds;
    // An index out of range, such as -1 for no selection, gives normal speed.
    return index >= 0 && index < int(std::size(speeds)) ? speeds[index] : 1.0;
}

QString ClassPlayers::timeText(double position, double duration)
{
    return media::YoutubeFallbackBloc::timeText(position, duration);
}

double ClassPlayers::seekTarget(double duration, bool forward, double position)
{
    // Seconds become whole microseconds for the clamp and seconds again after it: 12.5 becomes
    // 12500000. Rounding avoids losing a microsecond to a binary fraction.
    const auto micro = [](double s) { return Microseconds(std::llround(s * 1e6)); };
    return double(clampedSeekTarget(micro(duration), forward, micro(position)).count()) / 1e6;
}

void ClassPlayers::logPlaybackError(const QString &text)
{
    qCCritical(lcMedia).noquote() << "Recorded class: playback failed:" << text;
}

void ClassPlayers::logPageLine(const QString &line)
{
    // Page lines may quote full addresses, so they are redacted before logging.
    qCDebug(lcNav).noquote() << addressesRedacted(line);
}

QString ClassPlayers::pdfViewerPage(const QString &pdfUrl)
{
    return ClassPlayerPages::pdfViewerPage(AppSettings::current().viewerHost, pdfUrl);
}

QUrl ClassPlayers::meetingStartUrl(const QString &sessionUrl)
{
    return ClassPlayerPages::meetingStartUrl(sessionUrl, AppSettings::current().meetingHost);
}

bool ClassPlayers::meetingUrlAllowed(const QUrl &url)
{
    if (UrlLauncher::isAllowedMeetingUrl(url, UrlLauncher::meetingHosts()))
        return true;
    qCWarning(lcNav).noquote() << "Live class: refused the address" << addressForLog(url);
    return false;
}

ClassPlayers::Navigation ClassPlayers::meetingNavigation(const QUrl &url, bool mainFrame)
{
    const auto way = ClassPlayerPages::meetingNavigation(url, mainFrame, UrlLauncher::meetingHosts());
    if (way == ClassPlayerPages::MeetingNavigation::OpenOutside)
        qCInfo(lcNav).noquote() << "Live class: opening outside the view" << addressForLog(url);
    else if (way == ClassPlayerPages::MeetingNavigation::Refuse)
        qCWarning(lcNav).noquote() << "Live class: refused the address" << addressForLog(url)
                                   << (mainFrame ? "for the page" : "for a frame");
    // The cast goes by number, so Navigation must keep the same values as
    // ClassPlayerPages::MeetingNavigation; change both together.
    return Navigation(way);
}

bool ClassPlayers::permissionAllowed(const QUrl &origin, const QString &feature, bool capture)
{
    // Two conditions must hold: the request is for capture and its origin is an allowed meeting
    // address. The feature name serves only the log line.
    if (capture && UrlLauncher::isAllowedMeetingUrl(origin, UrlLauncher::meetingHosts()))
        return true;
    qCWarning(lcNav).noquote() << "Live class: refused" << feature << "to" << addressForLog(origin);
    return false;
}

} // namespace zen::classroom
