// What the keyboard reaches, through the window's own keys: Space, Enter and Return press the
// focused styled button (once, not again while held) and an item that KeyPress makes a control;
// such an item is a Tab stop in reading order with a ring while the keyboard holds it; a list that
// KeyScroll follows is gone through by Tab in its rows' order (also after it made rows out of order)
// and scrolled by the arrow and page keys, the focus staying in view.
#include "scene_services.h"

#include "qml_modules.h"
#include "screen_driver.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;

class KeyboardReachTest : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;

    // Shows `body` in an active window; its root counts presses in `pressed` (a list of names).
    bool show(const QByteArray &body)
    {
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\n"
                          "ApplicationWindow { id: root; width: 480; height: 360; visible: true\n"
                          "  property var pressed: []\n"
                          "  function note(name) { root.pressed = root.pressed.concat([name]) }\n" +
                              body + "\n}",
                          QUrl(QStringLiteral("file:///keyboard_reach_test.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        window = m_window;
        m_window->requestActivate();
        return QTest::qWaitForWindowActive(m_window);
    }
    QStringList pressed() const { return m_window->property("pressed").toStringList(); }
    QQuickItem *find(const QString &name) const { return m_window ? m_window->findChild<QQuickItem *>(name) : nullptr; }
    // The ring KeyPress put on the item, shown or not; none when it has made none.
    static QQuickItem *ringOf(QQuickItem *item)
    {
        for (QQuickItem *c : item->childItems())
            if (c->z() == 1000 && c->property("border").isValid())
                return c;
        return nullptr;
    }

private Q_SLOTS:
    void init() { shelltest::registerSceneServices(); }
    void cleanup() { shelltest::closeScene(m_window, m_engine); }

    // Each kind of control, focused by Tab, pressed by each key once.
    void keysPress_data()
    {
        QTest::addColumn<QByteArray>("control"); // QML with objectName "it" that calls root.note("it")
        QTest::addColumn<int>("key");
        const QList<QPair<const char *, QByteArray>> controls{
            {"ZButton", R"(ZButton { objectName: "it"; text: "Go"; onClicked: root.note("it") })"},
            {"ZOutlinedButton", R"(ZOutlinedButton { objectName: "it"; text: "Go"; onClicked: root.note("it") })"},
            {"BlueButtonWidget",
             R"(BlueButtonWidget { objectName: "it"; pressAction: function() { root.note("it") }; ZLabel { text: "Go" } })"},
            {"ZTextButton", R"(ZTextButton { objectName: "it"; text: "Go"; onClicked: root.note("it") })"},
            {"ZIconButton", R"(ZIconButton { objectName: "it"; text: "Go"; onClicked: root.note("it") })"},
            {"a tile",
             R"(Rectangle { objectName: "it"; width: 80; height: 40; KeyPress.onActivated: root.note("it") })"},
        };
        const QList<QPair<const char *, int>> keys{
            {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}};
        for (const auto &[name, qml] : controls)
            for (const auto &[keyName, key] : keys)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(keyName))))
                    << qml << key;
    }
    void keysPress()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        QVERIFY(show("Column { " + control + " }"));
        QQuickItem *it = find(QStringLiteral("it"));
        QVERIFY(it);
        tab();
        QCOMPARE(focusedName(), QStringLiteral("it"));
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        pressKey(Qt::Key(key), modifiers);
        QTRY_COMPARE(pressed(), QStringList{QStringLiteral("it")});
        // Held down: the repeats press nothing more.
        QTest::sendKeyEvent(QTest::Press, m_window, Qt::Key(key), QString(), modifiers);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(m_window, true, key, modifiers, QString(), true);
        QTest::sendKeyEvent(QTest::Release, m_window, Qt::Key(key), QString(), modifiers);
        QCoreApplication::processEvents();
        QCOMPARE(pressed().size(), 2);
    }

    // Controls take their stops in reading order; a disabled one and a KeyPress turned off take
    // none; a tile focused by the keyboard shows its ring, one focused otherwise does not.
    void tabStopsInReadingOrder()
    {
        QVERIFY(show(R"(Column {
            ZButton { objectName: "first"; text: "First" }
            Rectangle { objectName: "tile"; width: 80; height: 40; KeyPress.onActivated: root.note("tile") }
            ZButton { objectName: "disabled"; text: "Off"; enabled: false }
            Rectangle { objectName: "off"; width: 80; height: 40; KeyPress.enabled: false }
            ZIconButton { objectName: "last"; text: "Last" }
        })"));
        QStringList order;
        for (int i = 0; i < 4; ++i) {
            tab();
            order << focusedName();
        }
        QCOMPARE(order, (QStringList{"first", "tile", "last", "first"}));
        QStringList back;
        for (int i = 0; i < 3; ++i) {
            backtab();
            back << focusedName();
        }
        QCOMPARE(back, (QStringList{"last", "tile", "first"}));
        QQuickItem *tile = find(QStringLiteral("tile"));
        tab();
        QQuickItem *ring = ringOf(tile);
        QVERIFY(ring && ring->isVisible());
        QCOMPARE(ring->width(), tile->width() + 6);
        tab();
        QVERIFY(!ring->isVisible());
        tile->forceActiveFocus(Qt::MouseFocusReason);
        QVERIFY(tile->hasActiveFocus());
        QVERIFY(!ring->isVisible());
        pressKey(Qt::Key_Space);
        QCOMPARE(pressed(), QStringList{QStringLiteral("tile")});
        QVERIFY(!find(QStringLiteral("off"))->activeFocusOnTab());
    }

    // A list of 60 rows of one stop each, in a window that shows a few: Tab and Backtab take the rows
    // in order, also after the list has made its rows out of order (scrolled to its end first, then
    // back); the row the focus is on is whole in view; past the last row Tab leaves the list.
    void listRowsInOrder()
    {
        QVERIFY(show(R"(Column {
            ZButton { objectName: "above"; text: "Above" }
            ListView {
                objectName: "list"; width: 480; height: 200; clip: true; reuseItems: true
                KeyScroll.enabled: true
                model: 60
                delegate: Rectangle {
                    required property int index
                    objectName: "row" + index; width: 480; height: 30
                    KeyPress.onActivated: root.note("row" + index)
                }
            }
            ZButton { objectName: "below"; text: "Below" }
        })"));
        QQuickItem *list = find(QStringLiteral("list"));
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        QCoreApplication::processEvents();
        tab();
        QCOMPARE(focusedName(), QStringLiteral("above"));
        for (int i = 0; i < 60; ++i) {
            tab();
            QCOMPARE(focusedName(), QStringLiteral("row%1").arg(i));
            QVERIFY2(wholeInView(focusedItem()), qPrintable(focusedName()));
        }
        tab();
        QCOMPARE(focusedName(), QStringLiteral("below"));
        for (int i = 59; i >= 50; --i) {
            backtab();
            QCOMPARE(focusedName(), QStringLiteral("row%1").arg(i));
            QVERIFY2(wholeInView(focusedItem()), qPrintable(focusedName()));
        }
        pressKey(Qt::Key_Return);
        QCOMPARE(pressed(), QStringList{QStringLiteral("row50")});
        // From above the list Tab comes into its first row, wherever the list stands.
        find(QStringLiteral("above"))->forceActiveFocus(Qt::TabFocusReason);
        tab();
        QCOMPARE(focusedName(), QStringLiteral("row0"));
        QVERIFY(wholeInView(focusedItem()));
    }

    // The arrow and page keys scroll a list and a page; a focus left out of view moves to the first
    // stop in view; Home and End go to the ends.
    void keysScroll_data()
    {
        QTest::addColumn<QByteArray>("view");
        QTest::newRow("list") << QByteArray(R"(ListView {
            objectName: "view"; width: 480; height: 300; clip: true
            KeyScroll.enabled: true
            model: 40
            delegate: Rectangle { required property int index; objectName: "row" + index; width: 480; height: 50
                                  KeyPress.enabled: true }
        })");
        QTest::newRow("page") << QByteArray(R"(Flickable {
            objectName: "view"; width: 480; height: 300; clip: true; contentHeight: rows.height
            KeyScroll.enabled: true
            Column {
                id: rows
                Repeater {
                    model: 40
                    Rectangle { required property int index; objectName: "row" + index; width: 480; height: 50
                                KeyPress.enabled: true }
                }
            }
        })");
    }
    void keysScroll()
    {
        QFETCH(QByteArray, view);
        QVERIFY(show(view));
        QQuickItem *v = find(QStringLiteral("view"));
        QVERIFY(v);
        const auto y = [v] { return v->property("contentY").toReal(); };
        tab();
        QCOMPARE(focusedName(), QStringLiteral("row0"));
        pressKey(Qt::Key_Down);
        QCOMPARE(y(), 48.0);
        QCOMPARE(focusedName(), QStringLiteral("row0")); // still partly in view
        pressKey(Qt::Key_Down);
        QCOMPARE(y(), 96.0);
        QCOMPARE(focusedName(), QStringLiteral("row2")); // the first stop whole in view
        pressKey(Qt::Key_PageDown);
        QCOMPARE(y(), 96.0 + 300 - 48);
        QVERIFY2(wholeInView(focusedNamed(QStringLiteral("row"))), qPrintable(focusedName()));
        pressKey(Qt::Key_Up);
        QCOMPARE(y(), 300.0);
        pressKey(Qt::Key_PageUp);
        QCOMPARE(y(), 48.0);
        pressKey(Qt::Key_End);
        QCOMPARE(y(), 40 * 50.0 - 300);
        QVERIFY2(wholeInView(focusedNamed(QStringLiteral("row"))), qPrintable(focusedName()));
        pressKey(Qt::Key_Home);
        QCOMPARE(y(), 0.0);
        QCOMPARE(focusedName(), QStringLiteral("row0"));
    }
};

QTEST_MAIN(KeyboardReachTest)
#include "tst_keyboard_reach.moc"
