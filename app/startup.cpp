#include "startup.h"

#include "assets.h"
#include "core/app_settings/app_settings.h"
#include "core/app_settings/command_line.h"
#include "core/log/log.h"
#include "core/navigation/navigation.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/web/web_view_environment.h"
#include "injection_container.h"
#include "qml_modules.h"
#include "window_system.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

// The embedded-browser module lives apart from the other QML modules (see app/features/shared/web).
Q_IMPORT_QML_PLUGIN(Zenvaro_WebPlugin)

namespace zen {

namespace {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reason (an exception's text, QML errors) goes to the error log; the window says only that the
// client could not start.
int showStartupError(const QString &reason)
{
    qCCritical(lcApp).noquote() << "Start-up failed:" << reason;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zenvaro"), QStringLiteral("Zenvaro could not start."));
    box.setStandardButtons(QMessageBox::Close);
    box.exec();
    return 1;
}

// Answers what the command line asks for: the help or the version on the standard output, an error
// on the error output. Gives the exit code, or nothing when the client is to start.
std::optional<int> answerCommandLine(const CommandLineRequest &request)
{
    switch (request.kind) {
    case CommandLineRequest::Kind::Run:
        return std::nullopt;
    case CommandLineRequest::Kind::Help:
    case CommandLineRequest::Kind::Version:
        std::fputs(request.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLineRequest::Kind::Error:
        std::fputs(request.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return 2;
}

// The service locator, the embedded-browser environment and the media engine, in that order.
void prepareServices(const QStringList &arguments)
{
    const auto settings = AppSettings::load(arguments);
    if (!settings)
        throw StartupError(settings.error().toStdString());
    AppSettings::current() = *settings;

    init(defaultPlatformServices(settings->serviceHost));

    // The answer is only logged: the browser runtime ships with the program.
    qCInfo(lcApp) << "Embedded browser" << qWebEngineVersion() << "Chromium" << qWebEngineChromiumVersion();

    // The environment (`webViewEnvironment()`, QML's Zenvaro.Web) is made when the first page asks
    // for it.

    media::initialiseMediaEngine();
}

} // namespace

int runApplication(int argc, char **argv, const StartupOptions &options)
{
    const QString version = QStringLiteral(ZEN_VERSION);
    // --help and --version are answered before anything of the window system starts, so they need
    // no display. The whole command line is checked once the application object has taken out Qt's
    // own options (-platform, ...), which the client's parser does not know.
    {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        const CommandLineRequest early = readCommandLine(args, version);
        if (early.kind == CommandLineRequest::Kind::Help || early.kind == CommandLineRequest::Kind::Version)
            return *answerCommandLine(early);
    }

    QtWebEngineQuick::initialize();
    prepareWindowSystem();

    QApplication app(argc, argv);
    if (const auto exitCode = answerCommandLine(readCommandLine(QApplication::arguments(), version)))
        return *exitCode;
    QApplication::setApplicationName(QStringLiteral("zenvaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zenvaro"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    loadFonts();

    try {
        prepareServices(QApplication::arguments());
    } catch (const std::exception &e) {
        return showStartupError(QString::fromUtf8(e.what()));
    }

    setRouterFactory(&buildRouter);

    QQmlApplicationEngine engine;
    registerQmlModules(engine);
    installImageCache(engine);
    QStringList qmlErrors;
    QObject::connect(&engine, &QQmlApplicationEngine::warnings, &engine,
                     [&qmlErrors](const QList<QQmlError> &warnings) {
                         for (const QQmlError &w : warnings)
                             qmlErrors << w.toString();
                     });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return showStartupError(QStringLiteral("The application window could not be loaded.\n") +
                                qmlErrors.join(QLatin1Char('\n')));

    if (options.onFirstFrame) {
        // frameSwapped comes from the render thread, queued: a second frame may already be queued
        // when the first arrives, so the flag, not the disconnect, keeps this to one call.
        auto once = std::make_shared<QMetaObject::Connection>();
        auto called = std::make_shared<bool>(false);
        *once = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                 [window, once, called, cb = options.onFirstFrame] {
                                     QObject::disconnect(*once);
                                     if (std::exchange(*called, true))
                                         return;
                                     cb(window);
                                 });
    }
    return QApplication::exec();
}

} // namespace zen
