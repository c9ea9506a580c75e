/*
 * Gathers the client's settings from files, the environment and the command line into one record.
 * A single table ties the name of a setting to the member that stores it and drives the reading of
 * all three sources. Loading first merges raw strings by name, from the weakest source to the
 * strongest, and only then checks the addresses and fills the record. The first error ends loading
 * and comes back as a message. The loaded record is returned, not installed: the process-wide one
 * changes only when a caller assigns to it.
 */
#include "core/app_settings/app_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>

namespace zen {

// An entry must set exactly one of its three member pointers, because load() tries text, then url,
// and otherwise uses address without a test.
const QList<AppSettings::Key> &AppSettings::keys()
{
    // The member pointers are given by position (text, url, address), so a host needs one nullptr
    // before its member and a page needs two.
    static const QList<Key> list = {
        {"service-host", "url", "The service's address: scheme, host and port.", nullptr, &AppSettings::serviceHost},
        {"payment-merchant-id", "id", "The payment gateway's merchant identifier.", &AppSettings::paymentMerchantId},
        {"payment-callback-url", "url", "Where the payment gateway's checkout returns to.",
         &AppSettings::paymentCallbackUrl},
        {"store-page-url", "url", "The client's page in the store, which ends the share invitation.",
         &AppSettings::storePageUrl},
        {"store-product-id", "id", "The client's product in the store, for reviews.", &AppSettings::storeProductId},
        {"yt-dlp", "program", "The stream resolver program (default: yt-dlp, looked up in PATH).",
         &AppSettings::ytDlpPath},
        {"viewer-host", "url", "The online document viewer's address.", nullptr, &AppSettings::viewerHost},
        {"meeting-host", "url", "The live-class meeting service's address.", nullptr, &AppSettings::meetingHost},
        {"meeting-hosts", "hosts", "Further hosts of the meeting service (host[:port], separated by commas or blanks).",
         &AppSettings::meetingHosts},
        {"youtube-channel-url", "url", "The institute's channel on the video-hosting service.",
         &AppSettings::youtubeChannelUrl},
        {"whatsapp-chat-host", "url", "The messaging service's chat-link host.", nullptr,
         &AppSettings::whatsappChatHost},
        {"telegram-channel-url", "url", "The institute's channel on the second messaging service.",
         &AppSettings::telegramChannelUrl},
        {"instagram-profile-url", "url", "The institute's profile on the photo-sharing service.",
         &AppSettings::instagramProfileUrl},
        {"map-location-url", "url", "The institute's location, a map service's short link.",
         &AppSettings::mapLocationUrl},
        {"payment-checkout-url", "url", "The payment gateway's web checkout page: scheme, host and path.", nullptr,
         nullptr, &AppSettings::paymentCheckoutUrl},
        {"payment-gateway-hosts", "hosts",
         "Further hosts of the payment gateway's pages (host[:port], separated by commas or blanks).",
         &AppSettings::paymentGatewayHosts},
    };
    return list;
}

QString AppSettings::environmentName(const char *name)
{
    // "yt-dlp" becomes ZENVARO_YT_DLP: a hyphen is not usual in a variable's name, so it turns
    // into an underscore.
    return QStringLiteral("ZENVARO_") + QString::fromLatin1(name).toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

bool AppSettings::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress only parses literal addresses and looks nothing up, so a name such as
    // 127.0.0.1.example.com gives a null address and does not count as loopback.
    const QHostAddress addr(host);
    return !addr.isNull() && addr.isLoopback();
}

#ifdef ZEN_SETTINGS_LOADER
namespace {

enum class AddressKind { Host, Page };

std::expected<QUrl, QString> validate(const QString &name, const QString &value, AddressKind kind)
{
    const QString trimmed = value.trimmed();
    // An empty value is a valid result, not an error, so a stronger source can clear an address
    // that a weaker one has set.
    if (trimmed.isEmpty())
        return QUrl();
    const QUrl url(trimmed, QUrl::StrictMode);
    // The host test catches a forgotten scheme: "example.com" alone parses as a valid relative
    // path with an empty host.
    if (!url.isValid() || url.host().isEmpty())
        return std::unexpected(
            QStringLiteral("%1: \"%2\" is not an address with a scheme and a host").arg(name, trimmed));
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        // The message names the address without what it must not carry: a query or user information
        // may hold a secret, and the message reaches the log.
        return std::unexpected(
            QString::fromLatin1(kind == AddressKind::Host
                                    ? "%1: \"%2\" must be a scheme and a host only (no user information, query or "
                                      "fragment)"
                                    : "%1: \"%2\" must be a scheme, a host and a path only (no user information, "
                                      "query or fragment)")
                .arg(name, url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme == QLatin1String("http")) {
        if (AppSettings::isLoopbackHost(url.host()))
            return url;
        return std::unexpected(
            QStringLiteral("%1: plain http is accepted only for a loopback address; use https for %2")
                .arg(name, url.host()));
    }
    return std::unexpected(QStringLiteral("%1: the scheme must be https (or http on a loopback address)").arg(name));
}

} // namespace

std::expected<QUrl, QString> AppSettings::validateHost(const QString &name, const QString &value)
{
    return validate(name, value, AddressKind::Host);
}

std::expected<QUrl, QString> AppSettings::validateAddress(const QString &name, const QString &value)
{
    return validate(name, value, AddressKind::Page);
}

QStringList AppSettings::systemSettingsPaths(const QProcessEnvironment &env)
{
    // Folders that are not absolute are ignored, as the XDG base directory rules ask; none left (or
    // the variable unset or empty) means the default.
    QStringList folders;
    for (const QString &folder : env.value(QStringLiteral("XDG_CONFIG_DIRS")).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    QStringList paths;
    for (const QString &folder : std::as_const(folders)) {
        const QString path = QDir::cleanPath(folder + QStringLiteral("/zenvaro/zenvaro.conf"));
        // Cleaning the path first makes "/etc/xdg" and "/etc/xdg/" the same entry; the first one
        // keeps its place, which decides its precedence.
        if (!paths.contains(path))
            paths << path;
    }
    return paths;
}

std::expected<AppSettings, QString> AppSettings::load(const QStringList &args, const QProcessEnvironment &env)
{
    QMap<QString, QString> values; // by key name, lowest precedence first

    QString file = env.value(QStringLiteral("ZENVARO_SETTINGS"));
    // The settings file must be known before any setting is read, so the arguments are searched
    // for it in a pass of their own. A later --settings replaces an earlier one, and either
    // replaces the variable; 11 is the length of "--settings=".
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--settings") && i + 1 < args.size())
            file = args[i + 1];
        else if (args[i].startsWith(QLatin1String("--settings=")))
            file = args[i].mid(11);
    }
    if (file.isEmpty()) {
        const QString fallback = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/zenvaro/zenvaro.conf");
        // A missing file is an error only when it was asked for by name; the default location may
        // be absent.
        if (QFileInfo::exists(fallback))
            file = fallback;
    } else if (!QFileInfo::exists(file)) {
        return std::unexpected(QStringLiteral("The settings file %1 does not exist").arg(file));
    }
    // The system-wide files lie below the user's file; of two system folders the earlier one wins,
    // so the last is read first.
    QStringList files;
    // Prepending reverses the order: for folders /a:/b the list becomes b, a, and the user's file
    // is then appended. Later files overwrite earlier ones in the map, so the user's file wins
    // over /a, and /a over /b.
    for (const QString &path : systemSettingsPaths(env))
        if (QFileInfo::exists(path))
            files.prepend(path);
    if (!file.isEmpty())
        files << file;
    for (const QString &f : files) {
        QSettings s(f, QSettings::IniFormat);
        if (s.status() != QSettings::NoError)
            return std::unexpected(QStringLiteral("The settings file %1 can't be read").arg(f));
        for (const Key &k : keys()) {
            const QString name = QString::fromLatin1(k.name);
            if (!s.contains(name))
                continue;
            // QSettings splits an unquoted value at commas; a URL may contain them.
            const QVariant v = s.value(name);
            values[name] =
                v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
        }
    }
    for (const Key &k : keys()) {
        const QString e = environmentName(k.name);
        // A variable that is set but empty still counts and replaces the value from the files.
        if (env.contains(e))
            values[QString::fromLatin1(k.name)] = env.value(e);
    }
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1String("--")))
            continue;
        QString name = a.mid(2);
        QString value;
        bool hasValue = false;
        // Only the first equals sign separates name and value, so a value may contain further
        // ones.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
            hasValue = true;
        }
        const bool known =
            std::any_of(keys().begin(), keys().end(), [&](const Key &k) { return name == QLatin1String(k.name); });
        // Unknown options are passed over here; readCommandLine() is the one that reports them.
        if (!known)
            continue;
        if (!hasValue) {
            if (i + 1 >= args.size())
                return std::unexpected(QStringLiteral("--%1 needs a value").arg(name));
            // Advancing the index consumes the value, so it is not examined again as an option
            // even if it starts with two hyphens.
            value = args[++i];
        }
        values[name] = value;
    }

    AppSettings out;
    for (const Key &k : keys()) {
        const QString name = QString::fromLatin1(k.name);
        // A setting that no source names keeps its built-in default, such as "yt-dlp" for the
        // stream resolver.
        if (!values.contains(name))
            continue;
        if (k.text) {
            out.*(k.text) = values[name];
        } else {
            // Only the winning value is checked: a malformed address in a system-wide file does no
            // harm when the user's file or a flag overrides it.
            auto url = k.url ? validateHost(name, values[name]) : validateAddress(name, values[name]);
            if (!url)
                return std::unexpected(url.error());
            out.*(k.url ? k.url : k.address) = *url;
        }
    }
    return out;
}
#endif

AppSettings &AppSettings::current()
{
    // Starts with the built-in defaults on first use. Callers share this one object by reference,
    // and nothing here locks it.
    static AppSettings settings;
    return settings;
}

} // namespace zen
