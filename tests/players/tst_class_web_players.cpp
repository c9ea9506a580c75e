// The notes viewer and the live class in the embedded browser against two in-process stand-ins
// (origins told apart by loopback name and port), with fake camera and microphone devices: the
// viewer's inline page read back by script, the address reaching the viewer whole, the rendered page,
// the rotation; the live class's grants and refusals by origin, its refused addresses, where its
// links to other addresses go, its start page, its leave control and the three back inputs over a
// focused page; and the iframe player on a stub player script.
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "dev_server.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/log_capture.h"
#include "support/recording_launcher.h"
#include "support/test_paths.h"
#include "web_test_main.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#include <QDir>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <qpa/qwindowsysteminterface.h>

// The browser environment's module, as the start-up imports it.
// Once per compilation: the files of this program may be compiled together.
#ifndef ZEN_TEST_WEB_PLUGIN_IMPORTED
#define ZEN_TEST_WEB_PLUGIN_IMPORTED
Q_IMPORT_QML_PLUGIN(Zenvaro_WebPlugin)
#endif

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s;

using zen::test::centreOf;

// Whether nothing hides the item; true for none, as this file's assertions read it.
bool shown(QQuickItem *item)
{
    return zen::test::unhidden(item);
}

// Where a page script's result lands.
class ScriptResult : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(bool done MEMBER done)
public:
    QVariant value;
    bool done = false;
};

} // namespace

class TestClassWebPlayers : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<devserver::DevServer> other; // a second meeting origin on its own port
    std::unique_ptr<QQmlEngine> engine;
    std::shared_ptr<zen::test::RecordingLauncher> launcher = std::make_shared<zen::test::RecordingLauncher>();

    QString currentName() const { return router().currentPage() ? router().currentPage()->name() : QString(); }
    quint16 port() const { return fx->server->baseUrl().port(); }
    QString origin(const char *host, quint16 p) const { return u"http://%1:%2"_s.arg(QLatin1String(host)).arg(p); }

    // Runs a script in the page of `view` and gives its result.
    QVariant run(QObject *view, const QString &script)
    {
        ScriptResult result;
        QQmlEngine::setObjectOwnership(&result, QQmlEngine::CppOwnership);
        QJSValue make = engine->evaluate(u"(function (o) { return function (r) { o.value = r; o.done = true } })"_s);
        QJSValue callback = make.call({engine->newQObject(&result)});
        QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
        if (!QTest::qWaitFor([&] { return result.done; }, 10000))
            return u"<no answer>"_s;
        return result.value;
    }
    // Waits until the script gives `want`.
    bool pageGives(QObject *view, const QString &script, const QVariant &want, int timeoutMs = 20000)
    {
        QVariant last;
        const bool ok = QTest::qWaitFor(
            [&] {
                last = run(view, script);
                return last == want;
            },
            timeoutMs);
        if (!ok)
            qWarning().noquote() << script << "gave" << last.toString() << "not" << want.toString();
        return ok;
    }
    QString lastViewerUrl() const { return fx->lastViewerUrl(); }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(10000, u"machine-0001"_s, nullptr, launcher);
        QVERIFY(fx->server->baseUrl().port() > 0);
        other = std::make_unique<devserver::DevServer>();
        QVERIFY(other->listen(0) > 0);
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
        AppSettings &settings = AppSettings::current();
        settings.viewerHost = QUrl(origin("127.0.0.1", port()));
        settings.meetingHost = QUrl(origin("127.0.0.1", port()));
        settings.meetingHosts = u"localhost:%1"_s.arg(other->baseUrl().port());
        setRouterFactory(&buildRouter);
        resetRouter();
        // The keys and shortcuts go to the active window.
        QVERIFY(openClient(engine, {.activate = true, .imageCache = false}));
        QTRY_VERIFY(currentName() == u"/root"_s && settled());
    }
    void cleanupTestCase()
    {
        delete window.data();
        engine.reset();
        other.reset();
        fx.reset();
    }
    void cleanup()
    {
        router().goLocation(u"/root"_s);
        QTRY_VERIFY(currentName() == u"/root"_s && settled());
    }

    void pdfViewer()
    {
        const QString pdfUrl = origin("127.0.0.1", port()) + u"/media/class_notes.pdf?v=2&name=a=b"_s;
        router().push(u"class-pdf-viewer"_s, {{u"title"_s, u"Notes"_s}, {u"pdfUrl"_s, pdfUrl}});
        QTRY_VERIFY(currentName() == u"class-pdf-viewer"_s && screen());
        QQuickItem *page = screen();
        QQuickItem *bar = find(u"classPdfProgress"_s);
        QVERIFY(bar);
        // Before the browser's first report: the bar shows at 0, and a tap only advances the angle.
        // (The page may still be fading in: the bar's own visibility, not its opacity.)
        QVERIFY(page->property("controller").value<QObject *>() == nullptr);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->property("value").toDouble(), 0.0);
        QVERIFY(QMetaObject::invokeMethod(page, "rotate"));
        QCOMPARE(page->property("angle").toInt(), 90);

        QObject *view = find<QObject>(u"classPdfView"_s);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(page->property("progress").toDouble() == 1.0, 30000);
        QTRY_VERIFY(!shown(bar));
        QVERIFY(page->property("controller").value<QObject *>() == view);

        // The inline page as the browser has it.
        const QString expectedSrc = origin("127.0.0.1", port()) + u"/viewer?url="_s +
                                    QString::fromLatin1(QUrl::toPercentEncoding(pdfUrl)) + u"&embedded=true"_s;
        QCOMPARE(run(view, u"document.querySelector('iframe').getAttribute('src')"_s).toString(), expectedSrc);
        QCOMPARE(run(view, u"document.querySelector('iframe').getAttribute('sandbox')"_s).toString(),
                 u"allow-scripts allow-same-origin"_s);
        QCOMPARE(run(view, u"document.querySelector('meta[name=viewport]').content"_s).toString(),
                 u"width=device-width, initial-scale=1.0"_s);
        const QString css = run(view, uR"((function () {
            const f = getComputedStyle(document.querySelector('iframe')), b = getComputedStyle(document.body);
            return [f.width === innerWidth + 'px', f.height === innerHeight + 'px', f.borderStyle, document.styleSheets[0].cssRules[1].style.overflow,
                    f.transformOrigin === (innerWidth / 2) + 'px ' + (innerHeight / 2) + 'px',
                    f.transitionProperty, f.transitionDuration, f.transitionTimingFunction,
                    b.margin, b.padding, b.overflow, document.documentElement.style.length === 0].join('|');
        })())"_s)
                                .toString();
        QCOMPARE(css, u"true|true|none|auto|true|transform|0.3s|ease|0px|0px|hidden|true"_s);
        // The address reached the viewer whole.
        QTRY_COMPARE(lastViewerUrl(), pdfUrl);
        QCOMPARE(run(view, u"document.querySelector('iframe').style.transform"_s).toString(), u""_s);

        // The viewer drew the document's first page (white) over its grey background.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QImage shot = window->grabWindow();
                const QPoint c = centreOf(qobject_cast<QQuickItem *>(view));
                return QColor(shot.pixel(c)).lightness() > 240;
            }(),
            20000);
        const QString dir = zen::test::binaryDir() + u"/screenshots"_s;
        QDir().mkpath(dir);
        QVERIFY(window->grabWindow().save(dir + u"/class_pdf_viewer.png"_s));

        // The next taps reach the page: 180, 270, 0, then 90 again.
        QQuickItem *button = find(u"classPdfRotate"_s);
        QVERIFY(button && shown(button));
        const QStringList turns{u"rotate(180deg)"_s, u"rotate(270deg)"_s, u"rotate(0deg)"_s, u"rotate(90deg)"_s};
        for (const QString &turn : turns) {
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button));
            QVERIFY(pageGives(view, u"document.querySelector('iframe').style.transform"_s, turn));
        }
        QCOMPARE(page->property("angle").toInt(), 90);
    }

    void pdfViewerEmptyAddress()
    {
        fx->server->clearRequests();
        router().push(u"class-pdf-viewer"_s, {{u"title"_s, u"Notes"_s}, {u"pdfUrl"_s, u""_s}});
        QTRY_VERIFY(currentName() == u"class-pdf-viewer"_s && screen());
        QObject *view = find<QObject>(u"classPdfView"_s);
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(fx->server->requestCount(u"/viewer"_s), 1, 30000);
        QCOMPARE(lastViewerUrl(), u""_s);
        QVERIFY(pageGives(view, u"document.querySelector('iframe').getAttribute('src')"_s,
                          origin("127.0.0.1", port()) + u"/viewer?url=&embedded=true"_s));
    }

    void liveClassGrants_data()
    {
        QTest::addColumn<QString>("sessionUrl");
        QTest::addColumn<QString>("element"); // where the page shows the outcome
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("refusalLogged");
        const QString a = origin("127.0.0.1", port());
        const QString listed = origin("localhost", other->baseUrl().port()); // listed, another port
        const QString unlisted = origin("localhost", port());                // a name off the list
        const auto enc = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
        QTest::newRow("meeting page") << a + u"/meeting?name=Asha"_s << u"outcome"_s << u"granted"_s << false;
        QTest::newRow("frame of a listed origin") << a + u"/meeting-frame?src="_s + enc(listed + u"/meeting"_s)
                                                  << u"frame-outcome"_s << u"granted"_s << false;
        QTest::newRow("frame of an unlisted origin") << a + u"/meeting-frame?src="_s + enc(unlisted + u"/meeting"_s)
                                                     << u"frame-outcome"_s << u"denied NotAllowedError"_s << true;
        QTest::newRow("redirect to a listed host")
            << a + u"/meeting-redirect?to="_s + enc(listed + u"/meeting"_s) << u"outcome"_s << u"granted"_s << false;
    }
    void liveClassGrants()
    {
        QFETCH(QString, sessionUrl);
        QFETCH(QString, element);
        QFETCH(QString, outcome);
        QFETCH(bool, refusalLogged);
        zentest::LogCapture log;
        router().push(u"zoom-class"_s, {{u"sessionUrl"_s, sessionUrl}});
        QTRY_VERIFY(currentName() == u"zoom-class"_s && screen());
        QObject *view = find<QObject>(u"zoomClassView"_s);
        QVERIFY(view);
        QVERIFY(pageGives(
            view, u"document.getElementById('%1') ? document.getElementById('%1').textContent : ''"_s.arg(element),
            outcome));
        QCOMPARE(log.contains(u"Live class: refused"_s), refusalLogged);
        if (element == u"outcome"_s && sessionUrl.contains(u"name=Asha"_s))
            QCOMPARE(run(view, u"document.getElementById('name').textContent"_s).toString(), u"Asha"_s);
        QQuickItem *body = find(u"zoomClassBody"_s);
        QVERIFY(body);
        QTRY_VERIFY(body->property("currentUrl").toString().contains(u"/meeting"_s));
    }

    void liveClassRefusedAddresses_data()
    {
        QTest::addColumn<QString>("sessionUrl");
        QTest::newRow("http off loopback") << u"http://meet.example.org/meeting"_s;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s;
        QTest::newRow("file") << u"file:///etc/passwd"_s;
        QTest::newRow("unlisted host") << u"https://other.example.org/meeting"_s;
        QTest::newRow("unlisted loopback port") << origin("127.0.0.1", other->baseUrl().port()) + u"/meeting"_s;
    }
    void liveClassRefusedAddresses()
    {
        QFETCH(QString, sessionUrl);
        other->clearRequests();
        router().push(u"zoom-class"_s, {{u"sessionUrl"_s, sessionUrl}});
        QTRY_VERIFY(currentName() == u"zoom-class"_s && screen() && settled());
        QVERIFY(!find<QObject>(u"zoomClassView"_s));
        QQuickItem *text = find(u"zoomClassRefused"_s);
        QVERIFY(text && shown(text));
        QCOMPARE(text->property("text").toString(), u"Unable to start meeting. Please contact Admin."_s);
        QTest::qWait(300);
        QCOMPARE(other->requests().size(), 0);
    }

    // The page stays on the meeting hosts: a link, a new window or a redirect to another address does
    // not load in the view (the address is not even asked for) and goes to the desktop's opener; a
    // link to a meeting host loads in the view.
    void liveClassStaysOnMeetingHosts_data()
    {
        QTest::addColumn<QString>("sessionUrl");
        QTest::addColumn<bool>("click"); // the link #away, at its drawn centre; else the page moves itself
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("inView");
        const QString a = origin("127.0.0.1", port());
        const QString listed = origin("localhost", other->baseUrl().port());
        const QString elsewhere = origin("localhost", port()) + u"/meeting?room=elsewhere"_s; // a host off the list
        const auto enc = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
        QTest::newRow("link to another host") << a + u"/meeting?away="_s + enc(elsewhere) << true << elsewhere << false;
        QTest::newRow("new window on another host")
            << a + u"/meeting?window=new&away="_s + enc(elsewhere) << true << elsewhere << false;
        QTest::newRow("redirect to another host")
            << listed + u"/meeting-redirect?to="_s + enc(elsewhere) << false << elsewhere << false;
        QTest::newRow("mail link") << a + u"/meeting?away="_s + enc(u"mailto:help@example.com"_s) << true
                                   << u"mailto:help@example.com"_s << false;
        const QString room = listed + u"/meeting?room=listed"_s;
        QTest::newRow("link to a meeting host") << a + u"/meeting?away="_s + enc(room) << true << room << true;
    }
    void liveClassStaysOnMeetingHosts()
    {
        QFETCH(QString, sessionUrl);
        QFETCH(bool, click);
        QFETCH(QString, target);
        QFETCH(bool, inView);
        launcher->opened.clear();
        fx->server->clearRequests();
        other->clearRequests();
        router().push(u"zoom-class"_s, {{u"sessionUrl"_s, sessionUrl}});
        QTRY_VERIFY(currentName() == u"zoom-class"_s && screen() && settled());
        QObject *view = find<QObject>(u"zoomClassView"_s);
        QVERIFY(view);
        if (click) {
            QVERIFY(pageGives(view, u"document.getElementById('outcome').textContent"_s, u"granted"_s));
            const QVariantList box =
                run(view, u"(function () { const r = document.getElementById('away').getBoundingClientRect();"
                          " return [r.left + r.width / 2, r.top + r.height / 2]; })()"_s)
                    .toList();
            QCOMPARE(box.size(), 2);
            auto *item = qobject_cast<QQuickItem *>(view);
            QTest::mouseClick(window, Qt::LeftButton, {},
                              item->mapToScene(QPointF(box[0].toDouble(), box[1].toDouble())).toPoint());
        }
        const auto asked = [&](const QUrl &url) {
            for (const auto *server : {fx->server.get(), other.get()})
                for (const auto &r : server->requests())
                    if (r.path == url.path() && server->baseUrl().port() == url.port() &&
                        r.value(u"room"_s) == QUrlQuery(url).queryItemValue(u"room"_s))
                        return true;
            return false;
        };
        if (inView) {
            QVERIFY(pageGives(view, u"location.href"_s, target));
            QVERIFY(asked(QUrl(target)));
            QTest::qWait(300);
            QCOMPARE(launcher->opened, QList<QUrl>());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(launcher->opened, QList<QUrl>{QUrl(target)}, 10000);
            QTest::qWait(500); // a load in the view would have asked by now
            QCOMPARE(run(view, u"location.href"_s).toString(), sessionUrl);
            QVERIFY(!asked(QUrl(target)));
            QCOMPARE(launcher->opened.size(), 1);
        }
        QCOMPARE(currentName(), u"zoom-class"_s);
        QCOMPARE(pageNames(), (QStringList{u"/root"_s, u"zoom-class"_s}));
    }

    // The way out with a mouse: "Leave" in the top-left corner when the page opens and when the pointer
    // moves, gone after a few still seconds (a click there then reaches the page); its press leaves.
    void liveClassLeaveControl()
    {
        router().push(u"zoom-class"_s, {{u"sessionUrl"_s, u""_s}});
        QTRY_VERIFY(currentName() == u"zoom-class"_s && screen() && settled());
        QObject *view = find<QObject>(u"zoomClassView"_s);
        QQuickItem *leave = find(u"zoomClassLeave"_s);
        QVERIFY(view && leave);
        QVERIFY(pageGives(view, u"document.getElementById('outcome').textContent"_s, u"granted"_s));
        // The pointer moving over the page shows the way out (a slow page load may outlast its first
        // showing). It moves as a hand does, a few pixels at a time, until the control shows.
        int step = 0;
        const auto moved = [&] {
            ++step;
            QTest::mouseMove(window, QPoint(window->width() / 3 + step % 7, window->height() / 3));
            return shown(leave) && leave->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(moved(), 10000);
        QCOMPARE(leave->property("text").toString(), u"Leave"_s);
        const QRectF box = leave->mapRectToScene(QRectF(0, 0, leave->width(), leave->height()));
        QVERIFY2(box.left() < window->width() / 10.0 && box.top() < window->height() / 10.0 &&
                     box.width() < window->width() / 8.0 && box.height() < window->height() / 10.0,
                 qPrintable(u"%1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        const QPoint spot = centreOf(leave);

        // Still, it goes; a click where it was reaches the page.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(!leave->isVisible(), 10000);
        QTest::mouseClick(window, Qt::LeftButton, {}, spot);
        QVERIFY(pageGives(view, u"document.getElementById('clicks').textContent"_s, u"1"_s));
        QCOMPARE(currentName(), u"zoom-class"_s);

        // The pointer moving over the page brings it back; its press leaves, and only that.
        QTest::mouseMove(window, QPoint(window->width() / 2 + 20, window->height() / 2 + 20));
        QTRY_VERIFY(leave->isVisible());
        QTest::mouseMove(window, spot);
        QVERIFY(QQuickTest::qWaitForPolish(window));
        const QString dir = zen::test::binaryDir() + u"/screenshots"_s;
        QDir().mkpath(dir);
        QVERIFY(window->grabWindow().save(dir + u"/live_class_leave.png"_s));
        QTest::mouseClick(window, Qt::LeftButton, {}, spot);
        QTRY_VERIFY_WITH_TIMEOUT(currentName() == u"/root"_s, 10000);
        QCOMPARE(pageNames(), QStringList{u"/root"_s});
    }

    // With the focus on the meeting page Esc is the page's; Alt+Left and the mouse's back button leave.
    void liveClassStartPageAndBack_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("Esc") << u"esc"_s << false;
        QTest::newRow("Alt+Left") << u"alt-left"_s << true;
        QTest::newRow("mouse back button") << u"mouse"_s << true;
    }
    void liveClassStartPageAndBack()
    {
        QFETCH(QString, input);
        QFETCH(bool, leaves);
        fx->server->clearRequests();
        router().push(u"zoom-class"_s, {{u"sessionUrl"_s, u""_s}});
        QTRY_VERIFY(currentName() == u"zoom-class"_s && screen());
        QObject *view = find<QObject>(u"zoomClassView"_s);
        QVERIFY(view);
        QCOMPARE(view->property("url").toUrl(), QUrl(origin("127.0.0.1", port()) + u"/studentstartsession.php"_s));
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->requestCount(u"/studentstartsession.php"_s) >= 1, 30000);
        QVERIFY(pageGives(view, u"document.getElementById('outcome').textContent"_s, u"granted"_s));

        // The page has the focus.
        auto *item = qobject_cast<QQuickItem *>(view);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
        QTRY_VERIFY(item->hasActiveFocus() || window->activeFocusItem() == item ||
                    (window->activeFocusItem() && item->isAncestorOf(window->activeFocusItem())));
        if (input == u"esc"_s)
            QTest::keyClick(window, Qt::Key_Escape);
        else if (input == u"alt-left"_s)
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        else
            QTest::mouseClick(window, Qt::BackButton, {}, centreOf(item));
        if (leaves) {
            QTRY_VERIFY_WITH_TIMEOUT(currentName() == u"/root"_s, 10000);
            return;
        }
        QTest::qWait(500); // a back would have popped the page by now
        QCOMPARE(currentName(), u"zoom-class"_s);
        QVERIFY(pageGives(view, u"document.getElementById('keys').textContent"_s, u"Escape;"_s));
        // Alt+Left still leaves from the focused page.
        QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(currentName() == u"/root"_s, 10000);
    }

private:
    // The iframe player in a window of its own, on the stand-in's stub script or an unreachable one.
    struct IframePlayer {
        std::unique_ptr<QQuickWindow> window;
        QQuickItem *widget = nullptr;
        QObject *controller = nullptr;
        QObject *view = nullptr;
    };
    IframePlayer iframePlayer(const QString &videoId, const QString &scriptUrl)
    {
        IframePlayer p;
        QQmlComponent component(engine.get());
        component.setData(u"import QtQuick\nimport Zenvaro.Media\n"
                          "Window { width: 800; height: 500; visible: true\n"
                          "  YoutubeVideoPlayerWidget { objectName: 'iframePlayer'; anchors.fill: parent;"
                          " videoId: '%1'; playerScriptUrl: '%2' } }"_s.arg(videoId, scriptUrl)
                              .toUtf8(),
                          QUrl(u"file:///iframe_player_test.qml"_s));
        p.window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!p.window) {
            qWarning() << component.errorString();
            return p;
        }
        p.widget = p.window->findChild<QQuickItem *>(u"iframePlayer"_s);
        p.controller = p.widget ? p.widget->property("controller").value<QObject *>() : nullptr;
        p.view = p.window->findChild<QObject *>(u"youtubeIframeView"_s);
        return p;
    }
    int state(const IframePlayer &p) const { return p.controller->property("playerState").toInt(); }
    void setApplicationState(Qt::ApplicationState s)
    {
        QWindowSystemInterface::handleApplicationStateChanged(s, true);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void iframePlayerFallsBack_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("service unreachable") << u"aqz-KE-bpKQ"_s << false;
        QTest::newRow("player reports an error") << u"blocked"_s << true;
        QTest::newRow("ready, then an error") << u"blocked-after-ready"_s << true;
    }
    void iframePlayerFallsBack()
    {
        QFETCH(QString, videoId);
        QFETCH(bool, reachable);
        const QString script =
            reachable ? origin("127.0.0.1", port()) + u"/iframe-player-stub.js"_s : u"http://127.0.0.1:1/iframe_api"_s;
        IframePlayer p = iframePlayer(videoId, script);
        QVERIFY(p.widget && p.controller && p.view);
        QTRY_VERIFY_WITH_TIMEOUT(p.window->findChild<QQuickItem *>(u"youtubeEmbedBlockedFallback"_s), 30000);
        // The fallback stays while the page goes on reporting (every 500 ms, "no error" after ready).
        QTest::qWait(1600);
        QVERIFY(p.window->findChild<QQuickItem *>(u"youtubeEmbedBlockedFallback"_s));
        QVERIFY(p.controller->property("errorCode").toInt() != 0);
        QVERIFY(!qobject_cast<QQuickItem *>(p.view)->isVisible());
    }

    void iframePlayerOnStub()
    {
        IframePlayer p = iframePlayer(u"aqz-KE-bpKQ"_s, origin("127.0.0.1", port()) + u"/iframe-player-stub.js"_s);
        QVERIFY(p.widget && p.controller && p.view);
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 5, 30000); // cued, not played
        const auto seeks = [&] { return run(p.view, u"JSON.stringify(window.stubSeeks)"_s).toString(); };
        QCOMPARE(seeks(), u"[]"_s);

        // A pause during playback seeks once to the current time; a second pause does nothing.
        QMetaObject::invokeMethod(p.controller, "play");
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(p.controller->property("currentTime").toDouble() >= 1.0, 10000);
        QMetaObject::invokeMethod(p.controller, "pause");
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(run(p.view, u"window.stubSeeks.length"_s).toInt() == 1, 10000);
        const double refreshedAt = run(p.view, u"window.stubSeeks[0]"_s).toDouble();
        QVERIFY(refreshedAt >= 1.0 && refreshedAt <= 120.0);
        QMetaObject::invokeMethod(p.controller, "pause");
        QTest::qWait(1500); // three reports of the page
        QCOMPARE(run(p.view, u"window.stubSeeks.length"_s).toInt(), 1);

        // The seek buttons clamp to the video.
        QQuickItem *back = p.window->findChild<QQuickItem *>(u"youtubeSeekBack"_s);
        QQuickItem *forward = p.window->findChild<QQuickItem *>(u"youtubeSeekForward"_s);
        QVERIFY(back && forward);
        for (const auto &[from, button, want] :
             {std::tuple{4.0, back, 0.0}, std::tuple{115.5, forward, 120.0}, std::tuple{50.0, forward, 60.0}}) {
            QMetaObject::invokeMethod(p.controller, "seekTo", Q_ARG(double, from));
            QTRY_COMPARE_WITH_TIMEOUT(p.controller->property("currentTime").toDouble(), from, 10000);
            QTest::mouseMove(p.window.get(), centreOf(button) + QPoint(3, 3));
            QTest::mouseMove(p.window.get(), centreOf(button));
            QTRY_VERIFY(shown(button));
            QTest::mouseClick(p.window.get(), Qt::LeftButton, {}, centreOf(button));
            QVERIFY(pageGives(p.view, u"window.stubSeeks[window.stubSeeks.length - 1]"_s, QVariant(want)));
        }
        // A tap seeks from the player's time at the tap, not from the page's last report: the time
        // moves on with no report yet, and the controller still holds an older one.
        run(p.view, u"window.stubJump(70)"_s);
        QTest::mouseMove(p.window.get(), centreOf(forward) + QPoint(3, 3));
        QTest::mouseMove(p.window.get(), centreOf(forward));
        QTRY_VERIFY(shown(forward));
        p.controller->setProperty("currentTime", 30.0);
        QTest::mouseClick(p.window.get(), Qt::LeftButton, {}, centreOf(forward));
        QVERIFY(pageGives(p.view, u"window.stubSeeks[window.stubSeeks.length - 1]"_s, QVariant(80.0)));

        // Losing and regaining the focus resumes only a playing video.
        setApplicationState(Qt::ApplicationActive);
        QMetaObject::invokeMethod(p.controller, "play");
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 1, 10000);
        setApplicationState(Qt::ApplicationInactive);
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 2, 10000);
        setApplicationState(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 1, 10000);
        QMetaObject::invokeMethod(p.controller, "pause");
        QTRY_COMPARE_WITH_TIMEOUT(state(p), 2, 10000);
        setApplicationState(Qt::ApplicationInactive);
        setApplicationState(Qt::ApplicationActive);
        QTest::qWait(1500);
        QCOMPARE(state(p), 2);

        // Closing twice is harmless; a closed controller sends nothing more.
        QMetaObject::invokeMethod(p.controller, "close");
        QMetaObject::invokeMethod(p.controller, "close");
        QVERIFY(p.controller->property("closed").toBool());
        QMetaObject::invokeMethod(p.controller, "play");
        QTest::qWait(1000);
        QCOMPARE(run(p.view, u"window.stubState"_s).toInt(), 2);
        p.window.reset();
    }
};

int main(int argc, char **argv)
{
    // Fake camera and microphone: the meeting page's request reaches real devices of Chromium's own.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --use-fake-device-for-media-stream";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    return zen::test::runWebTest<TestClassWebPlayers>(argc, argv);
}

#include "tst_class_web_players.moc"
