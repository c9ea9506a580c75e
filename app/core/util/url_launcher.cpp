/*
 * Decides which addresses may leave the client and passes the accepted ones to the desktop. Text
 * is first cleaned by fromAddress, then takes the same path as a QUrl: the scheme check, the mail
 * field filter, and openUrl. Meeting addresses follow a separate, stricter rule that compares host
 * and port with a list taken from the settings or given by the caller.
 */
#include "url_launcher.h"

#include "core/app_settings/app_settings.h"
#include "core/log/log.h"

#include <QDesktopServices>
#include <QRegularExpression>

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
    // These two schemes carry no host, so the host test above doesn't apply to them.
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool UrlLauncher::isMeetingAddress(const QUrl &url, const QStringList &hosts)
{
    return isAllowedMeetingUrl(url, hosts);
}

bool UrlLauncher::isMeetingAddress(const QUrl &url)
{
    return isAllowedMeetingUrl(url, meetingHosts());
}

bool UrlLauncher::isNetworkVideoAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool UrlLauncher::isAllowedMeetingUrl(const QUrl &url, const QStringList &hosts)
{
    // User info is refused because text before an "@" can look like the host while the real host
    // follows it.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme();
    const bool secure = scheme == QLatin1String("https");
    if (!secure && !(scheme == QLatin1String("http") && AppSettings::isLoopbackHost(url.host())))
        return false;
    // An address without a port gets its scheme's default, so the comparison below works on real
    // port numbers.
    const int port = url.port(secure ? 443 : 80);
    for (const QString &entry : hosts) {
        // The leading "//" makes the parser read the entry as an authority; without it "host:8443"
        // could be taken for a scheme and a path.
        const QUrl listed(QStringLiteral("//") + entry.trimmed());
        if (!listed.isValid() || listed.host().isEmpty())
            continue;
        // With https, the entry "host" stands for port 443 and matches an address with or without
        // ":443", while "host:8443" matches port 8443 alone.
        if (listed.host().compare(url.host(), Qt::CaseInsensitive) == 0 && listed.port(secure ? 443 : 80) == port)
            return true;
    }
    // An empty list ends here, so it refuses every address.
    return false;
}

QStringList UrlLauncher::meetingHosts()
{
    const AppSettings &settings = AppSettings::current();
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList hosts = settings.meetingHosts.split(separators, Qt::SkipEmptyParts);
    // authority() keeps a port given in the setting, which host() would drop.
    if (!settings.meetingHost.host().isEmpty())
        hosts << settings.meetingHost.authority();
    return hosts;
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
        // Removing these before parsing lets the scheme check see the joined scheme: "java", a tab
        // and "script:x" become "javascript:x", which is refused.
        if (c != u'\t' && c != u'\n' && c != u'\r')
            cleaned.append(QChar(c));
    }
    return QUrl(cleaned, QUrl::TolerantMode);
}

QUrl UrlLauncher::withMailFieldsOnly(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0)
        return url;
    static const QStringList kept{QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                  QStringLiteral("bcc")};
    QStringList fields;
    // The query stays encoded while it is split, so a "%26" inside a body isn't mistaken for a
    // field separator.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString &field : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The name is decoded before the comparison, so "%61ttach" is seen as "attach" and
        // dropped, and "s%75bject" is kept as a subject.
        const QString name = QUrl::fromPercentEncoding(field.section(QLatin1Char('='), 0, 0).toUtf8());
        if (kept.contains(name, Qt::CaseInsensitive))
            fields << field;
    }
    QString rebuilt = QStringLiteral("mailto:") + url.path(QUrl::FullyEncoded);
    if (!fields.isEmpty())
        rebuilt += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return QUrl(rebuilt, QUrl::StrictMode);
}

bool UrlLauncher::canLaunch(const QUrl &url) const
{
    return isAllowedScheme(url) && canOpenUrl(url);
}

bool UrlLauncher::launch(const QUrl &url)
{
    // The check comes before openUrl, so an override of openUrl also receives accepted addresses
    // only. The log names the scheme, not the whole address.
    if (!isAllowedScheme(url)) {
        qCWarning(lcUtil).noquote() << "Refusing to open"
                                    << (url.isValid() ? QStringLiteral("an address of scheme ") + url.scheme()
                                                      : QStringLiteral("an invalid address"));
        return false;
    }
    return openUrl(withMailFieldsOnly(url));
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
