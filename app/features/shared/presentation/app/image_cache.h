#pragma once
// Network images of every QML engine go through the general file cache: the engine's network access
// managers come from this factory. `ImageSource` is the QML side of the rule that only http and https
// addresses are fetched.
#include <QObject>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>

namespace zen {

class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override;
};

// Gives `engine` the cached network access (the factory lives for the process).
void installImageCache(QQmlEngine &engine);

class ImageSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // True when the address is not empty once white space at its ends is ignored.
    Q_INVOKABLE bool isGiven(const QString &address) const { return !address.trimmed().isEmpty(); }
    // The address (not trimmed) as an image source, or an empty URL when it is not an http or https
    // address: a local file or a resource named by the service is never shown.
    Q_INVOKABLE QUrl networkSource(const QString &address) const;
};

} // namespace zen
