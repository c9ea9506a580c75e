/*
 * Switches the item's window to full screen and back, with m_window marking that there is
 * something to undo. setActive(true) records the window and its visibility, and restore() uses and
 * clears them. The item must already be in a window on activation: otherwise `active` turns true
 * with no window changed, and a later setItem() does not make up for it.
 */
#include "window_full_screen.h"

#include "core/navigation/router.h"

#include <QQuickWindow>

namespace zen::media {

WindowFullScreen::WindowFullScreen(QObject *parent) : QObject(parent)
{
    // A view outside the router (a test's own window) has no page to leave.
    if (!routerBuilt())
        return;
    Router &r = router();
    m_page = r.currentPage();
    connect(&r, &Router::stackChanged, this, [this, &r] {
        if (r.currentPage() != m_page)
            Q_EMIT pageLeft();
    });
}

WindowFullScreen::~WindowFullScreen()
{
    restore();
}

void WindowFullScreen::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
}

void WindowFullScreen::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        restore();
    } else if (QQuickWindow *window = m_item ? m_item->window() : nullptr) {
        m_window = window;
        m_before = window->visibility();
        window->showFullScreen();
    }
    Q_EMIT activeChanged();
}

void WindowFullScreen::restore()
{
    if (!m_window)
        return;
    // Going back to Hidden or Minimized would take the window off the screen, so those become
    // Windowed; Maximized is restored as it was.
    const bool plain = m_before == QWindow::FullScreen || m_before == QWindow::Hidden ||
                       m_before == QWindow::Minimized || m_before == QWindow::AutomaticVisibility;
    m_window->setVisibility(plain ? QWindow::Windowed : m_before);
    m_window = nullptr;
}

} // namespace zen::media
