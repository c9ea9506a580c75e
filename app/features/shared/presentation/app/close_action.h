#pragma once
// The close action of a page, attached to the root item of a route's screen: while
// `CloseAction.asks` is true, closing the window (its title bar's button, the desktop's close) asks
// the screen first: the window stays open and `CloseAction.onRequested` runs. The screen closes the
// window itself once the student chose to leave, after setting `asks` to false.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class QQuickWindow;

namespace zen {

class CloseAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to a screen: CloseAction.asks, CloseAction.onRequested")
    QML_ATTACHED(zen::CloseAction)
    Q_PROPERTY(bool asks READ asks WRITE setAsks NOTIFY asksChanged)

public:
    // `screen`: the item it is attached to; it watches the window that item is shown in.
    explicit CloseAction(QObject *screen = nullptr);
    static CloseAction *qmlAttachedProperties(QObject *object) { return new CloseAction(object); }

    bool asks() const { return m_asks; }
    void setAsks(bool asks);

Q_SIGNALS:
    void asksChanged();
    void requested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);

    bool m_asks = false;
    QPointer<QQuickWindow> m_window;
};

} // namespace zen
