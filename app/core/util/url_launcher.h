#pragma once
// Opens outside addresses with the desktop's default handler: the one launcher of the client, in C++
// and (as the `UrlLauncher` singleton of Zenvaro.Shared) in QML, where it is the instance of the
// service locator, so a test can put a fake in its place. Only http and https addresses with a host,
// mailto and tel are ever opened: an address from the service can't start a local program or open a
// file, and a mail address reaches the desktop with its addresses, subject, body, cc and bcc alone (no
// attachment, no other header). A refused address is a failed launch, so a caller shows the same message as when the
// desktop could not open it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace zen {

class UrlLauncher : public QObject {
    Q_OBJECT

public:
    explicit UrlLauncher(QObject *parent = nullptr);

    // True when the address is valid and absolute with an allowed scheme.
    static bool isAllowedScheme(const QUrl &url);
    // The addresses from the service that take the student somewhere inside the client (not through
    // the desktop): a live class opens only over https (plain http only on a loopback host, as the
    // settings allow) on one of `hosts` (see isAllowedMeetingUrl); none given: meetingHosts().
    static bool isMeetingAddress(const QUrl &url, const QStringList &hosts);
    static bool isMeetingAddress(const QUrl &url);
    // A video played from the network: an http or https address with a host.
    static bool isNetworkVideoAddress(const QUrl &url);

    // An address as a browser reads a link: control characters and spaces at its ends ignored, tabs
    // and line breaks inside it removed, other characters encoded where needed.
    static QUrl fromAddress(const QString &address);
    // A mail address as it goes to the desktop: its addresses and only the header fields "subject",
    // "body", "cc" and "bcc" (in any case, as written); every other field ("attach=<a file>" among them)
    // and a fragment are left out. Any other address comes back as it is.
    static QUrl withMailFieldsOnly(const QUrl &url);

    // True when the address is allowed and the desktop has a program that takes it.
    bool canLaunch(const QUrl &url) const;
    // Opens the address; false when it is refused or the desktop could not open it.
    bool launch(const QUrl &url);

    // The same for an address as text (QML, links of rich text).
    Q_INVOKABLE bool canLaunch(const QString &address) const;
    Q_INVOKABLE bool launch(const QString &address);
    // True when the address's scheme is one the launcher opens at all (isAllowedScheme).
    Q_INVOKABLE bool isAllowed(const QString &address) const;

    // The live-class policy, for the pages the embedded browser may open as a meeting and the origins
    // it may give the camera and microphone: https (plain http only on a loopback host) on a host of
    // `hosts`. An entry is "host" (the scheme's default port) or "host:port"; hosts compare without
    // case. Anything else (javascript:, file:, a host off the list, user info) is refused.
    static bool isAllowedMeetingUrl(const QUrl &url, const QStringList &hosts);
    // The hosts of the settings: the entries of "meeting-hosts" (separated by commas or blanks) and
    // the host of "meeting-host".
    static QStringList meetingHosts();

protected:
    // The desktop's part, given only allowed addresses; a test replaces it to see what would open.
    virtual bool openUrl(const QUrl &url);
    // Whether the desktop has a program for an allowed address. The desktop's opener takes every
    // http, https, mailto and tel address, so this is true; a test says no for some.
    virtual bool canOpenUrl(const QUrl &url) const;
};

} // namespace zen
