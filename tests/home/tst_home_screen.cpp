// The signed-in dashboard on screen: a cached student starts at "/root" against the stand-in, with
// the real router, holders and QML. The clock is a manual one, so the top carousel moves only when a
// test advances it.
#include "cached_student.h"
#include "core/app_settings/app_settings.h"
#include "core/clock/manual_clock.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/util/url_launcher.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "features/shared/media/engine/mpv_controller.h"
#include "features/shared/media/media_engine.h"
#include "features/shared/media/presentation/bloc/youtube_fallback_bloc.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "stub_stream_resolver.h"
#include "support/route_screen.h"
#include "support/test_paths.h"

#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using zen::test::ServiceFixture;

using zen::test::cachedUser;

namespace {

// Remembers the addresses the launcher hands to the desktop instead of opening them.
class RecordingHandler : public QObject {
    Q_OBJECT
public:
    // The entries stay in the order they were launched, and the end-to-end test compares the whole
    // list. The recorder lives as long as the test object, so init() empties this list before each
    // test.
    QStringList opened;
public Q_SLOTS:
    // Qt calls this by its name, given as a string in init(), so a rename must be made in both
    // places. The fully encoded form gives the tests plain text to compare.
    void open(const QUrl &url) { opened << url.toString(QUrl::FullyEncoded); }
};

} // namespace

// Each test runs against its own services, clock and client window. init() builds the services and
// start() opens the window, so a test changes settings or server answers before start() when the
// first load must see them. Application work waits on real events through the QTRY checks, while
// carousel time passes through advance().
class TestHomeScreen : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    // The application is given this same object in init(), which is why advancing it here moves
    // the carousel there.
    std::shared_ptr<ManualClock> clock;
    RecordingHandler launched;
    // One folder serves the whole run. Stub resolvers built on this path at different moments meet
    // in it, which is how asked() reads what the installed one wrote down.
    QTemporaryDir scratch;
    std::unique_ptr<QQmlEngine> engine;
    // A copy, not a reference: AppSettings::current() is shared by the whole process, and
    // cleanup() writes this copy back over whatever a test changed.
    AppSettings savedSettings;
    QString base; // the stand-in's address

    QQuickItem *shown(const QString &name) const { return visibleItem(name); }
    // The page dots are a view of their own that doesn't scroll.
    static void scrollIntoView(QQuickItem *item) { zen::test::scrollIntoView(item, true); }
    void click(const QString &name) { tapNow(name); }
    // Taps the close button only when a message is up, then waits until the text is gone, so a
    // later check for a message can't be met by an old one.
    void closeSnack()
    {
        if (!snackText().isEmpty())
            click(QStringLiteral("snackBarClose"));
        QTRY_VERIFY(snackText().isEmpty());
    }

    // The count belongs to the running server object. A test that replaces the server therefore
    // counts from zero again.
    int dashboardRequests() const { return fx->server->requestCount(QStringLiteral("/v_123_new_api/dashboard")); }
    int categoryRequests() const
    {
        return fx->server->requestCount(QStringLiteral("/v_123_new_api/getactivemaincategories"));
    }
    NavigationBloc *navigation() const { return AppBlocs::of(engine.get())->navigationBloc(); }
    // Looks the holder up through the router's pages on each call, so the result follows the
    // current pages. It is null when "/root" isn't on the stack or its holder hasn't been created,
    // and callers have to allow for that.
    home::HomeBloc *homeBloc() const
    {
        for (RoutePage *p : router().pages())
            if (p->name() == QLatin1String("/root") && p->blocCreated())
                return qobject_cast<home::HomeBloc *>(p->bloc());
        return nullptr;
    }
    QString badgeText() const
    {
        QQuickItem *b = find(QStringLiteral("homeAppBarBadgeText"));
        return b ? b->property("text").toString() : QStringLiteral("<none>");
    }

    // Caches the student, then opens the client's window (it starts at "/root").
    void start(const QString &id = QStringLiteral("1001"), const QString &name = QStringLiteral("Asha Verma"),
               zen::test::ClientWindow how = {})
    {
        const QString image = base + QStringLiteral("/files/images/avatars/asha.png");
        // The student has to be in the store before the window opens, because the client picks its
        // starting page from what is cached.
        fx->prefs->setString(QStringLiteral("CACHED_USER"), QString::fromUtf8(cachedUser(id, name, image)));
        fx->prefs->setString(QStringLiteral("DEVICE_ID"), QStringLiteral("machine-0001"));
        // The factory is set before the reset, so that the router made afterwards is built with
        // the real routes.
        setRouterFactory(&buildRouter);
        resetRouter();
        // A failed check in a helper returns from the helper alone, and the calling test goes on
        // to its next line.
        QVERIFY(openClient(engine, how));
        QTRY_VERIFY(find(QStringLiteral("rootScreen")));
    }
    // The dashboard on show, with the sections under the top carousel, which are made after it.
    void waitForDashboard()
    {
        // During a refresh the dashboard stays visible under the loading layer, so the first check
        // can pass at once. The second is what waits for the answer, and the third waits for the
        // sections built last.
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("homeDashboardPage")), 5000);
        QTRY_VERIFY(!shown(QStringLiteral("homeLoading")));
        QTRY_VERIFY(shown(QStringLiteral("dashboardLowerSections")));
    }

    // A mouse pull on the dashboard of `units` screen units, released.
    void pull(qreal units)
    {
        QQuickItem *scroller = find(QStringLiteral("dashboardScroller"));
        QVERIFY(scroller);
        // The list is put at its very top first, so that dragging down pulls past the edge instead
        // of scrolling the content back.
        scroller->setProperty("contentY", 0);
        const qreal unit = find(QStringLiteral("homeDashboardPage"))->property("unit").toReal();
        // The press lands in the middle of the width, 40 pixels below the scroller's top edge,
        // turned into window coordinates because that is what the mouse functions take.
        const QPoint from = scroller->mapToScene(QPointF(scroller->width() / 2, 40)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        const int steps = 20;
        // The drag starts past the platform's threshold, so pull a little more than asked.
        const qreal distance = units * unit * 2;
        // The last step lands exactly on the full distance, where the button is then released.
        // With a unit of 1.5 pixels, pull(10) covers 10 * 1.5 * 2 = 30 pixels, and step 10 of 20
        // is at 15.
        for (int i = 1; i <= steps; ++i) {
            // Lets the events be handled between moves, so the list sees a drag spread over time
            // and not one jump.
            QTest::qWait(5);
            QTest::mouseMove(window, from + QPoint(0, int(distance * i / steps)));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, int(distance)));
    }

    // Moves the clock in small steps and runs the event loop after each, so timers and animations
    // see the times in between. The last step is cut to fit: advance(500) makes 31 steps of 16 ms
    // and one of 4, ending on exactly 500. A larger step makes long idle stretches cheaper, as
    // 20000 ms in steps of 100 takes 200 rounds.
    void advance(qint64 ms, qint64 step = 16)
    {
        for (qint64 done = 0; done < ms; done += step) {
            clock->advance(std::min(step, ms - done));
            QCoreApplication::processEvents();
        }
    }
    QString clipUrl() const { return base + QStringLiteral("/media/clip.mp4"); }
    // Builds a second stub on the same folder just to read the record left there. It installs
    // nothing.
    QString asked() const { return zen::test::StubStreamResolver(scratch.path(), clipUrl()).asked(); }
    // -1 stands for no holder, which can't be mistaken for a slide, as those count from 0.
    int sliderIndex() const { return homeBloc() ? homeBloc()->upperSliderIndexValue() : -1; }
    // The raw position isn't wrapped to the number of slides. Going back from slide 0 makes it
    // negative, while sliderIndex() then reports 4.
    qreal carouselPosition() const
    {
        QObject *carousel = find<QObject>(QStringLiteral("upperSliderCarousel"));
        QObject *driver = carousel ? carousel->property("driver").value<QObject *>() : nullptr;
        return driver ? driver->property("position").toReal() : -1;
    }

private Q_SLOTS:
    // Done once for the whole run, before any test opens a window with a player in it.
    void initTestCase() { media::initialiseMediaEngine(); }

    void init()
    {
        // Taken before a test can touch the settings, so cleanup() has the untouched values to put
        // back.
        savedSettings = AppSettings::current();
        fx = std::make_unique<ServiceFixture>(3000);
        // A port above zero shows that the server is listening. The base address used by the
        // avatar, the clip and the requests is read just after this.
        QVERIFY(fx->server->baseUrl().port() > 0);
        base = fx->server->baseUrl().toString();
        clock = std::make_shared<ManualClock>();
        sl.reset();
        // The application gets the very store, HTTP client and clock that the test keeps hold of,
        // so a test can make writes fail or move time while the client runs. The device id matches
        // the one start() caches and the one expected in the dashboard form.
        zen::init(
            PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>("machine-0001"), clock});
        launched.opened.clear();
        // Only the https scheme is caught, so a test that taps a link must give it an https
        // address to have it recorded here.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &launched, "open");
        // The stream resolver's program: it writes down what it was asked and answers with the
        // stand-in's clip as the video's one stream.
        fx->server->setMediaDir(zen::test::programDir() + QStringLiteral("/home_media"));
        // The clip's address is handed to the stub here, so the base address must already be
        // known.
        QVERIFY(zen::test::StubStreamResolver(scratch.path(), clipUrl()).install());
    }

    // Qt Test also runs this after a failed test, which is why the settings are restored here and
    // not at the end of the test that changed them. The client is closed first, while the services
    // and the clock it works with still exist.
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        closeClient(engine);
        fx.reset();
        clock.reset();
        AppSettings::current() = savedSettings;
    }

    void dashboardEndToEnd()
    {
        // A reference to the live settings, filled in before start() so the client comes up with
        // these addresses.
        AppSettings &s = AppSettings::current();
        s.youtubeChannelUrl = QStringLiteral("https://video.example/@zenvaro");
        s.whatsappChatHost = QUrl(QStringLiteral("https://chat.example"));
        s.telegramChannelUrl = QStringLiteral("https://msg.example/zenvaro");
        s.instagramProfileUrl = QString(); // not given: its picture opens nothing
        s.mapLocationUrl = QStringLiteral("https://maps.example/abc");
        start();
        waitForDashboard();

        // One request, its three fields in order.
        QCOMPARE(dashboardRequests(), 1);
        // A list of pairs, not a map, so the comparison also covers the order of the fields and
        // would notice one sent twice.
        const QList<QPair<QString, QString>> form{
            {"user_id", "1001"}, {"platform", "windows"}, {"device_id", "machine-0001"}};
        QCOMPARE(fx->lastRequest(QStringLiteral("dashboard")).form, form);

        // Only the end is compared, which leaves the greeting before the name free. The leading
        // space makes sure the name stands as its own word.
        QTRY_VERIFY(find(QStringLiteral("greetingText"))->property("text").toString().endsWith(" Asha Verma"));
        QObject *avatar = find<QObject>(QStringLiteral("greetingAvatar"));
        QVERIFY(avatar);
        // The server's port can differ between runs, so just the tail of the address is fixed.
        QVERIFY(avatar->property("imageUrl").toString().endsWith("/avatars/asha.png"));
        // The picture is drawn inside its white ring (the seeded one is blue).
        QObject *picture = avatar->findChild<QObject *>(QStringLiteral("roundedPicture"));
        QVERIFY(picture);
        QTRY_VERIFY_WITH_TIMEOUT(picture->property("loaded").toBool(), 5000);
        auto *avatarItem = qobject_cast<QQuickItem *>(avatar);
        const QPoint middle =
            avatarItem->mapToScene(QPointF(avatarItem->width() / 2, avatarItem->height() / 2)).toPoint();
        // Tried repeatedly, since a picture that has loaded may not be in a drawn frame yet. White
        // at the centre would mean that only the ring is there.
        QTRY_VERIFY(window->grabWindow().pixelColor(middle) != QColor(Qt::white));
        for (int i = 0; i < 5; ++i)
            QTRY_VERIFY2(shown(QStringLiteral("upperSliderDot%1").arg(i)), qPrintable(QString::number(i)));
        // Together with the loop above this proves exactly five dots, 0 to 4. It uses find() and
        // not shown(), so a hidden sixth would fail too.
        QVERIFY(!find(QStringLiteral("upperSliderDot5")));
        QVERIFY(find(QStringLiteral("upperSliderDot0"))->property("current").toBool());
        QCOMPARE(find(QStringLiteral("filterCoursesText"))->property("text").toString(),
                 QStringLiteral("All Zenvaro Courses"));
        for (const char *tile :
             {"filterTileClassroom", "filterTileOnlineTestSeries", "filterTileFreeContent", "filterTileModules"})
            QVERIFY2(shown(QString::fromLatin1(tile)), tile);
        QTRY_COMPARE(badgeText(), QStringLiteral("3"));

        // Changing the window's size and back must only lay the page out again. The waits leave
        // time for a stray second request to show up in the count.
        window->resize(1000, 700);
        QTest::qWait(100);
        window->resize(1280, 800);
        QTest::qWait(100);
        QCOMPARE(dashboardRequests(), 1);

        for (int i = 0; i < 5; ++i)
            click(QStringLiteral("footerLink%1").arg(i));
        // Five taps give four addresses, because the empty Instagram setting opens nothing. The
        // others must come in this order.
        QCOMPARE(launched.opened,
                 (QStringList{"https://video.example/@zenvaro", "https://chat.example/+915550104477/?text=Hi",
                              "https://msg.example/zenvaro", "https://maps.example/abc"}));
    }

    void sessionExpiry_data()
    {
        QTest::addColumn<bool>("clearFails");
        QTest::newRow("cleared") << false;
        QTest::newRow("the store can't be cleared") << true;
    }
    void sessionExpiry()
    {
        QFETCH(bool, clearFails);
        fx->server->expireSession(QStringLiteral("1001"));
        // The delay holds the first answer back, so the store can be told to fail after start()
        // has written to it and before the expired session is dealt with.
        fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 300, 1}); // time to set the store up
        start();
        // Set after start(), which itself writes the student and the device id to this store.
        fx->prefs->failWrites = clearFails;
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/"), 5000);
        // One page means the login page took the dashboard's place instead of covering it, so
        // there is nothing to go back to.
        QCOMPARE(router().pages().size(), qsizetype(1));
        QTRY_VERIFY(find(QStringLiteral("loginButton")));
        // Holds for both rows: the user and the count are dropped from memory even when the store
        // refuses to be cleared.
        QVERIFY(!navigation()->hasUser());
        QCOMPARE(navigation()->notificationCountValue(), 0);
        if (clearFails) {
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to clear saved data."));
        } else {
            // An immediate check would pass before a late message had time to appear.
            QTest::qWait(200);
            QCOMPARE(snackText(), QString());
            QVERIFY(!fx->prefs->contains(QStringLiteral("CACHED_USER")));
            QVERIFY(!fx->prefs->contains(QStringLiteral("DEVICE_ID")));
        }
    }

    // A tile or the bell opens its route once, and going back does not open it again.
    void tileAndBellRoutes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("type");   // the categories asked for ("" none)
        QTest::addColumn<QString>("screen"); // the route's screen
        QTest::addColumn<bool>("holder");    // whether the route gives the screen a state holder
        QTest::newRow("Classroom") << "filterTileClassroom"
                                   << "classroom"
                                   << "2"
                                   << "classroomScreen" << false;
        QTest::newRow("Online Test Series") << "filterTileOnlineTestSeries"
                                            << "online-test-series"
                                            << "1"
                                            << "onlineTestSeriesScreen" << false;
        QTest::newRow("Modules") << "filterTileModules"
                                 << "modules"
                                 << "4"
                                 << "modulesScreen" << false;
        QTest::newRow("Free Content") << "filterTileFreeContent"
                                      << "free-download"
                                      << ""
                                      << "freeDownloadScreen" << true;
        QTest::newRow("the bell") << "homeAppBarNotification"
                                  << "notification"
                                  << ""
                                  << "notificationScreen" << true;
    }
    void tileAndBellRoutes()
    {
        QFETCH(QString, item);
        QFETCH(QString, route);
        QFETCH(QString, type);
        QFETCH(QString, screen);
        QFETCH(bool, holder);
        start();
        waitForDashboard();
        QTRY_VERIFY(settled());
        click(item);
        QTRY_COMPARE_WITH_TIMEOUT(router().pages().size(), qsizetype(2), 5000);
        // The helper describes what is wrong with the page and gives an empty string when nothing
        // is. Comparing the text, not a yes or no, puts the reason in the failure output.
        QTRY_COMPARE(test::routeScreenFault(router().currentPage(), route, screen, holder), QString());
        if (type.isEmpty()) {
            // The bell and Free Content need no categories, so their route must open without such
            // a request. The other tiles make exactly one.
            QCOMPARE(categoryRequests(), 0);
        } else {
            QCOMPARE(categoryRequests(), 1);
            const QList<QPair<QString, QString>> form{{"type", type}};
            QCOMPARE(fx->lastRequest(QStringLiteral("getactivemaincategories")).form, form);
        }
        QTRY_VERIFY(settled());
        router().pop();
        QTRY_COMPARE(router().pages().size(), qsizetype(1));
        // The loaded categories could trigger the same route again once the dashboard is back on
        // top. The wait gives such a second opening time to happen before the stack is checked.
        QTest::qWait(300);
        QCOMPARE(router().pages().size(), qsizetype(1));
        QCOMPARE(router().location(), QStringLiteral("/root"));
    }

    void failedCategoriesKeepTheDashboard()
    {
        start();
        waitForDashboard();
        // Set once the dashboard has loaded, and for the categories alone, so the failure comes
        // from the tile's request.
        fx->server->setOverride(QStringLiteral("getactivemaincategories"), {500, std::nullopt, 0});
        click(QStringLiteral("filterTileClassroom"));
        QTRY_VERIFY_WITH_TIMEOUT(!snackText().isEmpty(), 5000);
        QVERIFY(shown(QStringLiteral("homeDashboardPage")));
        QCOMPARE(router().pages().size(), qsizetype(1));
    }

    // Categories arriving while "Data not available" shows open nothing.
    void categoriesUnderDataNotAvailableOpenNothing()
    {
        fx->server->setOverride(QStringLiteral("dashboard"), {500, std::nullopt, 0});
        start();
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("dataNotAvailableText")), 5000);
        // Asked of the holder directly, because the tiles are on the dashboard page, which isn't
        // shown in this state.
        homeBloc()->loadMainCategories(QStringLiteral("2"));
        // Waiting for the loaded state first proves that the categories did arrive. Without it, an
        // unchanged stack could simply mean that the answer was still on its way.
        QTRY_COMPARE_WITH_TIMEOUT(homeBloc()->stateKind(), home::HomeBloc::Kind::LoadedCategories, 5000);
        QTest::qWait(200);
        QCOMPARE(router().pages().size(), qsizetype(1));
    }

    void pullRefreshesAndTryAgain()
    {
        start();
        waitForDashboard();
        QTRY_VERIFY(settled());
        // Starts with no message showing, so the one checked after the failed refresh must come
        // from that failure.
        closeSnack();

        // A short pull does nothing.
        pull(2);
        QTest::qWait(200);
        QCOMPARE(dashboardRequests(), 1);

        // A slow answer: the dashboard stays under the loading layer.
        fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 600, 1});
        pull(10);
        QTRY_COMPARE_WITH_TIMEOUT(dashboardRequests(), 2, 3000);
        // The answer is held back long enough for both layers to be seen at once: the loading
        // layer on top and the old dashboard still under it.
        QTRY_VERIFY(shown(QStringLiteral("homeLoading")));
        QVERIFY(shown(QStringLiteral("homeDashboardPage")));
        waitForDashboard();

        // This failure applies to one answer, so the try-again tap further down gets a normal
        // dashboard.
        fx->server->setOverride(QStringLiteral("dashboard"), {500, std::nullopt, 0, 1});
        pull(10);
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("dataNotAvailableText")), 5000);
        QCOMPARE(find(QStringLiteral("dataNotAvailableText"))->property("text").toString(),
                 QStringLiteral("Data not available at this moment. Please try again."));
        QVERIFY(!shown(QStringLiteral("homeDashboardPage")));
        QVERIFY(!snackText().isEmpty());
        closeSnack();

        click(QStringLiteral("tryAgainButton"));
        waitForDashboard();
        // Four requests: the first load, the slow refresh, the failed refresh and the retry. The
        // short pull adds none.
        QCOMPARE(dashboardRequests(), 4);
    }

    void standInDownAtFirstLoad()
    {
        // Remembered because the client keeps using the address it was set up with, so the new
        // server has to listen on the same port.
        const quint16 port = fx->server->baseUrl().port();
        fx->server.reset();
        start();
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("No Internet Connection"), 5000);
        QTRY_VERIFY(shown(QStringLiteral("tryAgainButton")));
        QVERIFY(!shown(QStringLiteral("homeLoading")));

        fx->server = std::make_unique<devserver::DevServer>();
        QVERIFY(fx->server->listen(port));
        closeSnack();
        click(QStringLiteral("tryAgainButton"));
        waitForDashboard();
        // The new server counts from zero, so the retry is its first dashboard request.
        QCOMPARE(dashboardRequests(), 1);
    }

    void badge_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no count") << "1003"
                                  << "0";
        QTest::newRow("1000") << "1002"
                              << "999+";
        QTest::newRow("3") << "1001"
                           << "3";
    }
    void badge()
    {
        QFETCH(QString, student);
        // This local text hides the shown() method inside this test.
        QFETCH(QString, shown);
        // The answer is delayed so the badge can be read before the first dashboard arrives.
        fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 400, 1});
        start(student, QStringLiteral("Student"));
        QCOMPARE(badgeText(), QStringLiteral("0")); // before the first dashboard
        waitForDashboard();
        QTRY_COMPARE(badgeText(), shown);
    }

    // The count is the newest value, not a sum.
    void badgeAfterTwoRefreshes()
    {
        start();
        waitForDashboard();
        QTRY_VERIFY(settled());
        for (int i = 0; i < 2; ++i) {
            pull(10);
            // The request is waited for before the dashboard, which is still on view right after
            // the pull and would pass the next check too early. The rounds expect 2 and then 3
            // requests, and adding the counts up would give 9 instead of 3.
            QTRY_COMPARE_WITH_TIMEOUT(dashboardRequests(), 2 + i, 3000);
            waitForDashboard();
        }
        QCOMPARE(badgeText(), QStringLiteral("3"));
    }

    void backFromThePictureReloads()
    {
        start();
        waitForDashboard();
        QTRY_VERIFY(settled());
        click(QStringLiteral("greetingPicture"));
        QTRY_COMPARE(router().pages().size(), qsizetype(2));
        QCOMPARE(router().currentPage()->name(), QStringLiteral("profile"));
        QVERIFY(!router().currentPage()->isError());
        QCOMPARE(dashboardRequests(), 1);
        QTRY_VERIFY(settled());
        router().pop();
        // Coming back to the dashboard is what asks again, since opening the profile page made no
        // request. The later wait and second comparison make sure it asks just once.
        QTRY_COMPARE_WITH_TIMEOUT(dashboardRequests(), 2, 3000);
        waitForDashboard();
        QTest::qWait(200);
        QCOMPARE(dashboardRequests(), 2);
    }

    void autoPlayOnTheManualClock()
    {
        start();
        waitForDashboard();
        QTRY_VERIFY(settled());
        QCOMPARE(carouselPosition(), 0.0);
        // Stops 100 ms short of the move. The next call reaches 8000 ms, where the move starts,
        // and goes 400 ms into it, and another 400 ms bring it to rest at exactly 1.
        advance(7900);
        QCOMPARE(carouselPosition(), 0.0);
        advance(100 + 400);
        const qreal half = carouselPosition();
        QVERIFY2(half > 0.5 && half < 1, qPrintable(QString::number(half))); // fast out: past half way
        advance(400);
        QCOMPARE(carouselPosition(), 1.0);
        QTRY_COMPARE(sliderIndex(), 1);
        QVERIFY(find(QStringLiteral("upperSliderDot1"))->property("current").toBool());

        // Covered by another page: no move.
        click(QStringLiteral("greetingPicture"));
        QTRY_COMPARE(router().pages().size(), qsizetype(2));
        QTRY_VERIFY(settled());
        // Long enough for two more automatic moves at 8000 ms each, so an unchanged position shows
        // that the carousel is held while covered.
        advance(20000, 100);
        QCOMPARE(carouselPosition(), 1.0);
        router().pop();
        QTRY_COMPARE(router().pages().size(), qsizetype(1));
        waitForDashboard();
        QTRY_VERIFY(settled());

        // A dot tap at page 1 of five: dot 0 goes one back.
        click(QStringLiteral("upperSliderDot0"));
        advance(400);
        QCOMPARE(carouselPosition(), 0.0);
        QTRY_COMPARE(sliderIndex(), 0);
        // The current dot ignores taps.
        click(QStringLiteral("upperSliderDot0"));
        advance(400);
        QCOMPARE(carouselPosition(), 0.0);
        // At 0, dot 4 goes one back (the shorter way).
        click(QStringLiteral("upperSliderDot4"));
        // Stops partway through the 400 ms move to see its direction, since the final index of 4
        // would be the same whichever way it went. The remaining 250 ms finish it.
        advance(150);
        QVERIFY2(carouselPosition() < 0, qPrintable(QString::number(carouselPosition())));
        advance(250);
        QTRY_COMPARE(sliderIndex(), 4);
    }

    void slideTaps_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<int>("slide");
        QTest::addColumn<bool>("play");
        QTest::addColumn<QString>("videoId"); // "" no dialog
        QTest::addColumn<bool>("escape");     // the dialog is closed with Esc, not its close icon
        QTest::addColumn<bool>("fullScreen"); // the player is in full screen then: the first Esc leaves it
        QTest::newRow("no link") << "1001" << 0 << false << "" << false << false;
        QTest::newRow("empty link") << "1001" << 1 << false << "" << false << false;
        QTest::newRow("a watch link") << "1001" << 2 << true << "ZnvDemo0001" << false << false;
        QTest::newRow("a short link") << "1001" << 3 << true << "ZnvClip0002" << false << false;
        QTest::newRow("a watch link, closed with Esc") << "1001" << 2 << true << "ZnvDemo0001" << true << false;
        QTest::newRow("a watch link, full screen, Esc") << "1001" << 2 << true << "ZnvDemo0001" << true << true;
        // The play icon shows here although no video id can be taken from the link, so the tap
        // must open nothing. This keeps the icon and the dialog apart as two separate decisions.
        QTest::newRow("a word") << "1001" << 4 << true << "" << false << false;
        QTest::newRow("another site") << "1002" << 0 << true << "" << false << false;
    }
    void slideTaps()
    {
        QFETCH(QString, student);
        QFETCH(int, slide);
        QFETCH(bool, play);
        QFETCH(QString, videoId);
        QFETCH(bool, escape);
        QFETCH(bool, fullScreen);
        // Keys reach only the active window.
        start(student, QStringLiteral("Student"), {.activate = escape});
        waitForDashboard();
        QTRY_VERIFY(settled());
        home::HomeBloc *bloc = homeBloc();
        QVERIFY(bloc);
        QCOMPARE(bloc->topSlider()->get(slide).value(QStringLiteral("showsPlay")).toBool(), play);

        // Bring the slide to the centre, then tap it.
        if (slide != 0) {
            QObject *carousel = find<QObject>(QStringLiteral("upperSliderCarousel"));
            // The method belongs to the QML item, so it is called by name and the argument type
            // has to match. The move runs on the manual clock, hence the 400 ms advance after it.
            QMetaObject::invokeMethod(carousel, "animateToIndex", Q_ARG(int, slide));
            advance(400);
            QTRY_COMPARE(sliderIndex(), slide);
        }
        QQuickItem *carouselItem = find(QStringLiteral("upperSliderCarousel"));
        scrollIntoView(carouselItem);
        // Lets the scroll take effect before the centre is worked out, otherwise the click could
        // land where the carousel used to be.
        QCoreApplication::processEvents();
        const QPoint centre =
            carouselItem->mapToScene(QPointF(carouselItem->width() / 2, carouselItem->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        // The dialog object exists while closed, so the tests go by its visible property and not
        // by whether it can be found.
        QObject *dialog = find<QObject>(QStringLiteral("upperSliderVideoDialog"));
        QVERIFY(dialog);
        if (videoId.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(!dialog->property("visible").toBool());
            return;
        }
        QTRY_VERIFY(dialog->property("visible").toBool());
        QCOMPARE(dialog->property("videoId").toString(), videoId);
        QTRY_VERIFY_WITH_TIMEOUT(asked().contains(videoId), 5000);
        // The resolver's stream plays in the dialog.
        auto *player = find<media::YoutubeFallbackBloc>(QStringLiteral("youtubeFallbackBloc"));
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(!player->loading(), 10000);
        QVERIFY(!player->error());
        QCOMPARE(player->player()->source(), QUrl(clipUrl()));
        // A position that has moved on shows that the clip really plays, which a correct source
        // and no error would not prove.
        QTRY_VERIFY_WITH_TIMEOUT(player->player()->position() > 0.3, 15000);

        // Under the dialog the carousel stands still; a tap outside leaves it open.
        const qreal at = carouselPosition();
        advance(20000, 100);
        QCOMPARE(carouselPosition(), at);
        // A point 5 pixels in from the lower left corner, outside the dialog.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, window->height() - 5));
        QTest::qWait(200);
        QVERIFY(dialog->property("visible").toBool());
        // Its close icon has the keyboard.
        if (escape)
            QCOMPARE(focusedName(), QStringLiteral("videoDialogClose"));
        if (fullScreen) {
            // Becomes null if the player is destroyed, so the check right after the first Esc
            // proves it is still alive before the raw pointer is used again.
            const QPointer<media::YoutubeFallbackBloc> playing = player;
            player->player()->setFullScreen(true);
            QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
            // Key presses go to the item with focus, so the player area must have it before Esc is
            // sent.
            QTRY_COMPARE(focusedName(), QStringLiteral("fallbackPlayerArea"));
            pressKey(Qt::Key_Escape);
            QVERIFY(playing);
            QTRY_VERIFY(!player->player()->isFullScreen());
            QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
            QTest::qWait(200);
            QVERIFY(dialog->property("visible").toBool());
        }
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            click(QStringLiteral("videoDialogClose"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // The clock hasn't been advanced since the position was noted, so closing the dialog must
        // not itself move the carousel.
        QCOMPARE(carouselPosition(), at);
        // Only the dialog closed: the dashboard stays, with its drawer shut, and the player is gone.
        QTRY_VERIFY(!find(QStringLiteral("youtubeFallbackBloc")));
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});
        QCOMPARE(shownPopups(), QStringList());
        QVERIFY(!find(QStringLiteral("drawerWidget"))->property("opened").toBool());
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
