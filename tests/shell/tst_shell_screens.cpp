// The shell's views on screen: the router's view with test pages, the application window, the
// shared frame views, the message queue, the corner badge and the image cache of network images.
#include "test_support.h"

#include "core/di/service_locator.h"
#include "core/prefs/preferences_store.h"
#include "core/theme/bloc/theme_bloc.h"
#include "core/util/device.util.h"
#include "core/util/file_cache.h"
#include "dev_server.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/app/snack_bar.util.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "support/contrast.h"
#include "support/log_capture.h"
#include "support/scene_items.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace shelltest;

namespace {

using zen::test::centreOf;

// The texts a person sees under `root`: every visible text item's (a button's label is one).
QStringList visibleTexts(QObject *root)
{
    // The order of the result is the order in which findChildren walks the object tree.
    // routerErrorPages compares the whole list, so the title must come before the button label
    // there.
    QStringList out;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (!zen::test::shown(item))
            continue;
        // The C++ classes of these items are in Qt's private headers, so they are matched by class
        // name. inherits() accepts subclasses too, which is how a Label counts as a QQuickText.
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            out << item->property("text").toString();
    }
    return out;
}

} // namespace

// Test Lib runs init() and cleanup() around each data row, so a row starts with a new service
// locator, router and request list. The picture folder, the dev server and the QML type
// registration are made once in initTestCase() and shared by the whole run.
class ShellScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    // The window is the root object returned by component.create(), so this class has to delete
    // it. The QPointer turns null when the window dies, which lets find() return null and lets
    // destroyView() run twice without a double delete.
    QPointer<QQuickWindow> m_window;
    // Declared before m_server, so it is destroyed after it: members go in reverse order, and the
    // folder outlives the server that was given its path.
    QTemporaryDir m_data;
    std::unique_ptr<devserver::DevServer> m_server;
    QString m_base;
    // Shared with the ThemeBloc factory of init(), so a test can read how often the bloc asked the
    // device.
    std::shared_ptr<CountingDeviceUtil> m_device;

    // Builds an engine and shows the window described by `qml`. The result is null when the QML
    // does not compile or its root is not a window; callers wrap the call in QVERIFY so that the
    // test stops there.
    QQuickWindow *load(const QByteArray &qml)
    {
        // The assignment destroys a previous engine. A test that loads twice calls destroyView()
        // first, so that the old window does not outlive its engine.
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        installImageCache(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\n" + qml,
                          QUrl(QStringLiteral("file:///shell_test.qml")));
        QObject *root = component.create();
        // A QML error gives no root object. The warning puts the engine's reason in the test
        // output, since the caller sees just a null pointer.
        if (!root) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        m_window = qobject_cast<QQuickWindow *>(root);
        if (m_window)
            m_window->show();
        return m_window;
    }

    // `body` lands inside the ApplicationWindow, so it may hold properties, functions and child
    // items. A test reads such a property back with m_window->property(). The closing brace is on
    // its own line, so a line comment at the end of `body` cannot swallow it.
    QQuickWindow *loadInWindow(const QByteArray &body, int width = 600, int height = 400)
    {
        return load("ApplicationWindow { width: " + QByteArray::number(width) +
                    "; height: " + QByteArray::number(height) + "; visible: true\n" + body + "\n}");
    }

    template <typename T = QQuickItem>
    T *find(const QString &name) const
    {
        // The lookup is by objectName. Null means that no such object exists now, and tests use
        // that to wait for a page to be destroyed: QTRY_VERIFY(!find(...)).
        return m_window ? m_window->findChild<T *>(name) : nullptr;
    }

    // Takes scene coordinates and reads the matching pixel of a fresh grab. The grab is in device
    // pixels: with a ratio of 2, the point (6, 42) is read at (12, 84).
    QColor pixel(int x, int y)
    {
        const QImage image = m_window->grabWindow();
        return image.pixelColor(int(x * image.devicePixelRatio()), int(y * image.devicePixelRatio()));
    }

    void destroyView()
    {
        // The window goes before the engine, because its items and bindings belong to that engine.
        // Deleting a null pointer does nothing, so a test may have called this already.
        delete m_window.data();
        m_engine.reset();
        // Objects released with deleteLater() would otherwise wait for an event loop; this
        // destroys them now, before the caller goes on to reset shared state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Lets QML name TestBloc as a type, for instance for a property, while an attempt to
        // create one in QML fails with this text.
        qmlRegisterUncreatableType<TestBloc>("ShellTest", 1, 0, "TestBloc", QStringLiteral("Provided by the route"));
        QVERIFY(m_data.isValid());
        // QImage::save() does not create folders, so the path has to exist first.
        QDir(m_data.path()).mkpath(QStringLiteral("static/images"));
        // The size of 40 by 30 is checked again in imageCacheServesTheSecondLoadFromDisk. The file
        // is saved under static/images and the tests fetch it as /files/images/course.png.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0xA0, 0x40));
        QVERIFY(picture.save(m_data.path() + QStringLiteral("/static/images/course.png")));
        m_server = std::make_unique<devserver::DevServer>(m_data.path());
        QVERIFY(m_server->listen(0) != 0);
        // The tests append paths that start with a slash. Without the chop, a base ending in "/"
        // would give "//files/..." and the paths would no longer match those the tests count.
        m_base = m_server->baseUrl().toString();
        if (m_base.endsWith(QLatin1Char('/')))
            m_base.chop(1);
    }

    void init()
    {
        // Emptied before the registrations below, so nothing from an earlier test answers a
        // lookup.
        sl.reset();
        sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
        sl.registerFactory<NavigationBloc>([] { return std::make_shared<NavigationBloc>(); });
        m_device = std::make_shared<CountingDeviceUtil>();
        // The lambda holds its own shared pointer to the device, so each ThemeBloc it builds
        // reports to the counter that m_device reads.
        sl.registerFactory<ThemeBloc>([device = m_device] { return std::make_shared<ThemeBloc>(device); });
        sl.registerFactory<TestBloc>([] { return std::make_shared<TestBloc>(); });
        // These counters are static and would carry over from the previous test.
        TestBloc::created = TestBloc::destroyed = 0;
        // The factory is set before the reset, so the router this test uses is built with the test
        // table and starts at /root. routerErrorPageAloneHasNoBack repeats the two steps in the
        // same order with another start location.
        setRouterFactory([] { return std::make_unique<Router>(testTable(), QStringLiteral("/root")); });
        resetRouter();
        // The server lives for the whole run; clearing its list lets a test compare request counts
        // from zero.
        m_server->clearRequests();
    }

    void cleanup()
    {
        // The order matters: the view uses the router and the blocs, so it goes first, then the
        // router, then what the router left for deferred deletion, and the locator last.
        destroyView();
        resetRouter();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sl.reset();
    }

    // ---- the application window ---------------------------------------------------------------

    void applicationWindow()
    {
        // This test does not use load(), because MyApp.qml is itself the window. Nothing here
        // calls show(), so the wait for exposure below also proves that the window shows itself.
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        QObject *root = component.create();
        QVERIFY2(root, qPrintable(component.errorString()));
        m_window = qobject_cast<QQuickWindow *>(root);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        QCOMPARE(m_window->title(), QStringLiteral("Zenvaro"));
        QCOMPARE(m_window->size(), QSize(1280, 800));
        QCOMPARE(m_window->minimumSize(), QSize(800, 600));
        QCOMPARE(m_window->color().rgba(), QRgb(0xFFF8F9FF));

        AppBlocs *blocs = AppBlocs::of(m_engine.get());
        QVERIFY(blocs->themeBlocCreated());
        QVERIFY(!blocs->navigationBlocCreated()); // until a screen looks it up
        // Polled, because the bloc handles its events after it was created and the count may still
        // be 0 on the first look.
        QTRY_COMPARE(m_device->calls, 1);         // the start-up event was handled
        QCOMPARE(blocs->themeBlocObject()->state(), MaterialTheme::light());

        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        QVERIFY(!find(QStringLiteral("environmentBanner"))->isVisible()); // "prod"

        // The metrics follow the window; the unit stays 10.
        QObject *size = m_engine->singletonInstance<QObject *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SizeConfig"));
        // Reads the initial width as a baseline, so the later 900 can come only from the resize.
        QCOMPARE(size->property("screenWidth").toDouble(), 1280.0);
        m_window->resize(900, 700);
        // The resize reaches QML through events, so the width is polled.
        QTRY_COMPARE(size->property("screenWidth").toDouble(), 900.0);
        QCOMPARE(size->property("screenHeight").toDouble(), 700.0);
        QCOMPARE(size->property("unit").toDouble(), 10.0);
    }

    void themeSingleton()
    {
        // The theme values are bound to window properties. The bindings follow the Theme
        // singleton, so the same property "p" shows the light colour first and the dark one after
        // the switch.
        QVERIFY(loadInWindow(
            "property color p: Theme.primary; property color err: Theme.error;"
            "property string family: Theme.bodyMedium.family; property int size: Theme.bodyMedium.pixelSize;"
            "property color fill: Theme.inputFillColor; property color elevated: Theme.elevatedButtonBackground"));
        // QRgb is written as alpha, red, green, blue: 0xFF004982 is opaque, with red 00, green 49
        // and blue 82.
        QCOMPARE(m_window->property("p").value<QColor>().rgba(), QRgb(0xFF004982));
        QCOMPARE(m_window->property("err").value<QColor>().rgba(), QRgb(0xFFBA1A1A));
        QCOMPARE(m_window->property("family").toString(), QStringLiteral("Montserrat"));
        QCOMPARE(m_window->property("size").toInt(), 14);
        QCOMPARE(m_window->property("fill").value<QColor>().rgba(), QRgb(0xFFF9F9F9));
        QCOMPARE(m_window->property("elevated").value<QColor>().rgba(), QRgb(0xFF0A6EBD));

        // A switch of theme blends to the dark scheme over 200 ms.
        AppBlocs::of(m_engine.get())->themeBlocObject()->themeSwitch();
        // The comparison is repeated while the event loop runs the blend. In-between colours
        // simply do not match yet, and the test passes once the final colour is reached.
        QTRY_COMPARE(m_window->property("p").value<QColor>().rgba(), QRgb(0xFFA1C9FF));
    }

    // ---- the corner badge -----------------------------------------------------------------------

    void environmentBadge_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QRgb>("colour");
        // The colour of this row is not used: a hidden badge is checked against the white
        // background instead.
        QTest::newRow("prod") << "prod" << false << QRgb(0);
        QTest::newRow("QAS") << "QAS" << true << QRgb(0xFF2196F3);
        QTest::newRow("dev") << "dev" << true << QRgb(0xFF9C27B0);
        QTest::newRow("local") << "local" << true << QRgb(0xFF9C27B0);
    }
    void environmentBadge()
    {
        QFETCH(QString, env);
        QFETCH(bool, shown);
        QFETCH(QRgb, colour);
        // The window and the badge's content are both white, so a pixel of another colour at the
        // tested point comes from the ribbon.
        QVERIFY(loadInWindow("color: \"#FFFFFF\"\nEnvironmentsBadge { anchors.fill: parent; environment: \"" +
                             env.toUtf8() + "\"; Rectangle { anchors.fill: parent; color: \"#FFFFFF\" } }"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem *banner = find(QStringLiteral("environmentBanner"));
        QCOMPARE(banner->isVisible(), shown);
        // A point of the ribbon beside its text, near the top-start corner.
        const QColor seen = pixel(6, 42);
        if (shown) {
            // The text is compared as given, so the badge must keep the letter case: "QAS" stays
            // upper case and "dev" lower case.
            QCOMPARE(find(QStringLiteral("environmentBannerText"))->property("text").toString(), env);
            QCOMPARE(seen.rgba(), colour);
        } else {
            QCOMPARE(seen.rgba(), QRgb(0xFFFFFFFF));
        }
    }

    // ---- the router's view ----------------------------------------------------------------------

    void routerViewShowsTheStack()
    {
        // openAndWait() stores what the pushed page returns. The start value "none" converts to 0
        // as an int, so it cannot be mistaken for the 7 expected later.
        QVERIFY(loadInWindow("property var result: \"none\"\n"
                             "function openAndWait() { Router.push(\"series-content\", {title: \"Cells\", id: \"4\", "
                             "image: \"x\"}).then(function(r) { result = r }) }\n"
                             "RouterView { anchors.fill: parent }"));
        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        QQuickItem *root = find(QStringLiteral("rootPage"));
        // A QPointer, so that the checks further down can tell whether the holder still exists
        // without touching freed memory.
        QPointer<QObject> rootBloc = root->property("bloc").value<QObject *>();
        QVERIFY(rootBloc);

        QMetaObject::invokeMethod(m_window, "openAndWait");
        QTRY_VERIFY(find(QStringLiteral("argumentsPage")));
        QQuickItem *page = find(QStringLiteral("argumentsPage"));
        QCOMPARE(page->property("title").toString(), QStringLiteral("Cells"));
        QCOMPARE(page->property("idValue").toString(), QStringLiteral("4"));
        QPointer<QObject> holder = page->property("bloc").value<QObject *>();
        QVERIFY(holder);
        // The spy is attached before the pop, since the holder closes on the way out and is then
        // destroyed.
        QSignalSpy closed(holder.data(), SIGNAL(closedChanged()));
        // The arguments are in the location as a query, in the order in which openAndWait() lists
        // them.
        QCOMPARE(router().location(), QStringLiteral("/root/series-content?title=Cells&id=4&image=x"));

        // The value given to pop() resolves the push made in QML. The then() callback runs later,
        // so `result` is polled.
        router().pop(QVariant(7));
        QTRY_COMPARE(m_window->property("result").toInt(), 7);
        // The spy keeps its own record, so the count can be read whether or not the holder is
        // still alive. It must have closed once, not twice.
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!find(QStringLiteral("argumentsPage")));
        QTRY_VERIFY(!holder);                                                 // released once the screen was gone
        QCOMPARE(root->property("bloc").value<QObject *>(), rootBloc.data()); // the root page stayed

        // A go that drops the pushed pages keeps the root screen and its holder.
        router().push(QStringLiteral("reach-us-branch"));
        QTRY_VERIFY(find(QStringLiteral("extraPage")));
        // Starts from a stack with a pushed page on top of the root. The new location is reached
        // by go() and not by push(), so the extra page is dropped while the root page is reused.
        router().go(QStringLiteral("result-analysis"), {{QStringLiteral("from"), QStringLiteral("exam")}});
        QTRY_VERIFY(find(QStringLiteral("resultPage")));
        QQuickItem *result = find(QStringLiteral("resultPage"));
        QCOMPARE(result->property("from").toString(), QStringLiteral("exam"));
        // An invalid QVariant means that the page has no value for "exam_id": an argument that was
        // not passed is not filled in with an empty string.
        QVERIFY(!result->property("exam_id").isValid());
        QVERIFY(rootBloc);
        // The cast needs the page's "bloc" to be a BlocBase. The QPointer check before it makes
        // sure the object still exists when it is read.
        QVERIFY(!static_cast<BlocBase *>(rootBloc.data())->isClosed());

        // Back through the page built for the ancestor.
        router().pop();
        QTRY_VERIFY(find(QStringLiteral("argumentsPage")));
        // The go() passed no id, so the page of the ancestor shows "0" and not the "4" of the page
        // that was popped earlier.
        QCOMPARE(find(QStringLiteral("argumentsPage"))->property("idValue").toString(), QStringLiteral("0"));
    }

    void routerErrorPages_data()
    {
        // `logged` is a part of the expected message, not the whole line.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("logged");
        QTest::newRow("unknown route") << "notification"
                                       << "No route named \"notification\"";
        QTest::newRow("missing extra") << "help-detail"
                                       << "needs an extra object of type TestItem";
        QTest::newRow("screen that fails to load") << "broken"
                                                   << "Missing.qml";
    }
    // The reason goes to the error log; the page shows its title and "Back" only.
    void routerErrorPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, logged);
        QVERIFY(loadInWindow("RouterView { anchors.fill: parent }"));
        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        // The capture starts after the root page is up, so the lines it holds come from the push
        // and what follows it.
        zentest::LogCapture logs;
        router().push(name);
        QTRY_VERIFY(find(QStringLiteral("routeErrorPage")));
        QTRY_VERIFY(find(QStringLiteral("routeErrorPage"))->isVisible());
        // The view is busy while it changes pages. Waiting for the end keeps the old page's texts
        // out of the list below and makes the click land on a settled page.
        QTRY_VERIFY(!find(QStringLiteral("routerView"))->property("busy").toBool());

        // One critical line with the expected text is enough; other lines may come before or after
        // it. If none matches, the failure message prints the whole log.
        bool reasonLogged = false;
        for (const zentest::LogLine &line : logs.all())
            reasonLogged |= line.type == QtCriticalMsg && line.text.contains(logged);
        QVERIFY2(reasonLogged, qPrintable(logs.joined()));

        const QStringList shown = visibleTexts(m_window);
        // The list has to match exactly, so a reason shown on the page, or a text of the root page
        // still visible behind it, fails the test.
        QVERIFY2(shown == (QStringList{"This page can't be opened", "Back"}), qPrintable(shown.join(u'|')));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(find(QStringLiteral("routeErrorBack"))));
        QTRY_COMPARE(router().pages().size(), 1);
    }

    void routerErrorPageAloneHasNoBack()
    {
        setRouterFactory([] { return std::make_unique<Router>(testTable(), QStringLiteral("/nowhere")); });
        resetRouter();
        // This has to come before the load that causes the message. It also makes the message
        // compulsory: the test fails if it does not arrive.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("No route at the location")));
        QVERIFY(loadInWindow("RouterView { anchors.fill: parent }"));
        QTRY_VERIFY(find(QStringLiteral("routeErrorPage")));
        // With the bad location as the start, there is no page beneath to return to, so the title
        // stands alone without "Back".
        QTRY_COMPARE(visibleTexts(m_window), QStringList{"This page can't be opened"});
    }

    // ---- desktop back ---------------------------------------------------------------------------

    void desktopBack_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<int>("handled");
        const QStringList triggers{"Esc", "Alt+Left", "mouse back button", "app bar arrow"};
        // Four triggers with three outcomes give twelve rows; the four single rows below make
        // sixteen.
        for (const QString &trigger : triggers) {
            QTest::addRow("%s pops a page", qPrintable(trigger)) << "back-page"
                                                                 << "pop" << trigger << true << 0;
            QTest::addRow("%s is refused by a page that refuses back", qPrintable(trigger))
                << "back-page"
                << "refuse" << trigger << false << 0;
            // The mode is empty because this route takes none. The page stays, and its "handled"
            // counter must go to 1.
            QTest::addRow("%s runs the page's own back action", qPrintable(trigger))
                << "handled-back-page" << QString() << trigger << false << 1;
        }
        QTest::newRow("Esc kept by a focused item that claims it") << "back-page"
                                                                   << "claim"
                                                                   << "Esc" << false << 0;
        QTest::newRow("Esc closes an open popup first") << "back-page"
                                                        << "popup"
                                                        << "Esc" << false << 0;
        QTest::newRow("Alt+Right does nothing") << "back-page"
                                                << "pop"
                                                << "Alt+Right" << false << 0;
        QTest::newRow("the mouse's forward button does nothing") << "back-page"
                                                                 << "pop"
                                                                 << "mouse forward button" << false << 0;
    }
    void desktopBack()
    {
        QFETCH(QString, route);
        QFETCH(QString, mode);
        QFETCH(QString, trigger);
        QFETCH(bool, leaves);
        QFETCH(int, handled);
        QVERIFY(loadInWindow("RouterView { anchors.fill: parent }"));
        // Shortcuts are for the window that has the keyboard.
        m_window->requestActivate();
        // Without activation the key clicks would not reach the page's shortcuts, and the rows
        // that expect no change would pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        // Just "refuse" is passed on to the page. The rows "claim" and "popup" open it with "pop",
        // a page that would leave on Esc, so its staying shows that the field or the popup took
        // the key first.
        QueryValues query;
        if (route == QLatin1String("back-page"))
            query.append({QStringLiteral("mode"), mode == QLatin1String("refuse") ? mode : QStringLiteral("pop")});
        router().push(route, query);
        QTRY_VERIFY(find(QStringLiteral("backPage")));
        // Waits for the page change to end, so the trigger does not arrive in the middle of it.
        QTRY_VERIFY(!find(QStringLiteral("routerView"))->property("busy").toBool());
        QQuickItem *page = find(QStringLiteral("backPage"));
        QQuickItem *field = find(QStringLiteral("backPageField"));
        // A child of the page has the focus.
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        if (mode == QLatin1String("claim"))
            page->setProperty("claimEscape", true);
        // Null in the other modes, so the pointer also tells the rest of the test whether this is
        // the popup row.
        QObject *popup =
            mode == QLatin1String("popup") ? page->findChild<QObject *>(QStringLiteral("backPagePopup")) : nullptr;
        if (popup) {
            QMetaObject::invokeMethod(popup, "open");
            // "opened" turns true once the popup has finished its enter transition, which is later
            // than "visible".
            QTRY_VERIFY(popup->property("opened").toBool());
        }

        // Keys go to the window, which hands them to the focused field, so back has to work from
        // inside a child item. The side buttons are clicked over that same field.
        if (trigger == QLatin1String("Esc"))
            QTest::keyClick(m_window, Qt::Key_Escape);
        else if (trigger == QLatin1String("Alt+Left"))
            QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        else if (trigger == QLatin1String("Alt+Right"))
            QTest::keyClick(m_window, Qt::Key_Right, Qt::AltModifier);
        else if (trigger == QLatin1String("mouse back button"))
            QTest::mouseClick(m_window, Qt::BackButton, {}, centreOf(field));
        else if (trigger == QLatin1String("mouse forward button"))
            QTest::mouseClick(m_window, Qt::ForwardButton, {}, centreOf(field));
        else
            QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(find(QStringLiteral("appBarBack"))));

        if (leaves) {
            QTRY_COMPARE(router().pages().size(), 1);
            QCOMPARE(router().location(), QStringLiteral("/root"));
            return;
        }
        // When nothing is expected to change there is no condition to poll, so a short fixed wait
        // gives a late pop the time to show itself.
        QTest::qWait(50);
        // Two pages: the root and the one pushed by this test.
        QCOMPARE(router().pages().size(), 2);
        // A page without a "handled" property counts as 0, so one comparison serves both routes.
        QCOMPARE(page->property("handled").isValid() ? page->property("handled").toInt() : 0, handled);
        if (popup) {
            // The popup took the first Esc; once it has gone, the next one is the page's.
            QTRY_VERIFY(!popup->property("visible").toBool());
            QTest::keyClick(m_window, Qt::Key_Escape);
            QTRY_COMPARE(router().pages().size(), 1);
        }
    }

    void desktopBackOnTheLastPageDoesNothing()
    {
        QVERIFY(loadInWindow("RouterView { anchors.fill: parent }"));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        // Captures what the two back attempts log, not what the loading of the page logged.
        zentest::LogCapture logs;
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::mouseClick(m_window, Qt::BackButton, {}, QPoint(20, 20));
        QCOMPARE(router().pages().size(), 1);
        // Debug and info lines are allowed; a warning or anything worse fails, as back on the last
        // page is a normal action.
        for (const zentest::LogLine &line : logs.all())
            QVERIFY2(line.type == QtDebugMsg || line.type == QtInfoMsg, qPrintable(line.text));
    }

    // ---- the shared frame views -----------------------------------------------------------------

    void appBar_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        // -1 stands for "no count was set": appBar() then skips the call, and the badge must show
        // "0" by itself.
        QTest::newRow("none yet") << -1 << "0";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("some") << 12 << "12";
        // The edge of the short form: 999 is still written in full and 1000 is the first to become
        // "999+".
        QTest::newRow("999") << 999 << "999";
        QTest::newRow("1000") << 1000 << "999+";
    }
    void appBar()
    {
        QFETCH(int, count);
        QFETCH(QString, badge);
        // The bar is placed over the router's view with no width or height given, so the sizes
        // checked below are its own. The narrow window of 420 forces the long title to be cut.
        QVERIFY(loadInWindow(
            "property int backs: 0\n"
            "RouterView { anchors.fill: parent }\n"
            "ComonAppbarWidget { objectName: \"bar\"; z: 2; title: \"A title long enough to need more than two lines "
            "in a narrow bar, so the rest of it is cut with an ellipsis at the end\"; onBack: backs++ }",
            420, 300));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Asking for the bloc here yields the one that the bar's badge reads, so the count set on
        // it appears in the text.
        NavigationBloc *nav = AppBlocs::of(m_engine.get())->navigationBloc();
        if (count >= 0)
            nav->setNotificationCount(count);
        QTRY_COMPARE(find(QStringLiteral("appBarBadgeText"))->property("text").toString(), badge);

        QQuickItem *bar = find(QStringLiteral("bar"));
        QCOMPARE(bar->height(), 56.0);
        QCOMPARE(bar->width(), 420.0);
        QQuickItem *title = find(QStringLiteral("appBarTitle"));
        QTRY_VERIFY(title->property("truncated").toBool());
        QCOMPARE(title->property("lineCount").toInt(), 2);
        QQuickItem *button = find(QStringLiteral("appBarNotification"));
        // The right edge of the button touches the right edge of the window, at 420.
        QCOMPARE(button->mapToScene(QPointF(button->width(), 0)).x(), 420.0);
        // The title must end where the button begins or before it, so a long title cannot run
        // beneath the button.
        QVERIFY(title->mapToScene(QPointF(title->width(), 0)).x() <= button->mapToScene(QPointF(0, 0)).x());

        // The bar hands the click to its onBack handler, which adds one to `backs`.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(find(QStringLiteral("appBarBack"))));
        QCOMPARE(m_window->property("backs").toInt(), 1);

        // The notification button asks for the "notification" route (no screen yet: the error page).
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("No route named \"notification\"")));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(button));
        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("notification"));
        QVERIFY(router().currentPage()->isError());
    }

    void blueButtons()
    {
        // The first button has an action, the second has none and the third overrides colour and
        // padding, so defaults and overrides are checked side by side.
        QVERIFY(loadInWindow("property int presses: 0\n"
                             "Column {\n"
                             " BlueButtonWidget { objectName: \"plain\"; pressAction: function() { presses++ }\n"
                             "   Text { text: \"Subscribe\"; color: Theme.onPrimary } }\n"
                             " BlueButtonWidget { objectName: \"disabled\"; Text { text: \"No action\" } }\n"
                             " BlueButtonWidget { objectName: \"coloured\"; color: \"#112233\"; leftPadding: 4; "
                             "pressAction: function() {}\n"
                             "   Text { text: \"Own\" } }\n"
                             " CustomBlueButton { objectName: \"label\"; text: \"Know More\" }\n"
                             " LoadingWidget { objectName: \"loading\"; width: 200; height: 100 }\n"
                             "}"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem *plain = find(QStringLiteral("plain"));
        QCOMPARE(plain->property("leftPadding").toDouble(), 30.0);
        QCOMPARE(plain->property("rightPadding").toDouble(), 30.0);
        QCOMPARE(plain->property("topPadding").toDouble(), 10.0);
        QCOMPARE(plain->property("bottomPadding").toDouble(), 10.0);
        QQuickItem *background = plain->property("background").value<QQuickItem *>();
        QCOMPARE(background->property("color").value<QColor>().rgba(), QRgb(0xFF0029FF));
        QCOMPARE(background->property("radius").toDouble(), 10.0);
        // Four pixels in from the left edge at half height is inside the left padding of 30, so no
        // text is there, and it is away from the rounded corners. The column sits at the window's
        // origin, so the button's own x and y serve as scene coordinates.
        QCOMPARE(pixel(int(plain->x()) + 4, int(plain->y()) + int(plain->height() / 2)).rgba(), QRgb(0xFF0029FF));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(plain));
        QCOMPARE(m_window->property("presses").toInt(), 1);

        QQuickItem *disabled = find(QStringLiteral("disabled"));
        // A button without a pressAction turns itself off; nothing in the QML above disables it.
        QVERIFY(!disabled->isEnabled());

        QQuickItem *coloured = find(QStringLiteral("coloured"));
        // The button's "color" must reach its background item, so the value is read there.
        QCOMPARE(coloured->property("background").value<QQuickItem *>()->property("color").value<QColor>().rgba(),
                 QRgb(0xFF112233));
        QCOMPARE(coloured->property("leftPadding").toDouble(), 4.0);

        QQuickItem *label = find(QStringLiteral("label"));
        // For this view colour and radius are read from the item itself, not from a separate
        // background.
        QCOMPARE(label->property("color").value<QColor>().rgba(), QRgb(0xFF0029FF));
        QCOMPARE(label->property("radius").toDouble(), 10.0);

        QQuickItem *indicator = find(QStringLiteral("loadingIndicator"));
        QVERIFY(indicator->property("running").toBool());
        QQuickItem *loading = find(QStringLiteral("loading"));
        // The centre of the indicator in the coordinates of its 200 by 100 parent has to be (100,
        // 50).
        const QPointF middle = indicator->mapToItem(loading, QPointF(indicator->width() / 2, indicator->height() / 2));
        QCOMPARE(middle, QPointF(100, 50));
    }

    void otherViewsBuild()
    {
        QVERIFY(
            loadInWindow("Column {\n"
                         " GradientText { objectName: \"gradient\"; text: \"Choose your course\"\n"
                         "   gradient: Gradient { GradientStop { position: 0; color: \"#FF0000\" } GradientStop { "
                         "position: 1; color: \"#0000FF\" } } }\n"
                         " CourseColorLabelWidget { objectName: \"courseLabel\"; text: \"NEW\"; color: \"#FFCC00\" }\n"
                         " PlayButton { objectName: \"play\" }\n"
                         "}"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(find(QStringLiteral("gradient"))->width() > 0);
        QQuickItem *label = find(QStringLiteral("courseLabel"));
        QCOMPARE(label->property("radius").toDouble(), 8.0);
        QCOMPARE(label->property("color").value<QColor>().rgba(), QRgb(0xFFFFCC00));
        QQuickItem *circle = find(QStringLiteral("playCircle"));
        QCOMPARE(circle->width(), 50.0);
        // The alpha is read as a fraction, about 0.392, and scaled back: 0.392 times 255 rounds to
        // 100.
        QCOMPARE(qRound(circle->property("color").value<QColor>().alphaF() * 255), 100);
    }

    // The gradient fills the glyphs only: red at the start of the text, blue at its end, the gaps
    // between the letters left as the background.
    void gradientTextPaintsTheGlyphs()
    {
        // Large letters in the heaviest weight give plenty of ink to measure, and the gaps in and
        // between the Ms leave white to count.
        QVERIFY(loadInWindow("color: \"#FFFFFF\"\n"
                             "GradientText { objectName: \"gradient\"; x: 20; y: 20; text: \"MMMMMMMM\"\n"
                             "  font.pixelSize: 40; font.weight: Font.Black\n"
                             "  gradient: Gradient { GradientStop { position: 0; color: \"#FF0000\" }\n"
                             "                       GradientStop { position: 1; color: \"#0000FF\" } } }",
                             600, 150));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem *text = find(QStringLiteral("gradient"));
        // With more than 100 pixels of width, the fifths measured below are at least 20 pixels
        // wide.
        QVERIFY(text->width() > 100);
        const QRect box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toRect();

        // `pixels` counts what is not white and `background` what is. The colour sums are 64-bit,
        // so a large area cannot overflow them.
        struct Ink {
            int pixels = 0, background = 0;
            qint64 red = 0, blue = 0;
        };
        // The ink of the first and the last fifth of the text's box.
        const auto inkOf = [&](const QImage &image, int from, int to) {
            Ink ink;
            // `to` is not included, while box.bottom() is, because QRect::bottom() is the last row
            // inside the rectangle.
            for (int x = from; x < to; ++x)
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    const QColor c = image.pixelColor(x, y);
                    // Pure white alone is background. Smoothed edge pixels count as ink and add
                    // some red and some blue to both sums, so the checks below compare the sums
                    // and do not ask for exact colours.
                    if (c.rgb() == qRgb(255, 255, 255)) {
                        ++ink.background;
                        continue;
                    }
                    ++ink.pixels;
                    ink.red += c.red();
                    ink.blue += c.blue();
                }
            return ink;
        };
        const int fifth = box.width() / 5;
        Ink start, end;
        // The first grabs may come before the text is painted, so the grab is repeated for up to
        // three seconds until there is ink. The assignment inside the condition keeps the last
        // measurement in `start`.
        QTRY_VERIFY_WITH_TIMEOUT((start = inkOf(m_window->grabWindow(), box.left(), box.left() + fifth)).pixels > 50,
                                 3000);
        // Needs no wait of its own, as the text has been painted by now.
        end = inkOf(m_window->grabWindow(), box.right() - fifth, box.right());
        QVERIFY(end.pixels > 50);
        // Within the first fifth of a red to blue gradient, red is at least 204 and blue at most
        // 51, about four to one. Asking for two to one leaves room for the smoothed edges.
        QVERIFY2(start.red > 2 * start.blue, qPrintable(QStringLiteral("%1 %2").arg(start.red).arg(start.blue)));
        QVERIFY2(end.blue > 2 * end.red, qPrintable(QStringLiteral("%1 %2").arg(end.red).arg(end.blue)));
        // For 1000 ink pixels there must be more than 250 white ones.
        QVERIFY(start.background > start.pixels / 4); // not a filled box
    }

    // ---- network images and their cache ---------------------------------------------------------

    void networkImage_data()
    {
        // "{base}" is replaced in the test by the address of the dev server. `requests` is the
        // number of requests the server has seen by the end of the row.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown"); // which item ends up visible
        QTest::addColumn<int>("requests");
        QTest::newRow("no address") << ""
                                    << "networkImageLogo" << 0;
        QTest::newRow("spaces only") << "   "
                                     << "networkImageLogo" << 0;
        // One request: after the failure the widget shows its placeholder and does not ask again.
        QTest::newRow("a failed load") << "{base}/files/images/missing.png"
                                       << "networkImagePlaceholder" << 1;
        QTest::newRow("a local file is refused") << "file:///etc/hostname"
                                                 << "networkImagePlaceholder" << 0;
        QTest::newRow("a resource is refused") << "qrc:/assets/logo/logo.webp"
                                               << "networkImagePlaceholder" << 0;
        // The query makes this address different from the plain course.png that
        // imageCacheServesTheSecondLoadFromDisk counts, so the two tests do not share a cached
        // copy under one address.
        QTest::newRow("a good address") << "{base}/files/images/course.png?v=networkImage"
                                        << "networkImage" << 1;
    }
    void networkImage()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(int, requests);
        address.replace(QStringLiteral("{base}"), m_base);
        // A copy on disk from an earlier run would answer the request and leave the server's count
        // at 0 where 1 is expected.
        QDir(GeneralFileCache::directory()).removeRecursively();
        QVERIFY(loadInWindow("NetworkImageWidget { objectName: \"image\"; width: 200; height: 150; imageUrl: \"" +
                             address.toUtf8() + "\" }"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        const QStringList all = {QStringLiteral("networkImage"), QStringLiteral("networkImageLogo"),
                                 QStringLiteral("networkImagePlaceholder")};
        QQuickItem *widget = find(QStringLiteral("image"));
        // A load ends later, so "failed" and "loaded" are polled. "given" depends on the address
        // alone and is checked at once; it is false for an address made of spaces as well.
        if (shown == QLatin1String("networkImagePlaceholder"))
            QTRY_VERIFY(widget->property("failed").toBool());
        else if (shown == QLatin1String("networkImage"))
            QTRY_VERIFY(widget->property("loaded").toBool());
        else
            QVERIFY(!widget->property("given").toBool());
        QVERIFY(find(shown)->isVisible());
        QTRY_COMPARE(find(shown)->property("status").toInt(), 1); // Image.Ready
        // The three items exclude each other: the two that are not expected must be hidden.
        for (const QString &other : all)
            if (other != shown)
                QVERIFY2(!find(other)->isVisible(), qPrintable(other));
        QCOMPARE(int(m_server->requests().size()), requests);
    }

    void imageCacheServesTheSecondLoadFromDisk()
    {
        // Starts with an empty disk cache, so the first load has to go to the server.
        QDir(GeneralFileCache::directory()).removeRecursively();
        const QByteArray address = (m_base + QStringLiteral("/files/images/course.png")).toUtf8();
        const QByteArray qml = "Image { objectName: \"picture\"; source: \"" + address + "\" }";
        QVERIFY(loadInWindow(qml));
        QTRY_COMPARE(find(QStringLiteral("picture"))->property("status").toInt(), 1);
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/images/course.png")), 1);
        // Both the window and the engine have to go before the second load, otherwise the picture
        // could be taken from the first view.
        destroyView();

        // A new engine has no images in memory: this one comes from the disk cache.
        QVERIFY(loadInWindow(qml));
        QTRY_COMPARE(find(QStringLiteral("picture"))->property("status").toInt(), 1);
        // The size of the picture saved in initTestCase() shows that the stored copy was decoded
        // as a whole image.
        QCOMPARE(find(QStringLiteral("picture"))->property("sourceSize").toSize(), QSize(40, 30));
        // Still 1 after the second load, so the server was not asked again.
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/images/course.png")), 1);
    }

    // ---- messages -------------------------------------------------------------------------------

    void snackBarsQueue()
    {
        QVERIFY(loadInWindow("SnackBarHost { anchors.fill: parent }"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The singleton belongs to the engine. Fetching it by its type id gives the object that
        // SnackBarHost in this window works with.
        auto *bars = m_engine->singletonInstance<SnackBarUtil *>(qmlTypeId("Zenvaro.Shared", 1, 0, "SnackBarUtil"));
        // Set before the first message, so that three messages pass quickly.
        bars->setDisplayTime(300);
        // One bar serves the whole queue: its text and colours change from message to message, so
        // these two pointers stay good to the end of the test.
        QQuickItem *bar = find(QStringLiteral("snackBar"));
        QQuickItem *text = find(QStringLiteral("snackBarText"));

        bars->showError(QStringLiteral("First"));
        bars->showError(QStringLiteral("Second"));
        bars->showSuccess(QStringLiteral("Third"));
        // Checked without waiting: the first message has to be up as soon as showError() returns.
        QVERIFY(bar->isVisible());
        QCOMPARE(text->property("text").toString(), QStringLiteral("First"));
        QCOMPARE(bar->property("color").value<QColor>().rgba(), QRgb(0xFFBA1A1A));
        QCOMPARE(text->property("color").value<QColor>().rgba(), QRgb(0xFFFFFFFF));
        // The message on screen is not counted: of three, one is shown and two wait.
        QCOMPARE(bars->pendingCount(), 2);
        const QRectF placed = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        // The bar keeps 10 pixels from the edges. In the window of 600 by 400 it spans 10 to 590
        // and ends at 390.
        QCOMPARE(placed.bottom(), m_window->height() - 10.0);
        QCOMPARE(placed.left(), 10.0);
        QCOMPARE(placed.right(), m_window->width() - 10.0);
        // 4.5 to 1 is the contrast that the WCAG level AA asks for normal text.
        QVERIFY(zen::test::contrastRatio(text->property("color").value<QColor>(),
                                         bar->property("color").value<QColor>()) >= 4.5);

        // The second waits until the first has gone.
        QTest::qWait(100);
        QCOMPARE(text->property("text").toString(), QStringLiteral("First"));
        QTRY_COMPARE(text->property("text").toString(), QStringLiteral("Second"));

        // The close icon lets the next one in at once.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(find(QStringLiteral("snackBarClose"))));
        // Compared without polling: the next message must be in place when the click returns, not
        // after the remaining display time of the second.
        QCOMPARE(text->property("text").toString(), QStringLiteral("Third"));
        QCOMPARE(bar->property("color").value<QColor>().rgba(), QRgb(0xFF1BB75D));
        QCOMPARE(text->property("color").value<QColor>().rgba(), QRgb(0xFF00325B));
        QVERIFY(zen::test::contrastRatio(text->property("color").value<QColor>(),
                                         bar->property("color").value<QColor>()) >= 4.5);
        // Nothing waits after the third message, so its time runs out and the queue goes idle. The
        // bar is polled separately, since it may hide a little later than the queue reports.
        QTRY_VERIFY(!bars->showing());
        QTRY_VERIFY(!bar->isVisible());
    }
};

// Generates main(), which creates the application object and runs the test slots in the order of
// their declaration. The include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(ShellScreensTest)
#include "tst_shell_screens.moc"
