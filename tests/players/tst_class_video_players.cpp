// The recorded-class and hosted-video players on the real router and QML under a display, pushed
// by their routes: the stand-in's clip as a network source, a cached copy (a path with a blank and
// "#") as a file, the ten-second pair, the speed menu, the keys, the wheel, two clicks, the controls'
// fade and the back that silences the player; the hosted player through a stand-in yt-dlp.
#include "../media/yt_dlp_stub.h"
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "features/shared/media/engine/mpv_controller.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace zen::media;
using namespace Qt::StringLiterals;

namespace {

const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s;

using zen::test::centreOf;
using zen::test::shown;

} // namespace

class TestClassVideoPlayers : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;
    QTemporaryDir cacheDir;
    YtDlpStub ytDlp;

    QString currentName() const { return router().currentPage() ? router().currentPage()->name() : QString(); }
    void open(const QString &route, const QueryValues &query)
    {
        router().push(route, query);
        QTRY_VERIFY(currentName() == route && settled());
    }
    MpvController *player() const { return find<MpvController>(u"classVideoController"_s); }
    QString clipUrl() const { return fx->server->baseUrl().resolved(QUrl(u"/media/class_clip.mp4"_s)).toString(); }
    void poke()
    {
        QQuickItem *surface = find(u"classVideoSurface"_s);
        QVERIFY(surface);
        QTest::mouseMove(window, centreOf(surface) + QPoint(5, 5));
        QTest::mouseMove(window, centreOf(surface));
    }
    void click(const QString &name)
    {
        poke();
        QQuickItem *item = find(name);
        QVERIFY2(item && shown(item), qPrintable(name));
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    }
    void wheel(int delta)
    {
        QQuickItem *surface = find(u"classVideoSurface"_s);
        const QPointF at = centreOf(surface);
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
    }
    // The stand-in yt-dlp resolves the hosted video to the stand-in's clip.
    void playHostedClip()
    {
        ytDlp.write(QStringLiteral(R"({"id": "aqz-KE-bpKQ", "formats": [
            {"format_id": "18", "url": "%1", "vcodec": "avc1.42001E", "acodec": "mp4a.40.2", "tbr": 300.5}]})")
                        .arg(clipUrl())
                        .toUtf8(),
                    0);
        AppSettings::current().ytDlpPath = ytDlp.program();
    }
    // Waits until the player plays its source.
    void waitPlaying(MpvController *p) { QTRY_VERIFY_WITH_TIMEOUT(p->duration() > 0 && p->position() > 0.2, 30000); }
    // Opens the hosted player (the stand-in's clip through the stand-in yt-dlp) or the recorded one
    // (the clip as a network source) and waits until it plays; `p` is its player.
    void openPlaying(bool hosted, MpvController *&p)
    {
        if (hosted) {
            playHostedClip();
            open(u"class-youtube-player"_s, {{u"title"_s, u"Geometry"_s}, {u"videoUrl"_s, u"aqz-KE-bpKQ"_s}});
            QQuickItem *video = find(u"fallbackVideo"_s);
            QVERIFY(video);
            QTRY_VERIFY_WITH_TIMEOUT((p = video->property("controller").value<MpvController *>()), 20000);
        } else {
            open(u"class-video-player"_s, {{u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
            p = player();
        }
        QVERIFY(p);
        waitPlaying(p);
    }
    void pausedAt(MpvController *p, double seconds)
    {
        p->pause();
        QTRY_VERIFY_WITH_TIMEOUT(p->isPaused(), 10000);
        p->seek(seconds);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(p->position() - seconds) < 0.3, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(cacheDir.isValid());
        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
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
        fx.reset();
    }
    void cleanup()
    {
        if (window && window->visibility() == QWindow::FullScreen)
            window->showNormal();
        router().goLocation(u"/root"_s);
        QTRY_VERIFY(currentName() == u"/root"_s && settled());
    }

    void playsNetworkAndFile_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("network") << u"network"_s;
        QTest::newRow("no type") << u""_s;
        QTest::newRow("cached file") << u"file"_s;
    }
    void playsNetworkAndFile()
    {
        QFETCH(QString, type);
        fx->server->clearRequests();
        QString address = clipUrl();
        QUrl expected(address);
        if (type == u"file"_s) {
            const QString dir = cacheDir.filePath(u"zen videos"_s);
            QVERIFY(QDir().mkpath(dir));
            address = dir + u"/class #1.mp4"_s;
            QFile::remove(address);
            QVERIFY(QFile::copy(QDir(fx->server->mediaDir()).filePath(u"class_clip.mp4"_s), address));
            expected = QUrl::fromLocalFile(address);
        }
        open(u"class-video-player"_s, {{u"title"_s, u"Algebra 1"_s}, {u"videoUrl"_s, address}, {u"type"_s, type}});
        MpvController *p = player();
        QVERIFY(p);
        QCOMPARE(p->source(), expected);
        waitPlaying(p);
        QVERIFY(p->errorText().isEmpty());
        QCOMPARE(fx->server->requestCount(u"/media/class_clip.mp4"_s) > 0, type != u"file"_s);
    }

    void seekTenSeconds_data()
    {
        QTest::addColumn<double>("from"); // < 0: that far before the end
        QTest::addColumn<bool>("forward");
        QTest::addColumn<double>("target"); // < 0: the end
        QTest::newRow("back at 00:04") << 4.0 << false << 0.0;
        QTest::newRow("back at 00:15") << 15.0 << false << 5.0;
        QTest::newRow("forward at 00:04") << 4.0 << true << 14.0;
        QTest::newRow("forward in the last 10 s") << -4.0 << true << -1.0;
    }
    void seekTenSeconds()
    {
        QFETCH(double, from);
        QFETCH(bool, forward);
        QFETCH(double, target);
        open(u"class-video-player"_s, {{u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
        MpvController *p = player();
        QVERIFY(p);
        waitPlaying(p);
        const double duration = p->duration();
        pausedAt(p, from < 0 ? duration + from : from);
        click(forward ? u"classVideoSeekForward"_s : u"classVideoSeekBack"_s);
        const double want = target < 0 ? duration : target;
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - want) < 0.3 || (target < 0 && p->eofReached()),
                                  qPrintable(u"at %1, want %2"_s.arg(p->position()).arg(want)), 10000);
    }

    void speedMenu()
    {
        open(u"class-video-player"_s, {{u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
        MpvController *p = player();
        QVERIFY(p);
        waitPlaying(p);
        for (const auto &[label, speed] : {std::pair{u"2.0x"_s, 2.0}, std::pair{u"0.5x"_s, 0.5}}) {
            click(u"classVideoSpeedButton"_s);
            QObject *menu = find<QObject>(u"classVideoSpeedMenu"_s);
            QTRY_VERIFY(menu && menu->property("opened").toBool());
            QStringList labels;
            for (const char *l : {"0.5x", "1.0x", "1.25x", "1.5x", "1.75x", "2.0x"}) {
                QQuickItem *entry = find(u"classVideoSpeed_"_s + QLatin1String(l));
                QVERIFY(entry);
                QVERIFY(!entry->property("checked").toBool()); // no entry is marked
                labels << entry->property("text").toString();
            }
            QCOMPARE(labels, (QStringList{u"0.5x"_s, u"1.0x"_s, u"1.25x"_s, u"1.5x"_s, u"1.75x"_s, u"2.0x"_s}));
            QQuickItem *entry = find(u"classVideoSpeed_"_s + label);
            QTRY_VERIFY(shown(entry) && entry->height() == 30);
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(entry));
            QTRY_COMPARE_WITH_TIMEOUT(p->speed(), speed, 10000); // mpv's own property, read back
        }
    }

    void keysWheelAndClicks()
    {
        open(u"class-video-player"_s, {{u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
        MpvController *p = player();
        QVERIFY(p);
        waitPlaying(p);
        QTRY_COMPARE(p->volume(), 100.0);

        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(p->isPaused());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!p->isPaused());

        wheel(-120);
        QTRY_COMPARE(p->volume(), 95.0);
        wheel(-120);
        QTRY_COMPARE(p->volume(), 90.0);
        wheel(120);
        QTRY_COMPARE(p->volume(), 95.0);

        QQuickItem *surface = find(u"classVideoSurface"_s);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(surface));
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(surface));
        QTRY_VERIFY(p->isFullScreen());
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        QTest::qWait(450);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(surface));
        QTest::qWait(450); // two clicks further apart than 400 ms are no double click
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(surface));
        QVERIFY(p->isFullScreen());
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(surface));
        QTRY_VERIFY(!p->isFullScreen());

        QTest::keyClick(window, Qt::Key_F);
        QTRY_VERIFY(p->isFullScreen());
        QTest::keyClick(window, Qt::Key_Escape); // leaves full screen, not the screen
        QTRY_VERIFY(!p->isFullScreen());
        QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
        QCOMPARE(currentName(), u"class-video-player"_s);

        // The second Esc is the back action, and the sound stops with it.
        QPointer<MpvController> gone = p;
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull() || gone->isPaused(), 1000);
        QTRY_VERIFY(currentName() == u"/root"_s && settled());
        QTRY_VERIFY(gone.isNull());
    }

    void controlsFadeAndShow()
    {
        open(u"class-video-player"_s,
             {{u"title"_s, u"Algebra 1"_s}, {u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
        MpvController *p = player();
        QVERIFY(p);
        waitPlaying(p);
        QQuickItem *layer = find(u"classVideoControlLayer"_s);
        QVERIFY(layer);
        poke();
        QTRY_COMPARE(layer->opacity(), 1.0);
        QTest::qWait(2000);
        QCOMPARE(layer->opacity(), 1.0); // not before 3 s
        QTRY_COMPARE_WITH_TIMEOUT(layer->opacity(), 0.0, 5000);
        poke();
        QTRY_COMPARE(layer->opacity(), 1.0);
        QQuickItem *position = find(u"classVideoPosition"_s);
        QVERIFY(position && position->property("text").toString().endsWith(u"/ 00:30"_s));

        const QString dir = zen::test::binaryDir() + u"/screenshots"_s;
        QDir().mkpath(dir);
        QVERIFY(window->grabWindow().save(dir + u"/class_video_player.png"_s));

        // The app bar's arrow pops the route and silences the player.
        QPointer<MpvController> gone = p;
        click(u"appBarBack"_s);
        QTRY_VERIFY_WITH_TIMEOUT(gone.isNull() || gone->isPaused(), 1000);
        QTRY_VERIFY(currentName() == u"/root"_s && settled());
    }

    // Whatever ends a player in full screen gives the window back the state it had before.
    void leavingEndsFullScreen_data()
    {
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("leaves"); // false: Esc leaves full screen, the page stays
        for (const bool hosted : {false, true}) {
            const char *player = hosted ? "hosted" : "recorded";
            for (const char *way : {"Alt+Left", "mouse back button", "route replaced", "go", "Esc"})
                QTest::addRow("%s, %s", player, way)
                    << hosted << QString::fromLatin1(way) << (qstrcmp(way, "Esc") != 0);
        }
    }
    void leavingEndsFullScreen()
    {
        QFETCH(bool, hosted);
        QFETCH(QString, way);
        QFETCH(bool, leaves);
        QCOMPARE(window->visibility(), QWindow::Windowed);
        MpvController *p = nullptr;
        openPlaying(hosted, p);
        if (QTest::currentTestFailed())
            return;
        p->setFullScreen(true);
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        const int page = router().currentPage()->pageId();

        QPointer<MpvController> gone = p;
        QQuickItem *area = find(hosted ? u"fallbackPlayerArea"_s : u"classVideoArea"_s);
        QVERIFY(area);
        QTRY_VERIFY(area->hasActiveFocus()); // the view takes the keys in full screen
        if (way == u"Alt+Left"_s)
            QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
        else if (way == u"mouse back button"_s)
            QTest::mouseClick(window, Qt::BackButton, {}, centreOf(area));
        else if (way == u"route replaced"_s)
            router().replace(u"class-video-player"_s, {{u"videoUrl"_s, clipUrl()}, {u"type"_s, u"network"_s}});
        else if (way == u"go"_s)
            router().goLocation(u"/root"_s);
        else
            QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(router().currentPage()->pageId() != page, leaves);
        // At once, not only once the page is gone.
        QCOMPARE(window->visibility(), QWindow::Windowed);
        QTRY_VERIFY(settled());
        QTRY_VERIFY(gone.isNull() || !gone->isFullScreen());
        QCOMPARE(window->visibility(), QWindow::Windowed);
    }

    // The keyboard alone, with the controls faded out: Tab from the app bar's arrow reaches each
    // control in its order, in sight, and shows the controls, which stay while a control has the
    // focus; Return presses each (the speed menu's entries by the arrows and Return), Left and Right
    // on the seek bar go ten seconds back and forward. The player's own keys stay: Space plays and
    // pauses in the recorded player (on a focused control too), presses the focused button in the
    // hosted one; F and Esc switch full screen, and Esc in full screen leaves only that.
    void controlsByKeyboard_data()
    {
        QTest::addColumn<bool>("hosted");
        QTest::newRow("recorded") << false;
        QTest::newRow("hosted") << true;
    }
    void controlsByKeyboard()
    {
        QFETCH(bool, hosted);
        const QString prefix = hosted ? u"fallback"_s : u"classVideo"_s;
        const auto name = [&](const char *control) { return prefix + QLatin1String(control); };
        MpvController *p = nullptr;
        openPlaying(hosted, p);
        if (QTest::currentTestFailed())
            return;
        pausedAt(p, 15);
        QQuickItem *layer = find(name("ControlLayer"));
        QVERIFY(layer);
        QTRY_COMPARE_WITH_TIMEOUT(layer->opacity(), 0.0, 6000);
        // Faded out, the controls stay out of the pointer's way: a click where one lies reaches
        // the video's surface alone (nothing seeks).
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(find(name("SeekForward"))));
        QTest::qWait(300);
        QVERIFY2(std::abs(p->position() - 15) < 0.3, qPrintable(QString::number(p->position())));
        // The pointer leaves the player, which fades out again.
        QTest::mouseMove(window, centreOf(find(u"appBarTitle"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(layer->opacity(), 0.0, 6000);

        QStringList stops{name("SpeedButton"), name("SeekBack"), name("SeekForward"), name("FullScreen"),
                          name("SeekBar")};
        if (hosted)
            stops.insert(2, name("PlayPause"));
        QQuickItem *arrow = find(u"appBarBack"_s);
        QVERIFY(arrow);
        arrow->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(tabThrough(stops), stops);
        QTRY_COMPARE(layer->opacity(), 1.0);
        snapshot(prefix + u"-seek-bar-focused"_s);
        // Shown while a control has the keyboard, past the 3 s of the pointer.
        QTest::qWait(3500);
        QCOMPARE(layer->opacity(), 1.0);
        QCOMPARE(focusedName(), name("SeekBar"));

        // The seek bar: Left and Right, ten seconds each.
        pressKey(Qt::Key_Left);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - 5) < 0.3, qPrintable(QString::number(p->position())), 10000);
        pressKey(Qt::Key_Right);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - 15) < 0.3, qPrintable(QString::number(p->position())),
                                  10000);
        // The ten-second pair by Return (and Enter).
        QVERIFY(tabTo(name("SeekBack")).endsWith(name("SeekBack")));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - 5) < 0.3, qPrintable(QString::number(p->position())), 10000);
        QVERIFY(tabTo(name("SeekForward")).endsWith(name("SeekForward")));
        pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - 15) < 0.3, qPrintable(QString::number(p->position())),
                                  10000);
        // Space on a focused button: the recorded player plays (its own key), the hosted one
        // presses the button.
        QVERIFY(p->isPaused());
        pressKey(Qt::Key_Space);
        if (hosted) {
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(p->position() - 25) < 0.3, qPrintable(QString::number(p->position())),
                                      10000);
            QVERIFY(p->isPaused());
        } else {
            QTRY_VERIFY(!p->isPaused());
            QTest::qWait(200);
            QVERIFY2(p->position() < 20, qPrintable(QString::number(p->position())));
        }
        p->pause();
        QTRY_VERIFY(p->isPaused());

        // The speed menu: Return opens it, Down and Return choose; a second time Space chooses.
        QVERIFY(tabTo(name("SpeedButton")).endsWith(name("SpeedButton")));
        QObject *menu = find<QObject>(name("SpeedMenu"));
        QVERIFY(menu);
        const QString entry = hosted ? u"fallbackSpeedItem_"_s : u"classVideoSpeed_"_s;
        for (const auto &[key, downs, speed, label] :
             {std::tuple{Qt::Key_Return, 5, 1.75, "1.75x"}, std::tuple{Qt::Key_Space, 1, 0.5, "0.5x"}}) {
            pressKey(Qt::Key_Return);
            QTRY_VERIFY(menu->property("opened").toBool());
            for (int i = 0; i < downs; ++i)
                pressKey(Qt::Key_Down);
            QCOMPARE(focusedName(), entry + QLatin1String(label));
            pressKey(key);
            QTRY_VERIFY(!menu->property("visible").toBool());
            QTRY_COMPARE_WITH_TIMEOUT(p->speed(), speed, 10000);
            QVERIFY(p->isPaused());
            QCOMPARE(focusedName(), name("SpeedButton"));
        }
        // Esc closes the menu alone.
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(menu->property("opened").toBool());
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(currentName(), hosted ? u"class-youtube-player"_s : u"class-video-player"_s);

        // Full screen by Return, left by Esc, the page stays; F switches it too.
        QVERIFY(tabTo(name("FullScreen")).endsWith(name("FullScreen")));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(p->isFullScreen());
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isFullScreen());
        QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
        QCOMPARE(currentName(), hosted ? u"class-youtube-player"_s : u"class-video-player"_s);
        if (!hosted) {
            pressKey(Qt::Key_F);
            QTRY_VERIFY(p->isFullScreen());
            pressKey(Qt::Key_F);
            QTRY_VERIFY(!p->isFullScreen());
        }
        QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
    }

    void hostedVideo_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("plays");
        QTest::newRow("short link") << u"https://youtu.be/aqz-KE-bpKQ"_s << true;
        QTest::newRow("bare id") << u"aqz-KE-bpKQ"_s << true;
        QTest::newRow("key before v") << u"https://www.youtube.com/watch?feature=share&v=aqz-KE-bpKQ"_s << false;
    }
    void hostedVideo()
    {
        QFETCH(QString, link);
        QFETCH(bool, plays);
        playHostedClip();
        QFile::remove(ytDlp.argumentsFile());
        open(u"class-youtube-player"_s, {{u"title"_s, u"Geometry"_s}, {u"videoUrl"_s, link}});
        QQuickItem *bar = find(u"classYoutubeAppBar"_s);
        QVERIFY(bar && shown(bar));
        if (plays) {
            QQuickItem *video = find(u"fallbackVideo"_s);
            QVERIFY(video);
            QTRY_VERIFY_WITH_TIMEOUT(ytDlp.recordedArguments().join(u' ').contains(u"aqz-KE-bpKQ"_s), 20000);
            auto *controller = video->property("controller").value<MpvController *>();
            QVERIFY(controller);
            QTRY_VERIFY_WITH_TIMEOUT(controller->position() > 0.2, 30000);
        } else {
            QQuickItem *text = find(u"fallbackErrorText"_s);
            QTRY_VERIFY_WITH_TIMEOUT(text && shown(text), 20000);
            QCOMPARE(text->property("text").toString(), u"This video isn't available right now."_s);
            QVERIFY(!ytDlp.recordedArguments().join(u' ').contains(u"aqz-KE-bpKQ"_s));
        }
    }
};

QTEST_MAIN(TestClassVideoPlayers)
#include "tst_class_video_players.moc"
