// A screen filled with the window's colour is filled only while the router's view moves pages; at
// rest the window's own background shows through it, pixel for pixel, as the OpenGL scene graph
// draws it (on a real display: the software one of "offscreen" hides faults of the GL renderer). A
// screen of another colour keeps its fill.
#include "test_support.h"

#include "core/di/service_locator.h"
#include "core/prefs/preferences_store.h"
#include "qml_modules.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

using namespace zen;
using namespace shelltest;

class PageFillTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;

    bool load(const QByteArray &windowColour)
    {
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\n"
                          "ApplicationWindow { width: 600; height: 400; visible: true; color: \"" +
                              windowColour + "\"\nRouterView { anchors.fill: parent } }",
                          QUrl(QStringLiteral("file:///page_fill_test.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window)
            qWarning().noquote() << component.errorString();
        return m_window && QTest::qWaitForWindowExposed(m_window.data());
    }
    QQuickItem *find(const QString &name) const { return m_window ? m_window->findChild<QQuickItem *>(name) : nullptr; }
    QColor pixel(int x, int y) const
    {
        const QImage image = m_window->grabWindow();
        return image.pixelColor(int(x * image.devicePixelRatio()), int(y * image.devicePixelRatio()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qmlRegisterUncreatableType<TestBloc>("ShellTest", 1, 0, "TestBloc", QStringLiteral("Provided by the route"));
    }
    void init()
    {
        sl.reset();
        sl.registerInstance<PreferencesStore>(std::make_shared<MemoryPreferencesStore>());
        sl.registerFactory<TestBloc>([] { return std::make_shared<TestBloc>(); });
        setRouterFactory([] { return std::make_unique<Router>(testTable(), QStringLiteral("/root")); });
        resetRouter();
    }
    void cleanup()
    {
        delete m_window.data();
        m_engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRouter();
        sl.reset();
    }

    void fillOnlyInTransit_data()
    {
        QTest::addColumn<QByteArray>("windowColour");
        QTest::addColumn<bool>("dropped");
        // The test pages are white.
        QTest::newRow("the window's colour") << QByteArray("#FFFFFF") << true;
        QTest::newRow("another colour") << QByteArray("#203040") << false;
    }
    void fillOnlyInTransit()
    {
        QFETCH(QByteArray, windowColour);
        QFETCH(bool, dropped);
        QVERIFY(load(windowColour));
        QTRY_VERIFY(find(QStringLiteral("rootPage")));
        QQuickItem *view = find(QStringLiteral("routerView"));
        QQuickItem *root = find(QStringLiteral("rootPage"));
        const QColor white(0xFF, 0xFF, 0xFF);
        QTRY_COMPARE(root->property("color").value<QColor>().alpha(), dropped ? 0 : 255);
        QCOMPARE(pixel(300, 200), white);

        router().push(QStringLiteral("reach-us-branch"));
        QTRY_VERIFY(find(QStringLiteral("extraPage")));
        QQuickItem *pushed = find(QStringLiteral("extraPage"));
        QVERIFY(view->property("busy").toBool());
        // Both pages show during the move, each with its fill.
        QCOMPARE(pushed->property("color").value<QColor>(), white);
        QCOMPARE(root->property("color").value<QColor>(), white);
        QTRY_VERIFY(!view->property("busy").toBool());
        // The fill drawn while the page moved in is gone, not left as an empty layer.
        QCOMPARE(pushed->property("color").value<QColor>().alpha(), dropped ? 0 : 255);
        QCOMPARE(pixel(300, 200), white);
        QCOMPARE(pixel(5, 395), white);
    }
};

QTEST_MAIN(PageFillTest)
#include "tst_page_fill.moc"
