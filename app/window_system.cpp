#include "window_system.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace zen {

void prepareWindowSystem()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Glyphs as the desktop's font engine draws them (hinted) instead of distance fields: as crisp
    // at the sizes the screens use, and several times cheaper to fill where OpenGL is a software
    // rasteriser, which draws every frame in full.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // After a window asks for a frame, Qt waits 5 ms by default before it starts it (to gather
    // more changes); without the wait a tap shows that much sooner. A value from the environment
    // is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

} // namespace zen
