// What a screen test does with the keyboard: keys through the client's window as a person presses
// them, and where the focus went. A test class derives from KeyboardDriver beside its screen driver
// and sets `keyboardWindow` to the client's window.
#pragma once

#include "scene_items.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace zen::test {

class KeyboardDriver {
protected:
    QPointer<QQuickWindow> keyboardWindow;

    // A key through the window (its press and release), once the window's layout is done.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(keyboardWindow);
        QVERIFY(QQuickTest::qWaitForPolish(keyboardWindow));
        QTest::keyClick(keyboardWindow, key, modifiers);
        QCoreApplication::processEvents();
    }
    void tab() { press(Qt::Key_Tab); }
    void backtab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }

    // The item that has the keyboard.
    QQuickItem *focused() const { return keyboardWindow ? keyboardWindow->activeFocusItem() : nullptr; }
    // The focused item, or the nearest item it lies in, whose objectName starts with `prefix`.
    QQuickItem *focusedNamed(const QString &prefix) const
    {
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (i->objectName().startsWith(prefix))
                return i;
        return nullptr;
    }
    // The objectName of the focused item or of the nearest item it lies in that has one.
    QString focusedName() const
    {
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (!i->objectName().isEmpty())
                return i->objectName();
        return {};
    }

    // Presses Tab until the focus is on (or in) an item named `name`, at most `limit` times; the
    // names the focus passed on the way, that one last.
    QStringList tabTo(const QString &name, int limit = 40)
    {
        QStringList passed;
        for (int i = 0; i < limit; ++i) {
            tab();
            passed << focusedName();
            if (focusedNamed(name))
                return passed;
        }
        return passed;
    }

    // The whole item inside the window and inside the visible part of every view it scrolls in.
    bool wholeInView(QQuickItem *item) const
    {
        if (!item || !keyboardWindow || !shown(item))
            return false;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const auto inside = [&box](const QRectF &area) {
            return box.top() >= area.top() - 0.5 && box.bottom() <= area.bottom() + 0.5 &&
                   box.left() >= area.left() - 0.5 && box.right() <= area.right() + 0.5;
        };
        if (!inside(QRectF(0, 0, keyboardWindow->width(), keyboardWindow->height())))
            return false;
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
            if (p->inherits("QQuickFlickable") && !inside(p->mapRectToScene(QRectF(0, 0, p->width(), p->height()))))
                return false;
        return true;
    }
};

} // namespace zen::test
