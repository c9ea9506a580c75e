// Pages of the classroom's players, outside the API:
//  - "/viewer?url=<address>&embedded=true": the online document viewer. A PDF this server serves
//    (under /files/ or /media/, any query) is drawn as one picture per page (Qt PDF); any other
//    address gets a plain "can't show" page. It asks for no device.
//  - "/studentstartsession.php" and "/meeting": the meeting service's page. It asks for the camera and
//    the microphone, shows the outcome in #outcome ("granted" or the error's name), echoes `name` in
//    #name, and tells a parent frame the outcome.
//  - "/meeting-frame?src=<address>": a page framing `src` with "camera; microphone" allowed; the
//    frame's outcome lands in #frame-outcome.
//  - "/meeting-redirect?to=<address>": sends the browser on to `to` (a page refresh).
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
    return playerPage(
        QStringLiteral(
            "<!DOCTYPE html><html><body><h1>Live class</h1><p id=\"name\">%1</p><p id=\"outcome\">asking</p>"
            "<script>\n"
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
            .arg(req.value(QStringLiteral("name")).toHtmlEscaped()));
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

} // namespace

void registerPlayersEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("/viewer"), DevServer::Get,
                       [&server](const DevServer::RecordedRequest &req) { return viewer(server, req); });
    server.addEndpoint(QStringLiteral("/studentstartsession.php"), DevServer::Get, meeting);
    server.addEndpoint(QStringLiteral("/meeting"), DevServer::Get, meeting);
    server.addEndpoint(QStringLiteral("/meeting-frame"), DevServer::Get, meetingFrame);
    server.addEndpoint(QStringLiteral("/meeting-redirect"), DevServer::Get, meetingRedirect);
}

} // namespace devserver
