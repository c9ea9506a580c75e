/*
 * Turns a service's HTML into text for display in repeated passes. Each pass runs
 * ServiceHtml::sanitize with the picture sizes known so far and starts a fetch for each picture
 * reported as unsized. When a fetch ends, its size goes into m_sizes and another pass runs.
 * m_reading holds the fetches under way, so that passes in between don't start them again.
 */
#include "service_html_qml.h"

#include "core/log/log.h"
#include "core/log/log_address.h"
#include "core/network/reply_limit.h"
#include "core/util/file_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextDocumentFragment>

namespace zen {

ServiceHtmlQml::ServiceHtmlQml(QObject *parent) : QObject(parent)
{
}

QString ServiceHtmlQml::plainText() const
{
    // The object replacement character stands for a picture; a reader has nothing to say for it.
    return QTextDocumentFragment::fromHtml(m_text).toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
}

ServiceHtmlQml::~ServiceHtmlQml()
{
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_reading))
        if (reply) {
            // abort() emits finished at once, which would call sizeRead on an object being
            // destroyed; so the connection goes first.
            reply->disconnect(this);
            reply->abort();
        }
}

void ServiceHtmlQml::setHtml(const QString &html)
{
    if (html == m_html)
        return;
    m_html = html;
    Q_EMIT htmlChanged();
    update();
}

void ServiceHtmlQml::setMaxImageWidth(qreal width)
{
    if (qFuzzyCompare(width, m_maxImageWidth))
        return;
    m_maxImageWidth = width;
    Q_EMIT maxImageWidthChanged();
    update();
}

void ServiceHtmlQml::componentComplete()
{
    m_complete = true;
    update();
}

void ServiceHtmlQml::update()
{
    // Properties are set one by one while the component is built; waiting makes the first pass see
    // both the HTML and the width.
    if (!m_complete)
        return;
    ServiceHtml::Result result = ServiceHtml::sanitize(m_html, m_maxImageWidth, m_sizes);
    bool settledAtOnce = false;
    for (const QUrl &url : result.unsized)
        if (!m_reading.contains(url))
            settledAtOnce |= !readSize(url);
    // readSize returned false for some picture: it stored an invalid size and no reply will come
    // to start another pass, so this one is repeated now.
    if (settledAtOnce)
        result = ServiceHtml::sanitize(m_html, m_maxImageWidth, m_sizes);
    if (result.html != m_text) {
        m_text = result.html;
        m_pictures.clear();
        for (const QUrl &url : std::as_const(result.shown))
            m_pictures << url.toString(QUrl::FullyEncoded);
        Q_EMIT textChanged();
    }
    if (result.unsized != m_pending) {
        m_pending = result.unsized;
        Q_EMIT pendingImagesChanged();
    }
}

bool ServiceHtmlQml::readSize(const QUrl &url)
{
    QQmlEngine *engine = qmlEngine(this);
    QNetworkAccessManager *manager = engine ? engine->networkAccessManager() : nullptr;
    if (!manager) {
        qCWarning(lcUtil) << "ServiceHtml: no network access to read a picture's size; it is left out";
        m_sizes.insert(url, QSize());
        return false;
    }
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    // Read whole for its size, so bounded like every fetch read whole.
    limitReplySize(reply, GeneralFileCache::maximumFileSize);
    m_reading.insert(url, reply);
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { sizeRead(url, reply); });
    return true;
}

void ServiceHtmlQml::sizeRead(const QUrl &url, QNetworkReply *reply)
{
    // Called from the reply's own signal, so it can't be deleted directly.
    reply->deleteLater();
    // Must come before update(), which skips addresses still listed here.
    m_reading.remove(url);
    QSize size;
    if (reply->error() == QNetworkReply::NoError) {
        QByteArray bytes = reply->readAll();
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // The header usually tells the size; the whole picture is decoded only when it doesn't.
        size = reader.size();
        if (!size.isValid())
            size = reader.read().size();
    }
    if (!size.isValid())
        qCWarning(lcUtil).noquote()
            << "ServiceHtml: a picture could not be read; it is left out:"
            << (reply->error() == QNetworkReply::NoError ? QStringLiteral("not an image")
                : replyOverLimit(reply) ? QStringLiteral("longer than %1 bytes").arg(GeneralFileCache::maximumFileSize)
                                        : addressesRedacted(reply->errorString()));
    // A failed read is stored too, as the same invalid size that readSize leaves when there is no
    // manager.
    m_sizes.insert(url, size);
    update();
}

} // namespace zen
