#pragma once
// The process-wide embedded-browser environment, `webViewEnvironment`: one profile, made at the first
// call (the first page that needs it) and kept until the process ends; every in-app web page uses it.
// QML reads it as the singleton `WebViewEnvironment` of Zenvaro.Web, and whether it could be made as
// `WebViewAvailability`.
//
// It is made on demand rather than at start-up: making a profile starts the browser runtime and its
// helper processes, which no screen of the start needs. A page that needs it asks
// `WebViewAvailability.available` first and, when it can't be made here, shows
// `WebViewAvailability.message` instead of a view that would stay blank.
#include <QObject>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>

namespace zen {

// Why the environment can't be made in this process ("" when it can): no application object, the
// browser's helper program missing (the browser would end the process at its first page), or a
// process of the super-user with the browser's sandbox on (the browser's pages would stay blank).
QString webViewEnvironmentProblem();

// The environment; null when it can't be made (the reason goes to the error log once).
QQuickWebEngineProfile *webViewEnvironment();

struct WebViewEnvironmentForeign {
    Q_GADGET
    QML_FOREIGN(QQuickWebEngineProfile)
    QML_NAMED_ELEMENT(WebViewEnvironment)
    QML_SINGLETON
public:
    static QQuickWebEngineProfile *create(QQmlEngine *, QJSEngine *);
};

class WebViewAvailability : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Reading it makes the environment when it can be made.
    Q_PROPERTY(bool available READ isAvailable CONSTANT)
    // What a page shows in place of its web view when the environment can't be made.
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    using QObject::QObject;
    bool isAvailable() const { return webViewEnvironment() != nullptr; }
    static QString message();
};

} // namespace zen
