/*
 * Answers keys and focus changes through event filters, so the QML items need no key handlers of
 * their own. KeyPress filters its item: focus events set the visual focus and the ring, key
 * presses emit activated(). KeyScroll filters two objects: the window, which sees Tab before the
 * focused item does, and the view, which sees the scroll keys that items inside it left
 * unaccepted. Tab brings a row into view before focusing its stop; a scroll moves first and then
 * looks for a stop still in view.
 */
#include "keyboard_reach.h"

#include "core/log/log.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <algorithm>

namespace zen {

namespace {

bool byKeyboard(Qt::FocusReason reason)
{
    // Focus given by a pointer or by code with another reason shows no ring.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Enter and Return (also on the keypad), and Space where the item has no press of its own for it.
bool pressesKey(const QKeyEvent *event, bool withSpace)
{
    // Enter on the keypad carries KeypadModifier, so that flag is masked out; a key with Shift,
    // Control, Alt or Meta is no press.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || (withSpace && key == Qt::Key_Space);
}

} // namespace

KeyPress::KeyPress(QObject *parent) : QObject(parent), m_item(qobject_cast<QQuickItem *>(parent))
{
    if (!m_item)
        return;
    // Matched by class name, since the button's C++ type is in Qt's private headers.
    m_button = m_item->inherits("QQuickAbstractButton");
    if (!m_button)
        m_item->setActiveFocusOnTab(true);
    // Buttons are filtered too, for Enter and Return and for visualFocus.
    m_item->installEventFilter(this);
}

void KeyPress::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_item && !m_button)
        m_item->setActiveFocusOnTab(enabled);
    // The item may keep the focus when it is disabled here, so no FocusOut would come to clear the
    // ring.
    if (!enabled)
        setVisualFocus(false);
    Q_EMIT enabledChanged();
}

bool KeyPress::eventFilter(QObject *watched, QEvent *event)
{
    // Focus events are only observed: the false at the end lets the item handle them too.
    if (watched != m_item)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        setVisualFocus(m_enabled && byKeyboard(static_cast<QFocusEvent *>(event)->reason()));
        break;
    case QEvent::FocusOut:
        setVisualFocus(false);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A refused key goes on to the item. Space on a button ends here, so the button runs its
        // own press and release.
        if (!m_enabled || !m_item->isEnabled() || !pressesKey(key, !m_button))
            return false;
        // The window offers an unaccepted key to the item's parents, where an enclosing KeyPress
        // or KeyScroll could act on it again.
        key->accept();
        // A held key presses once, but its repeats are still consumed.
        if (!key->isAutoRepeat())
            Q_EMIT activated();
        return true;
    }
    default:
        break;
    }
    return false;
}

void KeyPress::setVisualFocus(bool on)
{
    if (m_visualFocus == on)
        return;
    m_visualFocus = on;
    if (!m_button)
        showRing(on);
    Q_EMIT visualFocusChanged();
}

// The ring is made at the first keyboard focus and afterwards only shown and hidden, so items
// never reached by Tab cost nothing.
void KeyPress::showRing(bool on)
{
    if (!m_ring && on && m_item) {
        QQmlEngine *engine = qmlEngine(m_item);
        if (!engine)
            return;
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/FocusRing.qml")));
        const QVariant radius = m_item->property("radius");
        // An item with radius 12 gets a ring of radius 15; one without a radius property gets 4.
        QObject *made = component.createWithInitialProperties(
            {{QStringLiteral("radius"), radius.isValid() ? radius.toReal() + 3 : 4.0}}, qmlContext(m_item));
        m_ring = qobject_cast<QQuickItem *>(made);
        // Covers both a failed creation (made is null) and an object that is no item. m_ring stays
        // null, so the next keyboard focus tries again.
        if (!m_ring) {
            qCCritical(lcUtil).noquote() << "The focus ring could not be made:" << component.errorString();
            delete made;
            return;
        }
        QQmlEngine::setObjectOwnership(m_ring, QQmlEngine::CppOwnership);
        // The QObject parent ties the ring's life to the item; the parent item places it in the
        // scene.
        m_ring->setParent(m_item);
        m_ring->setParentItem(m_item);
    }
    if (m_ring)
        m_ring->setVisible(on);
}

KeyScroll::KeyScroll(QObject *parent) : QObject(parent), m_view(qobject_cast<QQuickItem *>(parent))
{
    if (!m_view || !m_view->inherits("QQuickFlickable")) {
        qCWarning(lcUtil) << "KeyScroll is attached to" << parent << "which is no Flickable";
        // With m_view null no filter is installed, and eventFilter would return at once.
        m_view = nullptr;
        return;
    }
    m_view->installEventFilter(this);
    // The item often has no window yet when its attached object is made; windowChanged then brings
    // it.
    watchWindow(m_view->window());
    connect(m_view, &QQuickItem::windowChanged, this, &KeyScroll::watchWindow);
}

void KeyScroll::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void KeyScroll::setStep(qreal step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}

void KeyScroll::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Without this, keys of the window the view has left would still move the focus.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool KeyScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled || !m_view)
        return false;
    if (watched == m_window) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        // Shift is let through because Backtab comes with it; Control+Tab and the like pass by.
        if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier || !m_view->isVisible())
            return false;
        // Going backward arrives as Key_Backtab or as Key_Tab with Shift, and both give forward =
        // false. When tabInRows returns false, Qt's own Tab handling runs.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return tabInRows(key->key() == Qt::Key_Tab && !shift);
        return false;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (scrollByKey(key->key(), key->modifiers())) {
            key->accept();
            return true;
        }
    }
    return false;
}

bool KeyScroll::contains(const QQuickItem *item) const
{
    // isAncestorOf does not count the item itself, hence the separate test for the view.
    return item && m_view && (item == m_view || m_view->isAncestorOf(item));
}

bool KeyScroll::isItemView() const
{
    return m_view && m_view->inherits("QQuickItemView");
}

// Depth first, an item before its children. A hidden or disabled item cuts off its whole subtree,
// and a null root gives an empty list, which stopFromRow relies on for a row that was not made.
QList<QQuickItem *> KeyScroll::tabStopsIn(QQuickItem *root)
{
    QList<QQuickItem *> out;
    if (!root || !root->isVisible() || !root->isEnabled())
        return out;
    if (root->activeFocusOnTab())
        out << root;
    for (QQuickItem *child : root->childItems())
        out << tabStopsIn(child);
    return out;
}

// Climbs until the parent is the content item. An item that belongs to the view but not to its
// content, such as a scroll bar, gives null.
QQuickItem *KeyScroll::rowOf(QQuickItem *item) const
{
    auto *content = m_view->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i->parentItem() == content)
            return i;
    return nullptr;
}

int KeyScroll::indexOf(QQuickItem *row) const
{
    // indexAt takes content coordinates, which a row's x and y already are. The centre keeps clear
    // of edges and spacing: a row at y 120, 40 high, is looked up at 140. Where no row lies, the
    // index is -1.
    int index = -1;
    QMetaObject::invokeMethod(m_view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, row->x() + row->width() / 2),
                              Q_ARG(qreal, row->y() + row->height() / 2));
    return index;
}

// Each row is scrolled to before it is asked for, since itemAtIndex gives null for a row the view
// has not made. Rows without a stop are passed over. An index of -1 or count, one step past an
// end, returns null without scrolling.
QQuickItem *KeyScroll::stopFromRow(int index, bool forward)
{
    const int count = m_view->property("count").toInt();
    for (int i = index; i >= 0 && i < count; i += forward ? 1 : -1) {
        // ListView.Contain and GridView.Contain: the least scroll that shows the whole row.
        QMetaObject::invokeMethod(m_view, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 4));
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
        const QList<QQuickItem *> stops = tabStopsIn(row);
        if (!stops.isEmpty())
            return forward ? stops.first() : stops.last();
    }
    return nullptr;
}

bool KeyScroll::tabInRows(bool forward)
{
    if (!isItemView() || !m_window)
        return false;
    QQuickItem *current = m_window->activeFocusItem();
    if (!current)
        return false;
    const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const auto focus = [reason](QQuickItem *item) {
        item->forceActiveFocus(reason);
        return true;
    };
    const int count = m_view->property("count").toInt();
    // Entering the rows, from outside or from the view itself. Several KeyScroll objects can
    // filter one window, so each first checks that the chain's next item is in its own view and
    // otherwise leaves the key alone.
    if (!contains(current) || current == m_view) {
        QQuickItem *next = current == m_view ? current : current->nextItemInFocusChain(forward);
        if (!contains(next))
            return false;
        QQuickItem *stop = stopFromRow(forward ? 0 : count - 1, forward);
        return stop ? focus(stop) : false;
    }
    QQuickItem *row = rowOf(current);
    if (!row)
        return false;
    const QList<QQuickItem *> stops = tabStopsIn(row);
    // The focus may be on an item nested in a stop, so a stop that contains it counts as the
    // current one. With stops A, B, C and the focus in B, Tab takes C and Backtab A; from C, Tab
    // goes on to the next row.
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [current](QQuickItem *s) { return s == current || s->isAncestorOf(current); });
    if (at != stops.end()) {
        const qsizetype place = at - stops.begin();
        if (forward && place + 1 < stops.size())
            return focus(stops.at(place + 1));
        if (!forward && place > 0)
            return focus(stops.at(place - 1));
    }
    // From row 4 the search starts at 5 forward and at 3 backward.
    const int index = indexOf(row);
    if (index >= 0)
        if (QQuickItem *stop = stopFromRow(index + (forward ? 1 : -1), forward))
            return focus(stop);
    // Past the last row (or before the first): the first stop of the chain outside the view.
    QQuickItem *next = current;
    // The focus chain is a ring, so meeting the current item again means nothing lies outside the
    // view. The guard bounds a walk that never comes back to it.
    for (int guard = 0; guard < 100000; ++guard) {
        next = next->nextItemInFocusChain(forward);
        if (!next || next == current)
            return false;
        if (!contains(next))
            return focus(next);
    }
    return false;
}

void KeyScroll::scrollTo(qreal contentY)
{
    // With originY 0, margins 10 and 20, content 1000 and height 400, contentY may run from -10 to
    // 620. If the content is only 200 high, bottom is -180, below top; the max() then pins the
    // view to top, as std::clamp needs its low bound not above its high one.
    const qreal top = m_view->property("originY").toReal() - m_view->property("topMargin").toReal();
    const qreal bottom = m_view->property("originY").toReal() + m_view->property("contentHeight").toReal() +
                         m_view->property("bottomMargin").toReal() - m_view->height();
    // A flick still running would go on writing contentY over the new value.
    QMetaObject::invokeMethod(m_view, "cancelFlick");
    m_view->setProperty("contentY", std::clamp(contentY, top, std::max(top, bottom)));
}

bool KeyScroll::scrollByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~(Qt::KeypadModifier | Qt::ControlModifier)) != Qt::NoModifier)
        return false;
    const bool control = modifiers & Qt::ControlModifier;
    if (control && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    const qreal height = m_view->height();
    const qreal extent = m_view->property("contentHeight").toReal() + m_view->property("topMargin").toReal() +
                         m_view->property("bottomMargin").toReal();
    // Nothing to scroll: the key stays free for a view around this one.
    if (extent <= height)
        return false;
    const qreal y = m_view->property("contentY").toReal();
    // A step of the old page stays visible: height 600 and step 48 move by 552. A view 80 high
    // moves by 48, not 32.
    const qreal page = std::max(m_step, height - m_step);
    switch (key) {
    case Qt::Key_Up:
        scrollTo(y - m_step);
        break;
    case Qt::Key_Down:
        scrollTo(y + m_step);
        break;
    case Qt::Key_PageUp:
        scrollTo(y - page);
        break;
    case Qt::Key_PageDown:
        scrollTo(y + page);
        break;
    // A list makes its rows at the end first, so that its length is known, then goes past its margin.
    case Qt::Key_Home:
        if (isItemView())
            QMetaObject::invokeMethod(m_view, "positionViewAtBeginning");
        // Far beyond any content, so scrollTo's clamp lands on the end itself.
        scrollTo(-1e9);
        break;
    case Qt::Key_End:
        if (isItemView())
            QMetaObject::invokeMethod(m_view, "positionViewAtEnd");
        scrollTo(1e9);
        break;
    default:
        return false;
    }
    const bool moved = m_view->property("contentY").toReal() != y;
    focusInView();
    // A list keeps its own keys (they would move its current row); a page at its end lets a page
    // around it scroll.
    return moved || isItemView();
}

// Runs after each handled scroll key, even one that moved nothing, and leaves a focus outside the
// view alone.
void KeyScroll::focusInView()
{
    QQuickItem *current = m_window ? m_window->activeFocusItem() : nullptr;
    if (!contains(current))
        return;
    const qreal height = m_view->height();
    const auto box = [this](QQuickItem *i) { return i->mapRectToItem(m_view, QRectF(0, 0, i->width(), i->height())); };
    // Boxes are in the view's coordinates; one that only touches an edge is out of view.
    const auto seen = [height](const QRectF &b) { return b.bottom() > 0 && b.top() < height; };
    // The view itself has the focus when the row that had it went away with the scroll.
    if (current != m_view && seen(box(current)))
        return;
    // Picks the topmost stop by position, because scene order need not be row order. A whole one
    // wins: in a view 400 high, a stop at 30 to 70 beats one at -20 to 20.
    QQuickItem *partly = nullptr;
    QQuickItem *whole = nullptr;
    for (QQuickItem *stop : tabStopsIn(m_view->property("contentItem").value<QQuickItem *>())) {
        const QRectF b = box(stop);
        if (!seen(b))
            continue;
        if (b.top() >= 0 && b.bottom() <= height && (!whole || b.top() < box(whole).top()))
            whole = stop;
        if (!partly || b.top() < box(partly).top())
            partly = stop;
    }
    // The Tab reason makes a KeyPress on the new item show its ring. With no stop in view the view
    // itself takes the focus, so the next scroll key still arrives here.
    if (QQuickItem *next = whole ? whole : partly)
        next->forceActiveFocus(Qt::TabFocusReason);
    else if (current != m_view)
        m_view->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace zen
