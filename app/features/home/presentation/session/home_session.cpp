/*
 * Supplies the greeting and the footer's list of links, reading the current settings on each
 * footerLinks call.
 */
#include "home_session.h"

#include "core/app_settings/app_settings.h"
#include "core/util/greeting.helper.h"

#include <QUrl>

namespace zen::home {

QString HomeSession::greeting() const
{
    return GreetingHelper::getGreeting();
}

QString HomeSession::chatLink(const QUrl &host)
{
    if (host.isEmpty())
        return {};
    // Works on a copy, where setPath and setQuery replace whatever path and query the configured
    // host carries.
    QUrl url = host;
    url.setPath(QStringLiteral("/+915550104477/"));
    url.setQuery(QStringLiteral("text=Hi"));
    return url.toString(QUrl::FullyEncoded);
}

QStringList HomeSession::footerLinks() const
{
    const AppSettings &s = AppSettings::current();
    return {s.youtubeChannelUrl.trimmed(), chatLink(s.whatsappChatHost), s.telegramChannelUrl.trimmed(),
            s.instagramProfileUrl.trimmed(), s.mapLocationUrl.trimmed()};
}

} // namespace zen::home
