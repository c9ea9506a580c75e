#pragma once
// A player's hold on its window's full screen: while `active`, the window that shows `item` is full
// screen; when `active` ends, or when this goes away while it is on (the player's page closed), the
// window gets back the state it had before (maximised, windowed). A window that was full screen
// already comes back windowed, so that leaving the player's full screen always shows.
//
// `pageLeft` tells the player that the router's page it was made on is no longer the current one
// (back, a replace, a go, a page on top of it): the player ends its full screen then, at once, rather
// than when its page is finally destroyed.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QWindow>

namespace zen {
class RoutePage;
}

namespace zen::media {

class WindowFullScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit WindowFullScreen(QObject *parent = nullptr);
    ~WindowFullScreen() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void itemChanged();
    void activeChanged();
    void pageLeft();

private:
    void restore();

    QPointer<zen::RoutePage> m_page; // the router's page at creation, when there is a router
    QPointer<QQuickItem> m_item;
    QPointer<QWindow> m_window; // the window this put in full screen, while it is
    QWindow::Visibility m_before = QWindow::Windowed;
    bool m_active = false;
};

} // namespace zen::media
