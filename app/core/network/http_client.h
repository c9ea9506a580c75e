#pragma once
// The one HTTP transport of the process: one long-lived QNetworkAccessManager, a transfer timeout and
// an overall deadline on every request, a bound on every reply, redirects only within the address's
// own origin. It knows nothing of the service's JSON; see api_request.h for that.
#include "core/network/form_encoder.h"

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QUrl>
#include <memory>

namespace zen {

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

struct MultipartFile {
    QString field;    // form field name, e.g. "new_image"
    QString filePath; // local file to upload; its bytes are read when the request is sent
    QString mimeType; // e.g. "image/jpeg"; empty lets the client pick from the file name

    bool operator==(const MultipartFile &) const = default;
};

// A name as a multipart body's Content-Disposition carries it: `"`, CR and LF percent-encoded (%22,
// %0D, %0A), as browsers write form data; every other character (a backslash too) is kept.
QString multipartEscaped(const QString &name);
// The file name a file part carries: the last segment of its path (after the last "/"; empty when
// the path ends there), escaped as above.
QString multipartFileName(const QString &filePath);

// Transport seam. Any HTTP status with its whole body is a response. A request that gets no status
// (refused, reset, timed out, a certificate that does not check out), or whose transfer fails after
// the status line (a body cut short, a redirect to another origin, a reply past the bound, the
// deadline) throws NetworkException, and so does an address other than https or plain http to a
// loopback address, before any connection. A multipart request whose file can't be read is not sent
// at all: it throws FileReadException.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // The service host ("https://host" or "http://127.0.0.1:port"); requests go under it.
    virtual QUrl serviceHost() const = 0;

    virtual QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields) = 0;
    virtual QCoro::Task<HttpResponse> postEmpty(QUrl url) = 0;
    virtual QCoro::Task<HttpResponse> get(QUrl url) = 0;
    virtual QCoro::Task<HttpResponse> postMultipart(QUrl url, FormFields fields, QList<MultipartFile> files) = 0;
};

class QtHttpClient : public HttpClient {
public:
    static constexpr int DefaultTimeoutMs = 30000;

    struct Limits {
        // Silence: the request fails when no data has moved for this long.
        int timeoutMs = DefaultTimeoutMs;
        // The whole request, however steadily its data trickles in.
        int deadlineMs = 120000;
        // The longest reply body read; a longer one fails at once when its length is announced, else
        // as soon as what arrived passes it. Far above the largest real answer (a test of a thousand
        // questions in two languages is a few MB).
        qint64 maxReplyBytes = 32LL * 1024 * 1024;
    };

    explicit QtHttpClient(QUrl serviceHost, int timeoutMs = DefaultTimeoutMs);
    QtHttpClient(QUrl serviceHost, Limits limits);
    ~QtHttpClient() override;

    QUrl serviceHost() const override { return m_host; }
    QNetworkAccessManager *manager() const { return m_nam.get(); }

    QCoro::Task<HttpResponse> postForm(QUrl url, FormFields fields) override;
    QCoro::Task<HttpResponse> postEmpty(QUrl url) override;
    QCoro::Task<HttpResponse> get(QUrl url) override;
    QCoro::Task<HttpResponse> postMultipart(QUrl url, FormFields fields, QList<MultipartFile> files) override;

private:
    QNetworkRequest request(const QUrl &url) const;
    static QCoro::Task<HttpResponse> finish(QNetworkReply *reply, Limits limits);

    QUrl m_host;
    Limits m_limits;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

} // namespace zen
