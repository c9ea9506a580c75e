#pragma once
// The client's settings.
//
// Settings come from, in rising precedence: built-in defaults (empty: the production values are not
// part of the code), the system-wide settings files, the user's settings file, the environment
// (ZENVARO_*), and the command line (--name value).
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <expected>
// The loader and the address checks give std::expected. The fuzzing build's compiler (clang 14 with
// libstdc++ 12) has none, so there the settings are the record, its keys and the loopback rule only.
#if defined(__cpp_lib_expected)
#define ZEN_SETTINGS_LOADER 1
#endif

namespace zen {

struct AppSettings {
    QUrl serviceHost;                             // scheme and host (and port) of the service
    QString paymentMerchantId;                    // the payment gateway's merchant identifier
    QString paymentCallbackUrl;                   // where the gateway's checkout returns to
    QString storePageUrl;                         // the application's store page, ends the share invitation
    QString storeProductId;                       // the application's product in the store (reviews)
    QString ytDlpPath = QStringLiteral("yt-dlp"); // the stream resolver executable
    QUrl viewerHost;                              // the online document viewer
    QUrl meetingHost;                             // the live-class meeting service
    // Further hosts of the meeting service ("host[:port]", separated by commas or blanks); the
    // meeting host is always one.
    QString meetingHosts;
    // The dashboard footer's outside links (empty: the picture opens nothing).
    QString youtubeChannelUrl;   // the institute's channel page on the video-hosting service
    QUrl whatsappChatHost;       // the messaging service's chat-link host (the number's path is fixed)
    QString telegramChannelUrl;  // the institute's channel on the second messaging service
    QString instagramProfileUrl; // the institute's profile on the photo-sharing service
    QString mapLocationUrl;      // the institute's location as a map service's short link
    QUrl paymentCheckoutUrl;     // the payment gateway's web checkout page
    // Further hosts of the payment gateway's pages ("host[:port]", separated by commas or blanks);
    // the checkout page's host is always one.
    QString paymentGatewayHosts;

    // One setting: its file key, environment variable and command-line flag, and what the help says.
    struct Key {
        const char *name;  // file key and flag: "service-host" -> --service-host, ZENVARO_SERVICE_HOST
        const char *value; // the value's name in the help ("url" -> --service-host <url>)
        const char *help;  // one sentence for the help
        QString AppSettings::*text = nullptr;
        QUrl AppSettings::*url = nullptr;     // a host: scheme, host and port only
        QUrl AppSettings::*address = nullptr; // a page: a host as above and a path
    };
    static const QList<Key> &keys();
    // "service-host" -> "ZENVARO_SERVICE_HOST".
    static QString environmentName(const char *name);

#ifdef ZEN_SETTINGS_LOADER
    // Loads the settings. `args` are the process arguments (the first is the program); the user's
    // settings file is --settings FILE, else ZENVARO_SETTINGS, else <XDG config>/zenvaro/zenvaro.conf
    // if present. Below it lie the system-wide files (systemSettingsPaths) that exist.
    static std::expected<AppSettings, QString>
    load(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());
    // Where the system-wide settings files are looked for, the most important first:
    // zenvaro/zenvaro.conf in each absolute folder of XDG_CONFIG_DIRS (default /etc/xdg).
    static QStringList systemSettingsPaths(const QProcessEnvironment &env);

    // Accepts https for any host and plain http only for a loopback address; empty means not set.
    static std::expected<QUrl, QString> validateHost(const QString &name, const QString &value);
    // The same rule for the address of a page: a path is allowed, user info, a query and a fragment
    // are not.
    static std::expected<QUrl, QString> validateAddress(const QString &name, const QString &value);
#endif
    // "localhost" or a loopback IP address (127.0.0.0/8, ::1).
    static bool isLoopbackHost(const QString &host);

    // The settings in use by this process.
    static AppSettings &current();
};

} // namespace zen
