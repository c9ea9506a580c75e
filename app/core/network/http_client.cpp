#include "http_client.h"

#include "core/app_settings/app_settings.h"
#include "core/error/exceptions.h"
#include "core/log/log.h"
#include "core/log/log_address.h"

#include <QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QPointer>

namespace zen {

QtHttpClient::QtHttpClient(QUrl serviceHost, int timeoutMs)
    : m_host(std::move(serviceHost)), m_timeoutMs(timeoutMs), m_nam(std::make_unique<QNetworkAccessManager>())
{
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttpClient::~QtHttpClient() = default;

QNetworkRequest QtHttpClient::request(const QUrl &url) const
{
    QNetworkRequest req(url);
    req.setTransferTimeout(m_timeoutMs);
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
    default:
        return {K::Other, reply->errorString()};
    }
}

QCoro::Task<HttpResponse> QtHttpClient::finish(QNetworkReply *reply)
{
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });
    if (!reply->isFinished())
        co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        const NetworkException e = toNetworkException(reply);
        qCCritical(lcNetwork) << "Request to" << addressForLog(reply->url())
                              << "failed:" << addressesRedacted(e.text());
        throw e;
    }
    co_return HttpResponse{status.toInt(), reply->readAll()};
}

QCoro::Task<HttpResponse> QtHttpClient::postForm(QUrl url, FormFields fields)
{
    refuseInsecure(url);
    QNetworkRequest req = request(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    co_return co_await finish(m_nam->post(req, encodeForm(fields)));
}

QCoro::Task<HttpResponse> QtHttpClient::postEmpty(QUrl url)
{
    refuseInsecure(url);
    QNetworkRequest req = request(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    co_return co_await finish(m_nam->post(req, QByteArray()));
}

QCoro::Task<HttpResponse> QtHttpClient::get(QUrl url)
{
    refuseInsecure(url);
    co_return co_await finish(m_nam->get(request(url)));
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
    co_return co_await finish(reply);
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
