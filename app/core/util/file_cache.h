#pragma once
// The general file cache: one folder on disk behind every network image and FileHelper. It speaks
// HTTP's caching rules (a reply the server marks as not to be stored is not stored); a reply that
// names no lifetime is kept fresh for `defaultFreshness`. Only http and https addresses are fetched:
// an address from the service can't make the client read a local file or a resource.
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QString>
#include <chrono>

namespace zen {

struct GeneralFileCache {
    // <XDG cache>/zenvaro/files
    static QString directory();
    // The whole folder: the HTTP cache plus FileHelper's copies, which take at most their own share.
    static constexpr qint64 maximumSize = 200LL * 1024 * 1024;
    // FileHelper's copies (<directory>/copies): one per address, replaced when it is fetched again, and
    // at most this many and this large together; the least recently fetched go first.
    static QString copiesDirectory();
    static constexpr int maximumCopies = 16;
    static constexpr qint64 maximumCopiesSize = 20LL * 1024 * 1024;
    // The longest body one fetch reads whole (a copy for FileHelper, a picture read for its size):
    // what all copies together may take.
    static constexpr qint64 maximumFileSize = maximumCopiesSize;
    static constexpr std::chrono::seconds defaultFreshness{7 * 24 * 3600};
    static constexpr std::chrono::milliseconds transferTimeout{30000};

    // An absolute http or https address with a host.
    static bool isFetchable(const QUrl &url);

    // Removes the least recently written files of `dir` until at most `maxCount` files of at most
    // `maxBytes` together remain; `keep` (a file just written for a caller) is never removed.
    static void pruneCopies(const QString &dir, int maxCount, qint64 maxBytes, const QString &keep = QString());
};

class GeneralDiskCache : public QNetworkDiskCache {
    Q_OBJECT
public:
    explicit GeneralDiskCache(const QString &directory = GeneralFileCache::directory(), QObject *parent = nullptr);
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
};

// The network access of the picture and video caches. A plain GET (no body, no credentials) follows a
// redirect to another host (pictures and videos often sit on a content host), never from https to
// plain http; any other request follows one only to its own scheme, host and port, so a body or a
// credential never goes to another host.
class CacheNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // Whether a request is a plain GET in the sense above.
    static bool isPlainGet(Operation op, const QNetworkRequest &request, const QIODevice *outgoingData);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

// A network access manager on the general file cache that refuses every address but http and https.
class CachingNetworkAccessManager : public CacheNetworkAccessManager {
    Q_OBJECT
public:
    explicit CachingNetworkAccessManager(QObject *parent = nullptr,
                                         const QString &cacheDirectory = GeneralFileCache::directory());

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

} // namespace zen
