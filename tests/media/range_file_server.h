/*
 * Reads the whole file into memory once, at construction, then listens on a port the system picks.
 * The single route passes its requests to one handler, which answers from that buffer with the
 * full content, a slice or a 416, and counts as it goes. Callers check isListening() first, then
 * build the address with url(), since the port isn't known earlier.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the media tests and benchmarks: serves one file under a fixed
// path with byte ranges ("Range: bytes=a-b", answered 206) as a media server does; anything else
// is 404. Given a certificate and key, it serves https.
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

class RangeFileServer {
public:
    // Serves `fileName` under `path` (for example "/clip.mp4").
    RangeFileServer(const QString &fileName, const QString &path,
                    const QSslCertificate &certificate = QSslCertificate(), const QSslKey &key = QSslKey())
        : m_tls(!certificate.isNull())
    {
        QFile f(fileName);
        // A file that can't be opened leaves m_data empty, which isListening() reports as false.
        if (f.open(QIODevice::ReadOnly))
            m_data = f.readAll();
        // The handler captures this, so the object must stay at one address while m_server lives.
        m_server.route(path, [this](const QHttpServerRequest &request) { return respond(request); });
        if (m_tls)
            m_server.sslSetup(certificate, key);
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_port != 0 && !m_data.isEmpty(); }
    QUrl url(const QString &path) const
    {
        // The path follows the port directly, so it needs its leading slash.
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(m_tls ? QLatin1String("https") : QLatin1String("http"))
                        .arg(m_port)
                        .arg(path));
    }
    // Counts 206 answers only; whole-file and 416 answers show up just in requests().
    int rangeRequests() const { return m_rangeRequests; }
    // Every request that reached the file's route.
    int requests() const { return m_requests; }

private:
    QHttpServerResponse respond(const QHttpServerRequest &request)
    {
        ++m_requests;
        const qint64 size = m_data.size();
        const QByteArray range = request.value("Range");
        // An open end ("bytes=500-") matches; a suffix ("bytes=-500") or a list of ranges doesn't
        // and gets the whole file.
        static const QRegularExpression bytes(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
        const auto m = bytes.match(QString::fromLatin1(range));
        if (range.isEmpty() || !m.hasMatch()) {
            QHttpServerResponse whole("video/mp4", m_data);
            whole.addHeader("Accept-Ranges", "bytes");
            return whole;
        }
        const qint64 first = m.captured(1).toLongLong();
        // Both ends are inclusive and the last is clamped: with 1000 bytes, "bytes=900-2000" gives
        // 900 to 999, a slice of 100 bytes.
        const qint64 last = m.captured(2).isEmpty() ? size - 1 : std::min(m.captured(2).toLongLong(), size - 1);
        // With 1000 bytes, both "bytes=1000-" and "bytes=5-2" end here.
        if (first >= size || last < first) {
            QHttpServerResponse none(QHttpServerResponse::StatusCode::RequestRangeNotSatisfiable);
            none.addHeader("Content-Range", "bytes */" + QByteArray::number(size));
            return none;
        }
        ++m_rangeRequests;
        QHttpServerResponse part("video/mp4", m_data.mid(first, last - first + 1),
                                 QHttpServerResponse::StatusCode::PartialContent);
        part.addHeader("Accept-Ranges", "bytes");
        part.addHeader("Content-Range", QByteArray("bytes ") + QByteArray::number(first) + '-' +
                                            QByteArray::number(last) + '/' + QByteArray::number(size));
        return part;
    }

    QHttpServer m_server;
    QByteArray m_data;
    quint16 m_port = 0;
    int m_rangeRequests = 0;
    int m_requests = 0;
    bool m_tls = false;
};
