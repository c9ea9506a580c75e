#include "http_client.h"

#include "core/app_settings/app_settings.h"
#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/network/reply_limit.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace zen {

QtHttpClient::QtHttpClient(QUrl serviceHost, int timeoutMs) : QtHttpClient(std::move(serviceHost), Limits{timeoutMs})
{
}

QtHttpClient::QtHttpClient(QUrl serviceHost, Limits limits)
    : m_host(std::move(serviceHost)), m_limits(limits), m_nam(std::make_unique<QNetworkAccessManager>())
{
    // A redirect is followed only to the same scheme, host and port: the body of a POST (a password)
    // never goes to another host, and an answer from elsewhere is never taken for the service's. The
    // first address passed the https rule, so every address followed passes it too.
    m_nam->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QtHttpClient::~QtHttpClient() = default;

QNetworkRequest QtHttpClient::request(const QUrl &url) const
{
    QNetworkRequest req(url);
    req.setTransferTimeout(m_limits.timeoutMs);
    return req;
}

// The settings' rule for every address a request goes to: https, or plain http to a loopback address
// only. Anything else is refused before a connection is made.
static void refuseInsecure(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    QString reason;
    if (scheme == QLatin1String("http")) {
        if (AppSettings::isLoopbackHost(url.host()))
            return;
        reason = QStringLiteral("plain http is accepted only for a loopback address; use https for %1").arg(url.host());
    } else {
        reason = QStringLiteral("the scheme must be https (or http on a loopback address)");
    }
    qCCritical(lcNetwork).noquote() << "Request to" << addressForLog(url) << "refused:" << reason;
    throw NetworkException(NetworkException::Kind::Other, reason);
}

static NetworkException toNetworkException(QNetworkReply *reply)
{
    using K = NetworkException::Kind;
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return {K::Timeout, QStringLiteral("The request timed out")};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return {K::Connection, reply->errorString()};
    case QNetworkReply::InsecureRedirectError:
        return {K::Other, QStringLiteral("A redirect to another address was refused")};
    default:
        return {K::Other, reply->errorString()};
    }
}

// The errors Qt derives from a complete answer's own status (400, 401, 404, 500, ...): the status
// decides what the answer means. Any other error is the transfer's own, also when it comes after the
// status line.
static bool isStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
    case QNetworkReply::ProtocolUnknownError:
        return true;
    default:
        return false;
    }
}

static bool isRedirectRefused(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError;
}

// Whether the body arrived with the whole length its headers announced: an error the transfer reports
// after that (the connection closing) loses nothing. Without a length (or when Qt decompresses the
// body, which drops the length) a transfer error means the body may be short.
static bool hasAnnouncedBody(QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && reply->bytesAvailable() == length.toLongLong();
}

QCoro::Task<HttpResponse> QtHttpClient::finish(QNetworkReply *reply, Limits limits)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    limitReplySize(reply, limits.maxReplyBytes);
    // The transfer timeout measures silence only; a reply that trickles in stops here.
    static constexpr const char *PastDeadline = "zenPastDeadline";
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        reply->setProperty(PastDeadline, true);
        reply->abort();
    });
    deadline->start(limits.deadlineMs);
    if (!reply->isFinished())
        co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    deadline->stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<NetworkException> failure;
    if (replyOverLimit(reply))
        failure.emplace(NetworkException::Kind::Other,
                        QStringLiteral("The reply is longer than %1 bytes").arg(limits.maxReplyBytes));
    else if (reply->property(PastDeadline).toBool())
        failure.emplace(NetworkException::Kind::Timeout,
                        QStringLiteral("The request took longer than %1 ms").arg(limits.deadlineMs));
    else if (!status.isValid() || isRedirectRefused(reply->error()) ||
             (!isStatusError(reply->error()) && !hasAnnouncedBody(reply)))
        failure.emplace(toNetworkException(reply));
    if (failure) {
        qCCritical(lcNetwork) << "Request to" << addressForLog(reply->url())
                              << "failed:" << addressesRedacted(failure->text());
        throw *failure;
    }
    co_return HttpResponse{status.toInt(), reply->readAll()};
}

QCoro::Task<HttpResponse> QtHttpClient::postForm(QUrl url, FormFields fields)
{
    refuseInsecure(url);
    QNetworkRequest req = request(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    co_return co_await finish(m_nam->post(req, encodeForm(fields)), m_limits);
}

QCoro::Task<HttpResponse> QtHttpClient::postEmpty(QUrl url)
{
    refuseInsecure(url);
    QNetworkRequest req = request(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    co_return co_await finish(m_nam->post(req, QByteArray()), m_limits);
}

QCoro::Task<HttpResponse> QtHttpClient::get(QUrl url)
{
    refuseInsecure(url);
    co_return co_await finish(m_nam->get(request(url)), m_limits);
}

QCoro::Task<HttpResponse> QtHttpClient::postMultipart(QUrl url, FormFields fields, QList<MultipartFile> files)
{
    refuseInsecure(url);
    // Every file is read whole before anything goes out, so a file that can't be read (gone, a
    // folder, no permission) stops the request instead of sending a part cut short.
    QList<QByteArray> contents;
    for (const MultipartFile &f : files) {
        QFile file(f.filePath);
        if (!QFileInfo(f.filePath).isFile())
            throw FileReadException(f.filePath, QStringLiteral("not a readable file"));
        if (!file.open(QIODevice::ReadOnly))
            throw FileReadException(f.filePath, file.errorString());
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw FileReadException(f.filePath, file.errorString());
        contents.append(std::move(bytes));
    }

    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[key, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + multipartEscaped(key).toUtf8() + '"');
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const MultipartFile &f = files[i];
        QHttpPart part;
        const QString mime = f.mimeType.isEmpty() ? QMimeDatabase().mimeTypeForFile(f.filePath).name() : f.mimeType;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + multipartEscaped(f.field).toUtf8() +
                                                     "\"; filename=\"" + multipartFileName(f.filePath).toUtf8() + '"');
        part.setRawHeader("Content-Type", mime.toUtf8());
        part.setBody(contents[i]);
        multi->append(part);
    }
    QNetworkReply *reply = m_nam->post(request(url), multi);
    multi->setParent(reply);
    co_return co_await finish(reply, m_limits);
}

QString multipartEscaped(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            out += QLatin1String("%22");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("%0D");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("%0A");
        else
            out += c;
    }
    return out;
}

QString multipartFileName(const QString &filePath)
{
    return multipartEscaped(filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1));
}

} // namespace zen
