// The start of a test file that opens the embedded browser: the browser's engine is set up before
// the application, and the scene is drawn with OpenGL, which the browser's views draw with.
#pragma once

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

namespace zen::test {

template <typename Test>
int runWebTest(int argc, char **argv)
{
    QtWebEngineQuick::initialize();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Qt Test's mouse helpers take the application for a QApplication when widgets are linked in.
#ifdef QT_WIDGETS_LIB
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zen::test
