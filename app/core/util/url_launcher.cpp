#include "url_launcher.h"

#include "core/log/log.h"

#include <QDesktopServices>

namespace zen {

bool UrlLauncher::isAllowedScheme(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool UrlLauncher::canLaunch(const QUrl &url) const
{
    return isAllowedScheme(url);
}

bool UrlLauncher::launch(const QUrl &url)
{
    if (!isAllowedScheme(url)) {
        qCWarning(lcUtil) << "Refusing to open" << url.scheme() << "address";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace zen
