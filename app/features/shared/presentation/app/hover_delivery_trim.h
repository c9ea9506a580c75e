#pragma once
// `HoverDeliveryTrim { window: ... }`: keeps Qt 6.4's record of pointer deliveries to one frame.
//
// Qt Quick 6.4 notes, per pointing device, every pointer handler an event reached, and empties that
// list only when the next real pointer event comes in. After every frame in which items moved
// under a mouse pointer that stays still, it sends the hover event again, and that delivery adds
// each hover handler on its way to the list. So while content animates under a resting pointer (the
// dashboard's carousels, a playing video), the list grows by a few entries a frame, without end: a
// few MiB an hour. The trim empties the lists after each frame's hover delivery.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

namespace zen {

class HoverDeliveryTrim : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    // Empties the record of every pointing device; what the window does after each frame's hover.
    static void trim();
    // Entries in the records of every pointing device.
    static qsizetype recorded();

Q_SIGNALS:
    void windowChanged();

private:
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_connection;
};

} // namespace zen
