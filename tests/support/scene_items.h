// Look-ups into a Qt Quick scene for screen tests.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace zen::test {

inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The first object named `name` under `root`: its QObject children first, then the visual tree (list
// rows and popups are not QObject children of a screen).
inline QObject *inTree(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    if (QObject *child = root->findChild<QObject *>(name))
        return child;
    for (QQuickItem *item : root->childItems())
        if (QObject *found = inTree(item, name))
            return found;
    return nullptr;
}

// Whether nothing on the way up hides the item: none of it and its ancestors is invisible or fully
// transparent. True for no item at all, where `shown` says false.
inline bool unhidden(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    return true;
}

// Whether the item and every item above it are visible and not fully transparent.
inline bool shown(QQuickItem *item)
{
    return item && unhidden(item);
}

// Every item under `root` (itself included) that `match` takes, in the item tree's order.
inline void collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &match, QList<QQuickItem *> &out)
{
    if (match(item))
        out << item;
    for (QQuickItem *child : item->childItems())
        collect(child, match, out);
}

// Items under `root` (in the item tree, delegates included) whose objectName is `name`, or starts
// with it when it ends in "*".
inline QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    if (!root)
        return out;
    const bool prefix = name.endsWith(u'*');
    const QString stem = prefix ? name.chopped(1) : name;
    collect(
        root, [&](QQuickItem *i) { return prefix ? i->objectName().startsWith(stem) : i->objectName() == stem; }, out);
    return out;
}

// Top to bottom, then left to right.
inline void sortByPlace(QList<QQuickItem *> &items)
{
    std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
        const QPointF pa = a->mapToScene(QPointF(0, 0)), pb = b->mapToScene(QPointF(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
}

// The texts shown under `root`, top to bottom: every visible text item's, and with `withEditors`
// every visible text editor's too.
inline QStringList visibleTexts(QQuickItem *root, bool withEditors = false)
{
    QList<QQuickItem *> texts;
    if (root)
        collect(
            root,
            [withEditors](QQuickItem *i) {
                return (i->inherits("QQuickText") || (withEditors && i->inherits("QQuickTextEdit"))) && shown(i);
            },
            texts);
    sortByPlace(texts);
    QStringList out;
    for (QQuickItem *t : texts)
        out << t->property("text").toString();
    return out;
}

// The item's centre in scene coordinates.
inline QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Scrolls the nearest flickable above `item` (with `interactiveOnly`, the nearest one the user can
// move: a row of page dots is a view of its own that does not scroll) so that the item is in view.
inline void scrollIntoView(QQuickItem *item, bool interactiveOnly = false)
{
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable") || (interactiveOnly && !p->property("interactive").toBool()))
            continue;
        const QRectF box = item->mapRectToItem(p, QRectF(0, 0, item->width(), item->height()));
        const qreal y = p->property("contentY").toReal();
        if (box.bottom() > p->height())
            p->setProperty("contentY", y + box.bottom() - p->height());
        else if (box.top() < 0)
            p->setProperty("contentY", y + box.top());
        return;
    }
}

// Types `text` into the focused item, one key press per character (a line feed as Return).
inline void keyClicks(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, c, Qt::NoModifier);
    }
}

} // namespace zen::test
