/*
 * Decides which addresses may be fetched and where they may redirect, and keeps the fetched files
 * on disk within a size budget. A request enters CachingNetworkAccessManager::createRequest(),
 * which answers a refused address with a RefusedReply and hands the rest to its base class to get
 * a redirect policy. Replies are cached through GeneralDiskCache, while the separate folder of
 * copies is bounded only when pruneCopies() is called.
 */
#include "file_cache.h"

#include "core/log/log.h"
#include "core/util/private_files.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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
        // The signals wait for the event loop because the caller can connect to them only after
        // the constructor has returned. With `this` as context, the call is dropped if the reply
        // is deleted first.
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

QString GeneralFileCache::copiesDirectory()
{
    return directory() + QStringLiteral("/copies");
}

void GeneralFileCache::pruneCopies(const QString &dir, int maxCount, qint64 maxBytes, const QString &keep)
{
    // Newest first; a file left half-written by a crash counts like any other.
    QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time);
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).absoluteFilePath();
    int count = 0;
    qint64 bytes = 0;
    // The kept file takes its share of the budget first, wherever it stands in the time order; if
    // it isn't in the folder, nothing is reserved.
    if (!kept.isEmpty()) {
        for (const QFileInfo &f : std::as_const(files)) {
            if (f.absoluteFilePath() == kept) {
                count = 1;
                bytes = f.size();
            }
        }
    }
    bool full = false; // from the first file that does not fit on, every older one goes too
    for (const QFileInfo &f : std::as_const(files)) {
        if (f.absoluteFilePath() == kept)
            continue;
        // With maxBytes 20, a kept file of 8 and older files of 6, 7 and 1, the 6 fits (14), the 7
        // does not (21), and the 1 goes as well although it would fit.
        full = full || count + 1 > maxCount || bytes + f.size() > maxBytes;
        if (!full) {
            ++count;
            bytes += f.size();
            makePrivateFile(f.absoluteFilePath()); // also a copy an earlier version left readable
            continue;
        }
        if (!QFile::remove(f.absoluteFilePath()))
            qCWarning(lcUtil).noquote() << "File cache: a copy could not be removed:" << f.fileName();
    }
}

bool GeneralFileCache::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host check turns away forms such as "https:picture.png", which have an accepted scheme
    // but name no server.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

GeneralDiskCache::GeneralDiskCache(const QString &directory, QObject *parent) : QNetworkDiskCache(parent)
{
    // The pictures of the signed-in student (the profile picture among them) are the user's alone. The
    // disk cache writes its files 0600 itself, in folders it makes at once.
    makePrivateFolder(directory);
    setCacheDirectory(directory);
    // The walk follows setCacheDirectory() so that the subfolders just made are covered too.
    for (QDirIterator it(directory, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
        makePrivateFolder(it.next());
    // The copies' share is set aside here: 200 - 20 leaves 180 MiB for the HTTP cache.
    setMaximumCacheSize(GeneralFileCache::maximumSize - GeneralFileCache::maximumCopiesSize);
}

QIODevice *GeneralDiskCache::prepare(const QNetworkCacheMetaData &metaData)
{
    QNetworkCacheMetaData meta = metaData;
    // Only a missing date is filled in, with now plus 604800 seconds; a valid one, even in the
    // past, stays.
    if (!meta.expirationDate().isValid())
        meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(GeneralFileCache::defaultFreshness.count()));
    return QNetworkDiskCache::prepare(meta);
}

bool CacheNetworkAccessManager::isPlainGet(Operation op, const QNetworkRequest &request, const QIODevice *outgoingData)
{
    return (op == GetOperation || op == HeadOperation) && !outgoingData && !request.hasRawHeader("Authorization") &&
           !request.hasRawHeader("Proxy-Authorization") && !request.hasRawHeader("Cookie");
}

QNetworkReply *CacheNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                        QIODevice *outgoingData)
{
    QNetworkRequest checked = request;
    const QVariant asked = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    // isValid() matters: an unset attribute converts to 0, which is the value of
    // ManualRedirectPolicy. Any other policy the caller asked for is replaced below.
    if (asked.isValid() && asked.toInt() == QNetworkRequest::ManualRedirectPolicy) // no redirect is followed
        return QNetworkAccessManager::createRequest(op, checked, outgoingData);
    checked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, isPlainGet(op, request, outgoingData)
                                                                       ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                                       : QNetworkRequest::SameOriginRedirectPolicy);
    return QNetworkAccessManager::createRequest(op, checked, outgoingData);
}

CachingNetworkAccessManager::CachingNetworkAccessManager(QObject *parent, const QString &cacheDirectory)
    : CacheNetworkAccessManager(parent)
{
    // The manager takes ownership of the cache.
    setCache(new GeneralDiskCache(cacheDirectory, this));
    // A transfer that moves no bytes for 30 seconds is aborted.
    setTransferTimeout(int(GeneralFileCache::transferTimeout.count()));
}

QNetworkReply *CachingNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    // The check comes before the base class can open anything, and the log gets the scheme alone,
    // not the address.
    if (!GeneralFileCache::isFetchable(request.url())) {
        qCWarning(lcUtil).noquote() << "File cache: refused a non-http address:" << request.url().scheme();
        return new RefusedReply(op, request, this);
    }
    return CacheNetworkAccessManager::createRequest(op, request, outgoingData);
}

} // namespace zen
