// Pages of the classroom's players, outside the API:
//  - "/viewer?url=<address>&embedded=true": the online document viewer. A PDF this server serves
//    (under /files/ or /media/, any query) is drawn as one picture per page (Qt PDF); any other
//    address gets a plain "can't show" page. It asks for no device.
//  - "/studentstartsession.php" and "/meeting": the meeting service's page. It asks for the camera and
//    the microphone, shows the outcome in #outcome ("granted" or the error's name), echoes `name` in
//    #name, lists the keys pressed on it in #keys ("Escape;"), counts the clicks on it in #clicks and
//    tells a parent frame the outcome. With `away=<address>` it has a link #away to that address,
//    opened in a new window when `window=new`.
//  - "/meeting-frame?src=<address>": a page framing `src` with "camera; microphone" allowed; the
//    frame's outcome lands in #frame-outcome.
//  - "/meeting-redirect?to=<address>": sends the browser on to `to` (a page refresh).
//  - "/iframe-player-stub.js": a stand-in for the video-hosting service's player script. Its player
//    reports ready and cued, plays (the time runs 0.25 s per 250 ms of a 120 s video), pauses, seeks
//    (every target kept in window.stubSeeks; window.stubJump(s) moves the time without an event) and
//    reports error 150 for the video id "blocked", and 200 ms after ready for "blocked-after-ready".
#include "dev_server.h"
#include "endpoints.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>
#include <QUrl>

namespace devserver {

namespace {

DevServer::Reply playerPage(QString html, int status = 200)
{
    return DevServer::Reply{status, html.toUtf8(), "text/html; charset=utf-8"};
}

// The file behind an address of this server under /files/ or /media/; empty for anything else or
// for a path that leaves its folder.
QString servedFile(const DevServer &server, const QUrl &address)
{
    const QUrl base = server.baseUrl();
    if (address.scheme() != QLatin1String("http") || address.port(80) != base.port() ||
        (address.host() != QLatin1String("127.0.0.1") && address.host() != QLatin1String("localhost")))
        return {};
    const QString path = address.path(QUrl::FullyDecoded);
    QString root;
    QString rest;
    if (path.startsWith(QLatin1String("/files/"))) {
        root = server.dataDir() + QStringLiteral("/static");
        rest = path.mid(7);
    } else if (path.startsWith(QLatin1String("/media/"))) {
        root = server.mediaDir();
        rest = path.mid(7);
    } else {
        return {};
    }
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QString file = QFileInfo(root + QLatin1Char('/') + rest).canonicalFilePath();
    if (rootPath.isEmpty() || file.isEmpty() || !file.startsWith(rootPath + QLatin1Char('/')))
        return {};
    return file;
}

DevServer::Reply viewer(const DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString address = req.value(QStringLiteral("url"));
    const QString file = servedFile(server, QUrl(address));
    QPdfDocument pdf;
    if (file.isEmpty() || pdf.load(file) != QPdfDocument::Error::None || pdf.pageCount() == 0)
        return playerPage(QStringLiteral("<!DOCTYPE html><html><body><p id=\"cant-show\">Sorry, this document "
                                         "can't be shown.</p><p id=\"address\">%1</p></body></html>")
                              .arg(address.toHtmlEscaped()));
    QString pages;
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QSizeF points = pdf.pagePointSize(i);
        const QImage image = pdf.render(i, (points * 1.5).toSize());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pages += QStringLiteral("<img class=\"page\" alt=\"Page %1\" src=\"data:image/png;base64,%2\">")
                     .arg(QString::number(i + 1), QString::fromLatin1(png.toBase64()));
    }
    return playerPage(QStringLiteral("<!DOCTYPE html><html><head><style>body{margin:0;background:#777}"
                                     ".page{display:block;margin:8px auto;max-width:96%;background:white}</style>"
                                     "</head><body data-pages=\"%1\" data-address=\"%2\">%3</body></html>")
                          .arg(QString::number(pdf.pageCount()), address.toHtmlEscaped(), pages));
}

DevServer::Reply meeting(const DevServer::RecordedRequest &req)
{
    const QString to = req.value(QStringLiteral("away"));
    const QString away =
        to.isEmpty() ? QString()
                     : QStringLiteral("<p><a id=\"away\" style=\"font-size:32px\" href=\"%1\"%2>Elsewhere</a></p>")
                           .arg(to.toHtmlEscaped(), req.value(QStringLiteral("window")) == QLatin1String("new")
                                                        ? QStringLiteral(" target=\"_blank\"")
                                                        : QString());
    return playerPage(
        QStringLiteral(
            "<!DOCTYPE html><html><body><h1>Live class</h1><p id=\"name\">%1</p><p id=\"outcome\">asking</p>"
            "<p id=\"keys\"></p><p id=\"clicks\">0</p>%2<script>\n"
            "document.addEventListener('keydown', function (e) {\n"
            "  document.getElementById('keys').textContent += e.key + ';';\n"
            "});\n"
            "document.addEventListener('click', function () {\n"
            "  var c = document.getElementById('clicks'); c.textContent = String(Number(c.textContent) + 1);\n"
            "});\n"
            "function report(text) {\n"
            "  document.getElementById('outcome').textContent = text;\n"
            "  console.log('meeting-outcome ' + location.origin + ' ' + text);\n"
            "  if (window.parent !== window) window.parent.postMessage({outcome: text, origin: location.origin}, "
            "'*');\n"
            "}\n"
            "navigator.mediaDevices.getUserMedia({audio: true, video: true})\n"
            "  .then(function (s) { s.getTracks().forEach(function (t) { t.stop(); }); report('granted'); })\n"
            "  .catch(function (e) { report('denied ' + e.name); });\n"
            "</script></body></html>")
            .arg(req.value(QStringLiteral("name")).toHtmlEscaped(), away));
}

DevServer::Reply meetingFrame(const DevServer::RecordedRequest &req)
{
    return playerPage(QStringLiteral("<!DOCTYPE html><html><body><p id=\"frame-outcome\">waiting</p>"
                                     "<iframe allow=\"camera; microphone\" src=\"%1\"></iframe><script>\n"
                                     "window.addEventListener('message', function (e) {\n"
                                     "  document.getElementById('frame-outcome').textContent = e.data.outcome;\n"
                                     "});\n"
                                     "</script></body></html>")
                          .arg(req.value(QStringLiteral("src")).toHtmlEscaped()));
}

DevServer::Reply meetingRedirect(const DevServer::RecordedRequest &req)
{
    return playerPage(QStringLiteral("<!DOCTYPE html><html><head><meta http-equiv=\"refresh\" content=\"0;url=%1\">"
                                     "</head><body></body></html>")
                          .arg(req.value(QStringLiteral("to")).toHtmlEscaped()));
}

const char *const kPlayerStub = R"JS(
(function () {
  window.stubSeeks = [];
  function Player(elementId, options) {
    var self = this, state = -1, time = 0, timer = null, events = options.events || {};
    var box = document.getElementById(elementId);
    box.style.background = '#203040';
    box.textContent = 'stub player ' + options.videoId;
    function set(s) { state = s; window.stubState = s; if (events.onStateChange) events.onStateChange({data: s, target: self}); }
    self.getPlayerState = function () { return state; };
    self.getCurrentTime = function () { return time; };
    self.getDuration = function () { return 120; };
    self.playVideo = function () {
      if (timer === null) timer = setInterval(function () { time = Math.min(120, time + 0.25); }, 250);
      set(1);
    };
    self.pauseVideo = function () {
      if (timer !== null) { clearInterval(timer); timer = null; }
      set(2);
    };
    self.seekTo = function (s) { window.stubSeeks.push(s); time = s; };
    self.cueVideoById = function () { time = 0; set(5); };
    // Moves the time as playback would, without an event (the page learns it at its next report).
    window.stubJump = function (s) { time = s; };
    function fail() { if (events.onError) events.onError({data: 150, target: self}); }
    setTimeout(function () {
      if (options.videoId === 'blocked') { fail(); return; }
      if (events.onReady) events.onReady({target: self});
      set(5);
      if (options.videoId === 'blocked-after-ready') setTimeout(fail, 200);
    }, 0);
  }
  window.YT = {Player: Player};
  setTimeout(function () { if (window.onYouTubeIframeAPIReady) window.onYouTubeIframeAPIReady(); }, 0);
})();
)JS";

} // namespace

void registerPlayersEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("/viewer"), DevServer::Get,
                       [&server](const DevServer::RecordedRequest &req) { return viewer(server, req); });
    server.addEndpoint(QStringLiteral("/studentstartsession.php"), DevServer::Get, meeting);
    server.addEndpoint(QStringLiteral("/meeting"), DevServer::Get, meeting);
    server.addEndpoint(QStringLiteral("/meeting-frame"), DevServer::Get, meetingFrame);
    server.addEndpoint(QStringLiteral("/meeting-redirect"), DevServer::Get, meetingRedirect);
    server.addEndpoint(QStringLiteral("/iframe-player-stub.js"), DevServer::Get,
                       [](const DevServer::RecordedRequest &) {
                           return DevServer::Reply{200, QByteArray(kPlayerStub), "application/javascript"};
                       });
}

} // namespace devserver
