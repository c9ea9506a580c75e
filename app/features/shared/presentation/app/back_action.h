#pragma once
// The back action of a page, attached to the root item of a route's screen. The app bar's arrow,
// Esc, Alt+Left and the mouse's back button all run it through Router.back():
//   - nothing attached, or enabled with no handler: the page is popped (never the last page);
//   - `BackAction.enabled: false`: back is refused, every way;
//   - a handler `BackAction.onTriggered: ...` runs instead of the pop.
#include <QObject>
#include <QQmlEngine>

namespace zen {

class BackAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to a screen: BackAction.enabled, BackAction.onTriggered")
    QML_ATTACHED(zen::BackAction)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit BackAction(QObject *parent = nullptr) : QObject(parent) { }
    static BackAction *qmlAttachedProperties(QObject *object) { return new BackAction(object); }

    // The action attached to `screen`, or null when it has none.
    static BackAction *of(QObject *screen);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // True when the screen handles `triggered` itself.
    bool hasHandler() const;

Q_SIGNALS:
    void enabledChanged();
    void triggered();

private:
    bool m_enabled = true;
};

} // namespace zen
