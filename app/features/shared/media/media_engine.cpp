/*
 * Fixes two process-wide settings, and the graphics API must be chosen before the first Quick
 * window initialises its scene graph.
 */
#include "media_engine.h"

#include "core/log/log.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <clocale>

namespace zen::media {

void initialiseMediaEngine()
{
    std::setlocale(LC_NUMERIC, "C");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    qCDebug(lcMedia) << "Media engine initialised";
}

} // namespace zen::media
