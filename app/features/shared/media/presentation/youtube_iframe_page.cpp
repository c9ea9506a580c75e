/*
 * Builds the HTML page that hosts the embedded video player, with the helpers its controller needs
 * around it. The controller makes a nonce, passes it to the page builder and can then pick out the
 * page's console lines by that prefix; the base address gives the page the script's origin. The
 * seek helper works on plain numbers and does not touch the page.
 */
#include "youtube_iframe_page.h"

#include "core/util/seek_duration.util.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <cmath>

namespace zen::media {

namespace {

QString jsString(const QString &text)
{
    // QJsonDocument holds an array or object, so the text goes into a one-element array and the
    // outer brackets are cut off: ["abc"] becomes "abc", quotes and escapes included.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    // JavaScript reads "<\/" as "</", but the HTML parser no longer sees a closing script tag
    // inside the literal.
    return literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
}

} // namespace

QString YoutubeIframePage::html(const QString &videoId, const QUrl &scriptUrl, const QString &nonce)
{
    // The three-argument arg() fills %1 to %3 in one pass, so a "%2" inside a value stays as it
    // is. In the script, report() polls the player and then lets `extra` override: before the
    // player exists it gives state -1 and time 0. An error event without a code reports 1, a
    // script that fails to load reports -1, and 0 means no error.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>html, body { margin: 0; height: 100%; "
               "background: #000; overflow: hidden; } #player { width: 100%; height: 100%; }</style></head>\n"
               "<body><div id=\"player\"></div><script>\n"
               "(function () {\n"
               "  var nonce = %1, videoId = %2, scriptUrl = %3, player = null, ready = false;\n"
               "  function read(name, fallback) {\n"
               "    return player && typeof player[name] === 'function' ? player[name]() : fallback;\n"
               "  }\n"
               "  function report(extra) {\n"
               "    var v = {state: read('getPlayerState', -1), time: read('getCurrentTime', 0),\n"
               "             duration: read('getDuration', 0), error: 0};\n"
               "    for (var k in extra) v[k] = extra[k];\n"
               "    console.log(nonce + JSON.stringify(v));\n"
               "  }\n"
               "  window.onYouTubeIframeAPIReady = function () {\n"
               "    player = new YT.Player('player', {videoId: videoId, width: '100%', height: '100%',\n"
               "      playerVars: {autoplay: 0, playsinline: 1},\n"
               "      events: {onReady: function () { ready = true; report({}); },\n"
               "               onStateChange: function (e) { report({state: e.data}); },\n"
               "               onError: function (e) { report({error: e.data || 1}); }}});\n"
               "  };\n"
               "  window.zenPlayer = {\n"
               "    play: function () { if (player) player.playVideo(); },\n"
               "    pause: function () { if (player) player.pauseVideo(); },\n"
               "    seek: function (s) { if (player) { player.seekTo(s, true); report({}); } },\n"
               "    times: function () { return {time: read('getCurrentTime', 0), duration: read('getDuration', 0)}; "
               "},\n"
               "    cue: function (id) { if (player) player.cueVideoById(id); }\n"
               "  };\n"
               "  setInterval(function () { if (ready) report({}); }, 500);\n"
               "  var s = document.createElement('script');\n"
               "  s.src = scriptUrl;\n"
               "  s.onerror = function () { report({error: -1}); };\n"
               "  document.head.appendChild(s);\n"
               "})();\n"
               "</script></body></html>\n")
        .arg(jsString(nonce), jsString(videoId), jsString(scriptUrl.toString(QUrl::FullyEncoded)));
}

QUrl YoutubeIframePage::baseUrl(const QUrl &scriptUrl)
{
    QUrl base;
    base.setScheme(scriptUrl.scheme());
    base.setHost(scriptUrl.host());
    // port() is -1 when the script's address names none, and setPort(-1) leaves it unset here too.
    base.setPort(scriptUrl.port());
    base.setPath(QStringLiteral("/"));
    return base;
}

QString YoutubeIframePage::newNonce()
{
    // Zero-padding to 16 hex digits keeps the nonce at 28 characters, whatever number is drawn.
    return QStringLiteral("zen-player-%1:").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

double YoutubeIframePage::seekTarget(double duration, bool forward, double position)
{
    // Seconds become whole milliseconds held as microseconds: 12.3456 gives 12346 ms, or 12346000.
    // The division by 1e6 below turns the count back into seconds.
    const auto ms = [](double s) { return Microseconds(std::llround(s * 1000.0) * 1000); };
    return double(clampedSeekTarget(ms(duration), forward, ms(position)).count()) / 1e6;
}

} // namespace zen::media
