// The reference of the start-up benchmark: a bare Qt Quick Material window that, like the client,
// initialises the embedded browser and creates one profile. Prints "first-frame" on its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>

int main(int argc, char **argv)
{
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    auto *profile = new QQuickWebEngineProfile(&app);
    Q_UNUSED(profile);

    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        ApplicationWindow {
            width: 1280; height: 800; visible: true; title: "Bare"
            Label { anchors.centerIn: parent; text: "Bare" }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        static bool once = false;
        if (once)
            return;
        once = true;
        std::puts("first-frame");
        std::fflush(stdout);
        QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
