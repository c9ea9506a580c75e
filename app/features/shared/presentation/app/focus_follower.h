#pragma once
// `FocusFollower { window: ... }`: keeps the item that has the keyboard in view.
//
// When the focus moves to an item inside a view that scrolls vertically (a form, an account card, a
// list, a dialog's content), each such view around it scrolls, the innermost first, just far enough
// to show the item whole (its top, when it is taller than the view), `margin` pixels kept clear
// around it. So a Tab or a field's "next" into a field below the fold brings the field into view, and
// so does a resize that would leave it outside. A focus that a pointer press gives is left where it
// is: the item is under the pointer, and moving it before the release would take the click away.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

class QQuickItem;

namespace zen {

class FocusFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);

    // Scrolls the views around `item` so that it is in view.
    static void reveal(QQuickItem *item, qreal margin);

Q_SIGNALS:
    void windowChanged();
    void marginChanged();

private:
    void follow();
    void followLater();

    QPointer<QQuickWindow> m_window;
    qreal m_margin = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zen
