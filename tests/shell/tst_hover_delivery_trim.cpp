// Qt 6.4's per-device record of pointer-handler deliveries under content that keeps moving beneath a
// mouse pointer at rest: without the trim every frame's hover adds the hover handlers to it, with
// the trim on the window it holds no more than one frame's entries, and hover itself still works.
#include "features/shared/presentation/app/hover_delivery_trim.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <memory>

using zen::HoverDeliveryTrim;

namespace {

// A square moving all the time under five hover handlers over the whole window. (Single quotes in
// the QML: moc loses the rest of a file after a raw string with a double quote inside.)
const char *const Scene = R"(
import QtQuick
Window {
    width: 300; height: 300
    visible: true
    Rectangle {
        width: 40; height: 40; color: 'red'
        NumberAnimation on x { from: 0; to: 250; duration: 1000; loops: Animation.Infinite }
    }
    Item {
        objectName: 'hovered'
        anchors.fill: parent
        HoverHandler { objectName: 'hover0' }
        HoverHandler { objectName: 'hover1' }
        HoverHandler { objectName: 'hover2' }
        HoverHandler { objectName: 'hover3' }
        HoverHandler { objectName: 'hover4' }
    }
}
)";
constexpr int Handlers = 5;

} // namespace

class HoverDeliveryTrimTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        component.setData(Scene, QUrl(QStringLiteral("qrc:/hover_scene.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // A real move puts the pointer at rest inside the window.
        QTest::mouseMove(m_window.get(), QPoint(150, 150));
        QTRY_VERIFY(hovered(0));
        HoverDeliveryTrim::trim();
    }
    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        HoverDeliveryTrim::trim();
    }

    // What the trim is for: the record of a still pointer over moving content grows frame by frame.
    void growsWithoutTheTrim()
    {
        waitFrames(20);
        QVERIFY2(HoverDeliveryTrim::recorded() > 3 * Handlers,
                 qPrintable(QStringLiteral("%1 entries after 20 frames").arg(HoverDeliveryTrim::recorded())));
    }

    void staysWithinAFrameWithTheTrim()
    {
        HoverDeliveryTrim trim;
        trim.setWindow(m_window.get());
        QCOMPARE(trim.window(), m_window.get());
        for (int round = 0; round < 4; ++round) {
            waitFrames(10);
            QVERIFY2(HoverDeliveryTrim::recorded() <= Handlers,
                     qPrintable(QStringLiteral("%1 entries").arg(HoverDeliveryTrim::recorded())));
        }
        // Detached, the window is left alone again.
        trim.setWindow(nullptr);
        waitFrames(20);
        QVERIFY(HoverDeliveryTrim::recorded() > 3 * Handlers);
    }

    void hoverStillFollowsThePointer()
    {
        HoverDeliveryTrim trim;
        trim.setWindow(m_window.get());
        waitFrames(5);
        for (int i = 0; i < Handlers; ++i)
            QVERIFY(hovered(i));
        QTest::mouseMove(m_window.get(), QPoint(400, 400));
        QTRY_VERIFY(!hovered(0) && !hovered(Handlers - 1));
        QTest::mouseMove(m_window.get(), QPoint(20, 280));
        QTRY_VERIFY(hovered(0) && hovered(Handlers - 1));
    }

private:
    bool hovered(int i) const
    {
        const auto items = m_window->contentItem()->childItems();
        const auto area = std::find_if(items.begin(), items.end(),
                                       [](QQuickItem *i) { return i->objectName() == QLatin1String("hovered"); });
        QObject *handler =
            area == items.end() ? nullptr : (*area)->findChild<QObject *>(QStringLiteral("hover%1").arg(i));
        return handler && handler->property("hovered").toBool();
    }
    void waitFrames(int n)
    {
        int swapped = 0;
        const auto c = connect(m_window.get(), &QQuickWindow::frameSwapped, this, [&swapped] { ++swapped; });
        QTRY_VERIFY_WITH_TIMEOUT(swapped >= n, 10000);
        disconnect(c);
    }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

QTEST_MAIN(HoverDeliveryTrimTest)
#include "tst_hover_delivery_trim.moc"
