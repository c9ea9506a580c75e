#include "image_cache.h"

#include "core/log/log.h"
#include "core/util/file_cache.h"

namespace zen {

QNetworkAccessManager *ImageCacheFactory::create(QObject *parent)
{
    // Called once per thread that loads images; every manager shares the one folder.
    return new CachingNetworkAccessManager(parent);
}

void installImageCache(QQmlEngine &engine)
{
    static ImageCacheFactory factory;
    engine.setNetworkAccessManagerFactory(&factory);
}

QUrl ImageSource::networkSource(const QString &address) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!GeneralFileCache::isFetchable(url)) {
        if (isGiven(address))
            qCWarning(lcUtil).noquote() << "NetworkImage: not an http address, showing the logo";
        return QUrl();
    }
    return url;
}

} // namespace zen
