#include "web_view_environment.h"

#include "core/log/log.h"

#include <QCoreApplication>

namespace zen {

namespace {
QQuickWebEngineProfile *g_webViewEnvironment = nullptr;
}

QQuickWebEngineProfile *webViewEnvironment()
{
    if (!g_webViewEnvironment) {
        // Disk-backed, as a browser's default environment is; kept until the process ends.
        g_webViewEnvironment = new QQuickWebEngineProfile(QCoreApplication::instance());
        g_webViewEnvironment->setStorageName(QStringLiteral("Default"));
        qCInfo(lcApp) << "Embedded-browser environment created";
    }
    return g_webViewEnvironment;
}

QQuickWebEngineProfile *WebViewEnvironmentForeign::create(QQmlEngine *, QJSEngine *)
{
    QQuickWebEngineProfile *profile = webViewEnvironment();
    // The engine must not delete the process's environment.
    QQmlEngine::setObjectOwnership(profile, QQmlEngine::CppOwnership);
    return profile;
}

} // namespace zen
