#pragma once
// What the keyboard reaches, as attached objects of Zenvaro.Shared.
//
// `KeyPress` makes an item a control the keyboard presses, like a button:
//   Item { id: tile; KeyPress.onActivated: tile.tapped() }
// The item takes a Tab stop in its place in the scene and Space, Enter and Return press it while it
// has the focus; reached by Tab, Backtab or a shortcut it draws a ring (2 px in Theme.primary, 3 px
// outside it: FocusRing.qml). On a button of Qt's templates (the styled controls) it adds Enter and
// Return to the button's own Space and leaves the focus and its look to the button.
// `KeyPress.enabled: false` takes the stop and the keys away.
//
// `KeyScroll` makes a Flickable (a list, a grid, a scrolling page) follow the keyboard:
//   ListView { KeyScroll.enabled: true }
// Up and Down scroll it by `KeyScroll.step`, Page Up and Page Down by its height less a step, Home
// and End to its ends, while the focus is on it or inside it. A scroll that leaves the focused item
// out of view moves the focus to the first Tab stop in view (the window's FocusFollower brings
// whatever takes the focus into view). In a ListView or GridView, Tab and Backtab go through the rows in their
// order (the view makes rows as they come into view, so their order in the scene is not the
// rows'), into the first row's first stop from before the view and the last row's last stop from
// after it.
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace zen {

class KeyPress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to an item: KeyPress.onActivated")
    QML_ATTACHED(zen::KeyPress)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY visualFocusChanged)

public:
    explicit KeyPress(QObject *parent = nullptr);
    static KeyPress *qmlAttachedProperties(QObject *object) { return new KeyPress(object); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The item has the focus from the keyboard (Tab, Backtab, a shortcut).
    bool visualFocus() const { return m_visualFocus; }

Q_SIGNALS:
    void activated();
    void enabledChanged();
    void visualFocusChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setVisualFocus(bool on);
    void showRing(bool on);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_ring;
    bool m_button = false;
    bool m_enabled = true;
    bool m_visualFocus = false;
};

class KeyScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached to a Flickable: KeyScroll.enabled")
    QML_ATTACHED(zen::KeyScroll)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(qreal step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit KeyScroll(QObject *parent = nullptr);
    static KeyScroll *qmlAttachedProperties(QObject *object) { return new KeyScroll(object); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    qreal step() const { return m_step; }
    void setStep(qreal step);

    // The Tab stops under `root` in the order Tab takes them: shown, enabled items that take a stop.
    static QList<QQuickItem *> tabStopsIn(QQuickItem *root);

Q_SIGNALS:
    void enabledChanged();
    void stepChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);
    bool scrollByKey(int key, Qt::KeyboardModifiers modifiers);
    bool tabInRows(bool forward);
    bool contains(const QQuickItem *item) const;
    bool isItemView() const;
    // The row (a child of the view's content item) that holds `item`, and its index.
    QQuickItem *rowOf(QQuickItem *item) const;
    int indexOf(QQuickItem *row) const;
    // The first (forward) or last stop of the row at `index` or beyond it in that direction.
    QQuickItem *stopFromRow(int index, bool forward);
    void scrollTo(qreal contentY);
    void focusInView();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    bool m_enabled = true;
    qreal m_step = 48;
};

} // namespace zen
