/*
 * Filters the close events of whichever window currently shows the attached item, and turns them
 * into a request to the screen while asking is on.
 */
#include "close_action.h"

#include "core/log/log.h"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace zen {

CloseAction::CloseAction(QObject *screen) : QObject(screen)
{
    if (auto *item = qobject_cast<QQuickItem *>(screen)) {
        connect(item, &QQuickItem::windowChanged, this, &CloseAction::watch);
        // The signal tells only of later moves; the item may already be in a window.
        watch(item->window());
    }
}

void CloseAction::setAsks(bool asks)
{
    if (m_asks == asks)
        return;
    m_asks = asks;
    Q_EMIT asksChanged();
}

void CloseAction::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool CloseAction::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && m_asks) {
        qCDebug(lcNav) << "CloseAction: closing the window asks the screen first";
        // Ignoring refuses the close; returning true keeps the event from the window's own
        // handler.
        event->ignore();
        Q_EMIT requested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zen
