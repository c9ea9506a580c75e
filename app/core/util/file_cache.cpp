#include "file_cache.h"

#include "core/log/log.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

namespace zen {

namespace {

// The answer to a refused address: fails on the next turn of the event loop, as a network error would.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(op);
        open(QIODevice::ReadOnly);
        setError(ProtocolUnknownError, QStringLiteral("Only http and https addresses are fetched"));
        QTimer::singleShot(0, this, [this] {
            setFinished(true);
            Q_EMIT errorOccurred(ProtocolUnknownError);
            Q_EMIT finished();
        });
    }
    void abort() override { }
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

QString GeneralFileCache::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/zenvaro/files");
}

bool GeneralFileCache::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

GeneralDiskCache::GeneralDiskCache(const QString &directory, QObject *parent) : QNetworkDiskCache(parent)
{
    setCacheDirectory(directory);
    setMaximumCacheSize(GeneralFileCache::maximumSize);
}

QIODevice *GeneralDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    QNetworkCacheMetaData meta = metaData;
    if (!meta.expirationDate().isValid())
        meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(GeneralFileCache::defaultFreshness.count()));
    return QNetworkDiskCache::prepare(meta);
}

CachingNetworkAccessManager::CachingNetworkAccessManager(QObject *parent, const QString &cacheDirectory)
    : QNetworkAccessManager(parent)
{
    setCache(new GeneralDiskCache(cacheDirectory, this));
    setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    setTransferTimeout(int(GeneralFileCache::transferTimeout.count()));
}

QNetworkReply *CachingNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    if (!GeneralFileCache::isFetchable(request.url())) {
        qCWarning(lcUtil).noquote() << "File cache: refused a non-http address:" << request.url().scheme();
        return new RefusedReply(op, request, this);
    }
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

} // namespace zen
