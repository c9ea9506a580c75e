#pragma once
// What the signed-in area's frame needs beyond its holders: the greeting and the addresses of the
// dashboard footer's outside links (settings; the chat link's number path and text are fixed).
// (Signing out is NavigationBloc's, the owner of the session.)
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

namespace zen::home {

class HomeSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString greeting() const;

    // The footer's links in the order of its pictures: the video-hosting channel, the chat link, the
    // messaging channel, the photo-sharing profile, the map's short link. "" where no setting is given.
    Q_INVOKABLE QStringList footerLinks() const;
    // The chat link on `host` ("" for no host): path "/+915550104477/", query "text=Hi".
    static QString chatLink(const QUrl &host);
};

} // namespace zen::home
