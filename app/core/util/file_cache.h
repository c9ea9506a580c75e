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
    static constexpr qint64 maximumSize = 200LL * 1024 * 1024;
    static constexpr std::chrono::seconds defaultFreshness{7 * 24 * 3600};
    static constexpr std::chrono::milliseconds transferTimeout{30000};

    // An absolute http or https address with a host.
    static bool isFetchable(const QUrl &url);
};

class GeneralDiskCache : public QNetworkDiskCache {
    Q_OBJECT
public:
    explicit GeneralDiskCache(const QString &directory = GeneralFileCache::directory(), QObject *parent = nullptr);
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
};

// A network access manager on the general file cache that refuses every address but http and https.
class CachingNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit CachingNetworkAccessManager(QObject *parent = nullptr,
                                         const QString &cacheDirectory = GeneralFileCache::directory());

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

} // namespace zen
