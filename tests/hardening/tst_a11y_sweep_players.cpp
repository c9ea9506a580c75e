// The accessibility sweep over the classroom's players (the routes are in a11y_sweep.cpp): the
// notes viewer and the live class are pages of the embedded browser, which is set up before the
// application, as the client's start-up does.
#include "a11y_sweep.h"

#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

Q_IMPORT_QML_PLUGIN(Zenvaro_WebPlugin)

int main(int argc, char **argv)
{
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QApplication app(argc, argv);
    return zen::a11ysweep::runA11ySweep(argc, argv, QStringLiteral("players"));
}
