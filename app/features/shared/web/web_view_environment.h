#pragma once
// The process-wide embedded-browser environment, `webViewEnvironment`: one profile, made at the first
// call (the first page that needs it) and kept until the process ends; every in-app web page uses it.
// QML reads it as the singleton `WebViewEnvironment` of Zenvaro.Web.
//
// It is made on demand rather than at start-up: making a profile starts the browser runtime and its
// helper processes, which no screen of the start needs.
#include <QQmlEngine>
#include <QQuickWebEngineProfile>

namespace zen {

QQuickWebEngineProfile *webViewEnvironment();

struct WebViewEnvironmentForeign {
    Q_GADGET
    QML_FOREIGN(QQuickWebEngineProfile)
    QML_NAMED_ELEMENT(WebViewEnvironment)
    QML_SINGLETON
public:
    static QQuickWebEngineProfile *create(QQmlEngine *, QJSEngine *);
};

} // namespace zen
