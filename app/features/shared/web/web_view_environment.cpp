#include "web_view_environment.h"

#include "core/log/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <unistd.h>

namespace zen {

namespace {
QQuickWebEngineProfile *g_webViewEnvironment = nullptr;
bool g_refused = false;

// Where the browser looks for its helper program.
QString helperProgram()
{
    const QString given = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!given.isEmpty())
        return given;
    const QString name = QStringLiteral("/QtWebEngineProcess");
    const QString beside = QCoreApplication::applicationDirPath() + name;
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + name;
}

bool sandboxOff()
{
    return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0 ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}
} // namespace

QString webViewEnvironmentProblem()
{
    if (!QCoreApplication::instance())
        return QStringLiteral("there is no application object");
    const QString helper = helperProgram();
    if (!QFileInfo(helper).isExecutable())
        return QStringLiteral("the browser's helper program is missing: ") + helper;
    if (geteuid() == 0 && !sandboxOff())
        return QStringLiteral("the browser's sandbox does not run for the super-user "
                              "(set QTWEBENGINE_DISABLE_SANDBOX=1 to run without it)");
    return QString();
}

QQuickWebEngineProfile *webViewEnvironment()
{
    if (!g_webViewEnvironment && !g_refused) {
        const QString problem = webViewEnvironmentProblem();
        if (!problem.isEmpty()) {
            g_refused = true;
            qCCritical(lcApp).noquote() << "The embedded-browser environment can't be made:" << problem;
            return nullptr;
        }
        // Off the record (a new profile's default, which the storage name does not change): cookies,
        // the HTTP cache and site storage stay in memory, so nothing of a live class or a payment
        // outlives the process. Kept until the process ends.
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
    if (profile)
        QQmlEngine::setObjectOwnership(profile, QQmlEngine::CppOwnership);
    return profile;
}

QString WebViewAvailability::message()
{
    return QStringLiteral("This page can't be shown: the embedded browser could not be started.");
}

} // namespace zen
