#include "url_launcher.h"

#include "config.h"
#include "core/log/log.h"

#include <QDesktopServices>

#include <algorithm>

namespace zen {

UrlLauncher::UrlLauncher(QObject *parent) : QObject(parent)
{
}

bool UrlLauncher::isAllowedScheme(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool UrlLauncher::isMeetingAddress(const QUrl &url, const QStringList &hosts)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && AppSettings::isLoopbackHost(host)))
        return false;
    return std::any_of(hosts.begin(), hosts.end(),
                       [&host](const QString &allowed) { return allowed.compare(host, Qt::CaseInsensitive) == 0; });
}

bool UrlLauncher::isMeetingAddress(const QUrl &url)
{
    return isMeetingAddress(url, AppSettings::current().meetingHostList());
}

bool UrlLauncher::isNetworkVideoAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl UrlLauncher::fromAddress(const QString &address)
{
    qsizetype begin = 0;
    qsizetype end = address.size();
    while (begin < end && address.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && address.at(end - 1).unicode() <= 0x20)
        --end;
    QString cleaned;
    cleaned.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = address.at(i).unicode();
        if (c != u'\t' && c != u'\n' && c != u'\r')
            cleaned.append(QChar(c));
    }
    return QUrl(cleaned, QUrl::TolerantMode);
}

bool UrlLauncher::canLaunch(const QUrl &url) const
{
    return isAllowedScheme(url) && canOpenUrl(url);
}

bool UrlLauncher::launch(const QUrl &url)
{
    if (!isAllowedScheme(url)) {
        qCWarning(lcUtil).noquote() << "Refusing to open"
                                    << (url.isValid() ? QStringLiteral("an address of scheme ") + url.scheme()
                                                      : QStringLiteral("an invalid address"));
        return false;
    }
    return openUrl(url);
}

bool UrlLauncher::canLaunch(const QString &address) const
{
    return canLaunch(fromAddress(address));
}

bool UrlLauncher::launch(const QString &address)
{
    return launch(fromAddress(address));
}

bool UrlLauncher::isAllowed(const QString &address) const
{
    return isAllowedScheme(fromAddress(address));
}

bool UrlLauncher::canOpenUrl(const QUrl &) const
{
    return true;
}

bool UrlLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace zen
