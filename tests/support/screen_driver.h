// What a screen test does with the client's window: finds the current screen and its items, reads
// them, taps them, waits for the router to settle, reads the snack bar and saves screenshots. A test
// class derives from one of the drivers and sets `window` to the client's window.
//
// SceneDriver looks items up one at a time (`inScreen`, the free look-ups of scene_items.h) and taps
// the item it is given; ScreenDriver adds the look-ups by name (`find`, `textOf`, `shown`) and taps by
// name once the router has settled.
#pragma once

#include "core/navigation/router.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "qml_modules.h"
#include "scene_items.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <memory>

namespace zen::test {

// How a test opens the client's window.
struct ClientWindow {
    bool activate = false;  // window shortcuts and keys reach only the active window
    bool imageCache = true; // pictures through the client's cache, as the client shows them
};

class SceneDriver {
protected:
    QPointer<QQuickWindow> window;

    // Makes the engine with the client's modules and opens the client's window on it, exposed.
    bool openClient(std::unique_ptr<QQmlEngine> &engine, ClientWindow how = {})
    {
        engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*engine);
        if (how.imageCache)
            installImageCache(*engine);
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        window = qobject_cast<QQuickWindow *>(component.create());
        if (!window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        if (how.activate) {
            window->requestActivate();
            return QTest::qWaitForWindowActive(window);
        }
        return true;
    }

    // Closes the client's window and its engine, and drops the router with its pages.
    void closeClient(std::unique_ptr<QQmlEngine> &engine)
    {
        delete window.data();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRouter();
    }

    // An object anywhere under the window, in its QObject tree.
    template <typename T = QQuickItem>
    T *find(const QString &name) const
    {
        return window ? window->findChild<T *>(name) : nullptr;
    }

    // The current page's screen.
    QQuickItem *screen() const
    {
        RoutePage *page = routerBuilt() ? router().currentPage() : nullptr;
        return page ? qobject_cast<QQuickItem *>(page->screen()) : nullptr;
    }
    // True when the current page's screen is the one named `name` (the pages below stay in the window).
    bool at(const QString &name) const
    {
        QQuickItem *s = screen();
        return s && s->objectName() == name;
    }
    // The names of the router's pages, bottom to top.
    QStringList pageNames() const
    {
        QStringList out;
        if (routerBuilt())
            for (RoutePage *p : router().pages())
                out << p->name();
        return out;
    }
    // The router's top page is the route `name`, its screen is made and the page change is over.
    bool onPage(const QString &name) const
    {
        RoutePage *page = routerBuilt() ? router().currentPage() : nullptr;
        return page && page->name() == name && screen() && settled();
    }
    // The first item of the current screen named `name`.
    QQuickItem *inScreen(const QString &name) const { return itemsNamed(screen(), name).value(0); }
    // The router's page change is over.
    bool settled() const
    {
        QQuickItem *view = window ? window->findChild<QQuickItem *>(QStringLiteral("routerView")) : nullptr;
        return view && !view->property("busy").toBool();
    }
    // The snack bar's text while it and all above it are shown, else "".
    QString snackText() const
    {
        QQuickItem *text = window ? window->findChild<QQuickItem *>(QStringLiteral("snackBarText")) : nullptr;
        return text && shown(text) ? text->property("text").toString() : QString();
    }

    // Taps the item's centre once the window's layout is done: a positioner or layout places an item
    // that just came into view at the window's next polish, which a busy machine may put off past the
    // tap, and until then the item may still lie over another. Every tap of the drivers ends here.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    }

    // Sends a key press and release to the window, as the keyboard does: it reaches the focused item.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QTest::keyClick(window, key, modifiers);
    }
    // The item the keyboard types into.
    QQuickItem *focusedItem() const { return window ? window->activeFocusItem() : nullptr; }
    // Whether the whole item is in sight: inside the window and inside every view (and clipping
    // item) around it, in the visible part of each.
    bool inVisiblePart(QQuickItem *item) const
    {
        if (!window || !item)
            return false;
        const auto box = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        const QRectF shown = box(item).adjusted(0.5, 0.5, -0.5, -0.5); // rounding at the edges
        if (!QRectF(0, 0, window->width(), window->height()).contains(shown))
            return false;
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
            if ((p->clip() || p->inherits("QQuickFlickable")) && !box(p).contains(shown))
                return false;
        return true;
    }
    // The focused item's name, with the name of the nearest named item above it when it has none.
    QString focusedName() const
    {
        for (QQuickItem *i = focusedItem(); i; i = i->parentItem())
            if (!i->objectName().isEmpty())
                return i->objectName();
        return {};
    }
    // Presses Tab until each of `stops` has had the keyboard (at most `presses` times) and gives what
    // had it: the stops in the order first reached, and "<name> out of sight" for an item inside
    // `within` (anywhere when none) that had it outside the visible part of its views. A test
    // compares the outcome with `stops`.
    QStringList tabThrough(const QStringList &stops, QQuickItem *within = nullptr, int presses = 20)
    {
        QStringList seen;
        qsizetype reached = 0;
        if (stops.contains(focusedName())) {
            seen << focusedName();
            ++reached;
        }
        for (int i = 0; i < presses && reached < stops.size(); ++i) {
            pressKey(Qt::Key_Tab);
            QQuickItem *focused = focusedItem();
            const QString name = focusedName();
            bool inside = !within;
            for (QQuickItem *p = focused; p && !inside; p = p->parentItem())
                inside = p == within;
            if (!inside)
                continue;
            if (!inVisiblePart(focused)) {
                seen << name + QStringLiteral(" out of sight");
            } else if (stops.contains(name) && !seen.contains(name)) {
                seen << name;
                ++reached;
            }
        }
        return seen;
    }

    // The names of the popups on show (dialogs, menus, the snack bar), the class for one without a name.
    QStringList shownPopups() const
    {
        QStringList out;
        if (window)
            popupsUnder(
                window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), out);
        return out;
    }

    // Types into the field "<field>Input" key by key, as the user does, and checks that it holds the text.
    void type(const QString &field, const QString &text)
    {
        QQuickItem *input = find(field + QStringLiteral("Input"));
        QVERIFY2(input, qPrintable(field));
        input->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QCOMPARE(input->property("text").toString(), text);
    }

    // Saves the window as `name`.png when ZEN_SCREENSHOT_DIR names a folder.
    void snapshot(const QString &name, int fadeMs = 400)
    {
        const QString dir = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(fadeMs); // pictures fade in
        QVERIFY(window->grabWindow().save(dir + u'/' + name + QStringLiteral(".png")));
    }

private:
    static void popupsUnder(QQuickItem *item, QStringList &out)
    {
        for (QObject *child : item->children())
            if (child->inherits("QQuickPopup") && child->property("visible").toBool())
                out << (child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                      : child->objectName());
        for (QQuickItem *child : item->childItems())
            popupsUnder(child, out);
    }
};

class ScreenDriver : public SceneDriver {
protected:
    int shot = 0;

    // An object of the current page's screen, else anywhere in the window (popups, the error page).
    template <typename T = QQuickItem>
    T *find(const QString &name) const
    {
        if (QQuickItem *s = screen())
            if (T *found = qobject_cast<T *>(inTree(s, name)))
                return found;
        if (!window)
            return nullptr;
        if (T *found = qobject_cast<T *>(inTree(window->contentItem(), name)))
            return found;
        return window->findChild<T *>(name);
    }
    // The item named `name` in the item tree under the one named `parent`.
    QQuickItem *findIn(const QString &parent, const QString &name) const { return findItem(find(parent), name); }

    QString textOf(const QString &name) const
    {
        QObject *item = find<QObject>(name);
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(name);
    }
    QString textIn(const QString &parent, const QString &name) const
    {
        QQuickItem *item = findIn(parent, name);
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(name);
    }

    // Whether the item named `name` is visible (a popup, which is no item: whether it is open).
    bool shown(const QString &name) const
    {
        if (QQuickItem *item = find(name))
            return item->isVisible();
        QObject *object = find<QObject>(name);
        return object && object->property("visible").toBool();
    }
    static bool shown(QQuickItem *item) { return zen::test::shown(item); }
    // The item named `name` while it is visible, else none.
    QQuickItem *visibleItem(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item && item->isVisible() ? item : nullptr;
    }

    // The popup named `name` of the screen named `screenName` (a popup is no item of the scene).
    QObject *popupIn(const QString &screenName, const QString &name) const
    {
        QObject *s = find(screenName);
        return s ? s->findChild<QObject *>(name) : nullptr;
    }
    // Fully open (past its opening transition).
    static bool popupOpened(const QObject *popup) { return popup && popup->property("opened").toBool(); }
    // On screen at all (a closing popup stays until its transition ends).
    static bool popupShowing(const QObject *popup) { return popup && popup->property("visible").toBool(); }

    // Keeps every message the snack bar of `engine` shows, the errors in `errors` and the others in
    // `others`, and shows each for a moment only, so that the next one comes soon.
    static bool recordSnacks(QQmlEngine &engine, QStringList &errors, QStringList &others)
    {
        auto *bars = engine.singletonInstance<SnackBarUtil *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil"));
        if (!bars)
            return false;
        bars->setDisplayTime(20);
        QObject::connect(bars, &SnackBarUtil::currentChanged, bars, [bars, &errors, &others] {
            if (bars->showing())
                (bars->isError() ? errors : others) << bars->message();
        });
        return true;
    }

    // Waits until the router's page change is over.
    void settle()
    {
        QTRY_VERIFY(settled());
        QCoreApplication::processEvents();
    }
    // Waits until the screen named `name` shows and the router's page change is over.
    void settle(const QString &name)
    {
        QTRY_VERIFY_WITH_TIMEOUT(shown(find(name)), 5000);
        QTRY_VERIFY(settled());
    }

    // Taps the item named `name` once the router has settled and the item is laid out and visible.
    void click(const QString &name)
    {
        settle();
        QQuickItem *item = find(name);
        QVERIFY2(item, qPrintable(name));
        QTRY_VERIFY2(item->isVisible() && item->width() > 0, qPrintable(name));
        SceneDriver::click(item);
    }
    // Taps a shown item, scrolled into view first; fails where it does not come into the window.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QVERIFY2(shown(item), qPrintable(item->objectName()));
        const QPointer<QQuickItem> alive(item);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || inView(item), 10000);
        QVERIFY2(alive, "the item went away before the click");
        SceneDriver::click(item);
    }
    // Taps the item named `name` at once, without waiting for the router, scrolled first into the
    // nearest view the user can move (both once the window's layout is done).
    void tapNow(const QString &name)
    {
        QQuickItem *item = find(name);
        QVERIFY2(item, qPrintable(name));
        QCoreApplication::processEvents();
        QVERIFY(QQuickTest::qWaitForPolish(window));
        scrollIntoView(item, true);
        QCoreApplication::processEvents();
        SceneDriver::click(item);
    }
    void pressEscape()
    {
        settle();
        QTest::keyClick(window, Qt::Key_Escape);
    }

    // The snack bar's text while it is visible, else "".
    QString snackText() const
    {
        QQuickItem *text = window ? window->findChild<QQuickItem *>(QStringLiteral("snackBarText")) : nullptr;
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    void dismissSnack()
    {
        if (!snackText().isEmpty())
            click(QStringLiteral("snackBarClose"));
        QTRY_VERIFY(snackText().isEmpty());
    }

    // Saves the window as `<prefix><number>-<name>.png` when ZEN_SCREENSHOT_DIR names a folder,
    // numbered in the order taken.
    void screenshot(const QString &name, const QString &prefix = {})
    {
        const QString dir = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        settle();
        QTest::qWait(300); // pictures fade in
        QDir().mkpath(dir);
        QVERIFY(window->grabWindow().save(
            QStringLiteral("%1/%2%3-%4.png").arg(dir, prefix).arg(++shot, 2, 10, QLatin1Char('0')).arg(name)));
    }

private:
    // Scrolls the item into view; true once its centre is inside the window (the layout above it may
    // still be settling, so a caller asks again until it is).
    bool inView(QQuickItem *item)
    {
        scrollIntoView(item);
        const QPointer<QQuickItem> alive(item);
        QCoreApplication::processEvents();
        if (!alive)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        return QRectF(0, 0, window->width(), window->height()).contains(centre);
    }
};

} // namespace zen::test
