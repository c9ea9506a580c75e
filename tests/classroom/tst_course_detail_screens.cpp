// A class series' detail and a topic's videos on the real router, holders and QML against the
// stand-in: the road from a free series through its subscription to a downloaded video played
// offline; the footer for every standing; the description's links; the live-session dialog for every
// answer; what an escaped request shows; every control of the topic's videos and two downloads at
// once. With ZEN_SCREENSHOT_DIR set, the road also saves screenshots there.
#include "core/app_settings/app_settings.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "core/util/custom_cache_manager.h"
#include "core/util/url_launcher.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/classroom/presentation/bloc/course_detail/course_detail_bloc.h"
#include "features/classroom/presentation/bloc/topics_vidio/topics_vidio_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "static_files.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace zen::classroom;
using Pairs = QList<QPair<QString, QString>>;

namespace {

// JSON written with single quotes, for readable replies in the tables.
QByteArray json(const char *text)
{
    // The replacement touches each single quote, so the text passed in cannot contain an
    // apostrophe as part of a value.
    return QByteArray(text).replace('\'', '"');
}

// Replaces only the last step, the handing of an address to the system. The checks in
// UrlLauncher's public methods still run, so an address missing from the list was stopped before
// it got here.
class RecordingLauncher : public UrlLauncher {
public:
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override
    {
        // Recording the address and reporting success makes the caller carry on as if the system
        // had opened it, so no failure message appears for a link that got this far.
        opened << url;
        return true;
    }
};

// The cached user that startWith stores before the client opens. The tests rely on its id, which
// comes back as user_id in the request forms, and on its name, which appears in the greeting and,
// encoded, in the live class's address.
const char *const AshaWithAddressJson =
    R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma",)"
    R"("phone":"9876543210","address":"12 Civil Lines","image":null,"city":"Jaipur",)"
    R"("state":"Rajasthan","otpIsVerified":"1"})";

// The players and the live class are other screens: where the table has no row for one, the test
// adds a row without a screen, so that the pushed query can be read.
std::unique_ptr<Router> routerWithTargets()
{
    QList<RouteDef> rows = routeTable();
    const QList<RouteDef> targets{
        {"zoom-class", "classroom-course", {}, {{"sessionUrl", ""}}, noExtra(), {}},
        {"class-pdf-viewer", "view-content", {}, {{"title", ""}, {"pdfUrl", ""}}, noExtra(), {}},
        {"class-video-player", "view-content", {}, {{"title", ""}, {"videoUrl", ""}, {"type", ""}}, noExtra(), {}},
        {"class-youtube-player", "view-content", {}, {{"title", ""}, {"videoUrl", ""}}, noExtra(), {}},
    };
    // A row is added only when the table has no route of that name. A real route, once present,
    // keeps its own definition and is never doubled.
    for (const RouteDef &t : targets)
        if (std::none_of(rows.begin(), rows.end(), [&t](const RouteDef &r) { return r.name == t.name; }))
            rows << t;
    return std::make_unique<Router>(rows, Routes::initialRoute());
}

using Permissions = QList<QPair<Permission, PermissionStatus>>;
// Bluetooth is Restricted on purpose, so the successful paths also prove that this answer counts
// as granted. The camera must stay first, since the refusal tests change entry 0 to Denied.
Permissions allGranted()
{
    return {{Permission::Camera, PermissionStatus::Granted},
            {Permission::Microphone, PermissionStatus::Granted},
            {Permission::Bluetooth, PermissionStatus::Restricted}};
}

} // namespace

// Each test gets a fresh server, settings, router and client from init and startWith, and cleanup
// takes them down. A test drives the QML by object name through ScreenDriver, then checks three
// sides: what the screen shows, what the server received, and which page and query the router
// holds.
class CourseDetailScreens : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    QTemporaryDir cacheHome;
    // Owns the test server and the preferences for one test. The escaped-request tests destroy the
    // server inside it while the client is still running, so that the connection is refused.
    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Shared with the fixture, which passes it to the application. The test keeps its own hold on
    // it to read the opened addresses.
    std::shared_ptr<RecordingLauncher> launcher;
    std::unique_ptr<QQmlEngine> engine;

    qsizetype requestsTo(const QString &endpoint) const { return fx->requestsTo(endpoint); }
    // Requests to the service's endpoints (pictures and files left out).
    qsizetype serviceRequests() const
    {
        // Adds one for each request whose endpoint is not empty. A picture that loads late
        // therefore cannot upset a comparison of counts taken before and after a tap.
        qsizetype n = 0;
        for (const auto &r : fx->server->requests())
            n += !r.endpoint.isEmpty();
        return n;
    }
    // The form is a list of pairs and not a map, so comparing it also checks the order of the
    // fields and that none was added.
    Pairs lastForm(const QString &endpoint) const { return fx->lastRequest(endpoint).form; }
    QByteArray withBase(QByteArray body) const
    {
        // Puts the running server's address into a reply. The address is known only once the
        // server listens, so the tables carry the placeholder and the test fills it in.
        return body.replace("{{base}}", fx->server->baseUrl().toString().toUtf8());
    }
    QString valueOf(const char *key) const
    {
        return router().currentPage()->value(QString::fromLatin1(key)).value_or("<none>");
    }

    // Pushes the detail of a seeded series and returns once the screen is up and has settled. The
    // series itself may still be loading, so callers first wait for the footer's label or another
    // loaded item.
    void openDetail(const QString &seriesId)
    {
        router().push(QStringLiteral("course-detail"),
                      {{"title", "Series"}, {"series_id", seriesId}, {"study_type", "video_series"}});
        QTRY_VERIFY(at(QStringLiteral("courseDetailScreen")));
        settle();
    }
    // The cast gives null unless the current page is a course detail. Ask for the bloc after
    // openDetail and before any tap that leads to another page.
    CourseDetailBloc *detailBloc() const { return qobject_cast<CourseDetailBloc *>(router().currentPage()->bloc()); }

    // The defaults name a topic that exists in the server's seed. Other identifiers must also lead
    // to a loaded topic, because the helper waits for that state and fails otherwise.
    void openVideos(const QString &seriesId = QStringLiteral("201"), const QString &topicId = QStringLiteral("501"))
    {
        router().push(QStringLiteral("view-content"), {{"title", "Number System"},
                                                       {"seriesId", seriesId},
                                                       {"groupId", "301"},
                                                       {"unitId", "401"},
                                                       {"topicId", topicId}});
        QTRY_VERIFY(at(QStringLiteral("viewContentScreen")));
        // The screen must be the current one before its bloc is read, as videosBloc casts the
        // current page's bloc. Waiting for the loaded kind then ensures that the cards have data
        // when a test looks for them.
        QTRY_VERIFY(videosBloc()->kind() == int(TopicsVidioBloc::Kind::TopicVidioLoaded));
        settle();
    }
    TopicsVidioBloc *videosBloc() const { return qobject_cast<TopicsVidioBloc *>(router().currentPage()->bloc()); }
    // This text is also the key under which the downloaded clip is stored, so the tests use it
    // both to compare addresses and to look in the cache.
    QString clipUrl() const { return fx->server->baseUrl().toString() + QStringLiteral("/media/class_clip.mp4"); }

    // The order matters. The server must run before its authority can be listed as meeting host,
    // the user must be stored before the client reads it, and the router factory must be set
    // before the router is reset. Only then is the client opened. The timeout is the limit for
    // requests, which the escaped-request tests shorten.
    void startWith(int timeoutMs)
    {
        launcher = std::make_shared<RecordingLauncher>();
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs, QStringLiteral("machine-0001"), nullptr, launcher);
        // A positive port shows that the server is listening. Without it the later steps would
        // fail with less telling messages.
        QVERIFY(fx->server->baseUrl().port() > 0);
        // The stand-in's meeting pages are the one listed meeting host.
        AppSettings::current().meetingHosts = fx->server->baseUrl().authority();
        fx->prefs->setString(QString::fromLatin1(auth::CachedUserKey), QString::fromLatin1(AshaWithAddressJson));
        // The factory comes before the reset, so that the router used by this client knows the
        // extra target routes.
        setRouterFactory(&routerWithTargets);
        resetRouter();
        QVERIFY(openClient(engine, {.activate = true}));
        QTRY_VERIFY_WITH_TIMEOUT(at(QStringLiteral("rootScreen")), 10000);
        settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(cacheHome.isValid());
        // On Linux Qt takes the cache location from this variable. It is set once, before the
        // first init, because init deletes the cache manager's whole default directory and that
        // should lie in the temporary folder.
        qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    }
    void init()
    {
        // The tests share one clip address. A copy left by an earlier test would make a card start
        // as "Play Offline" and would change what its taps do.
        QDir(CustomCacheManager::defaultDirectory()).removeRecursively();
        startWith(3000);
    }
    // The client closes first, while the launcher and the server that its objects use still exist.
    // Two tests also call this themselves to start again with a shorter timeout, and Qt Test then
    // calls it once more at their end.
    void cleanup()
    {
        closeClient(engine);
        launcher.reset();
        fx.reset();
    }

    // Asha opens a free series she has not subscribed to, subscribes, is greeted, goes to its
    // content; a topic's recorded class is downloaded (throttled) and played from the cache; back on
    // the detail every back hands true to the opener.
    void roadToAnOfflineClass()
    {
        router().push(QStringLiteral("course-detail"),
                      {{"title", "SSC Free Foundation"}, {"series_id", "214"}, {"study_type", "video_series"}});
        QTRY_VERIFY(at(QStringLiteral("courseDetailScreen")));
        // Kept so that the test can later pop back to this very page, however many pages lie above
        // it, and see it removed at the end.
        RoutePage *detailPage = router().currentPage();
        // The label is filled from the loaded series, so waiting for it also means that the detail
        // request has been sent and answered. The checks below can then compare without waiting.
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), QStringLiteral("Start"));
        QCOMPARE(lastForm("study_type_details"),
                 (Pairs{{"study_type", "video_series"}, {"id", "214"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("courseDetailLanguage"), QStringLiteral("Hindi"));
        QCOMPARE(textOf("courseDetailVideos"), QStringLiteral("19 Learning Videos"));
        // One line for each duration, with the price before the bar and the validity after it.
        QCOMPARE(textOf("courseDetailDurations"), QStringLiteral("499 | 3 Months\n899 | 6 Months"));
        QCOMPARE(textOf("courseDetailAboutHeading"), QStringLiteral("About the course"));
        screenshot("course-detail");

        click("courseDetailFooterButton");
        QTRY_VERIFY(shown("subscribeClassCourseDialog"));
        // The subscription sends the series id as product_id and the title as product_name. The
        // type is "video" here, although the page was opened with "video_series".
        QCOMPARE(lastForm("subscribe"), (Pairs{{"product_id", "214"},
                                               {"user_id", "1001"},
                                               {"product_type", "video"},
                                               {"product_name", "SSC Free Foundation"}}));
        QCOMPARE(textOf("subscribeDialogGreeting"), QStringLiteral("Congratulations!! Asha Verma"));
        QVERIFY(detailBloc()->subscribed());
        screenshot("subscribed-dialog");

        click("subscribeDialogOkay");
        // The modal dialog takes every tap until its closing transition is over.
        QTRY_VERIFY(!shown("subscribeClassCourseDialog"));
        // The detail stays on the stack below the content page, which is why the test can return
        // to it at the end.
        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("free-course-content"));
        QCOMPARE(valueOf("title"), QStringLiteral("SSC Free Foundation"));
        QCOMPARE(valueOf("seriesId"), QStringLiteral("214"));

        // Down the tree (the catalogue's screens) to a topic of the seed's full tree.
        devserver::DownloadFault throttled;
        // The clip must take long enough for the dialog to show a percentage between start and
        // end. At full speed the download could be over before the first look.
        throttled.bytesPerSecond = 40000;
        fx->server->setDownloadFault(QStringLiteral("/media/class_clip.mp4"), throttled);
        // This opens the helper's default topic in series 201 and not in the series just
        // subscribed to, because the form checked next expects that tree.
        openVideos();
        QCOMPARE(lastForm("gettopicvideos"),
                 (Pairs{{"groupid", "301"}, {"unitid", "401"}, {"topicid", "501"}, {"id", "201"}}));
        QTRY_COMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Online"));
        screenshot("videos");
        click("videoCard0Download");
        QTRY_VERIFY(shown("videoCard0Dialog"));
        // Waits for a progress text other than 0%, which proves that the dialog follows the
        // transfer and does not merely show its starting value.
        QTRY_VERIFY_WITH_TIMEOUT(textOf("videoLoadingProgress").startsWith(QStringLiteral("Progress: ")) &&
                                     shown("videoLoadingProgress") && textOf("videoLoadingProgress") != "Progress: 0%",
                                 10000);
        QVERIFY(QRegularExpression(QStringLiteral("^Progress: \\d{1,3}%$"))
                    .match(textOf("videoLoadingProgress"))
                    .hasMatch());
        screenshot("download-dialog");
        // The dialog closes by itself when the transfer ends. The limit is a minute because the
        // clip is still throttled.
        QTRY_VERIFY_WITH_TIMEOUT(!shown("videoCard0Dialog"), 60000);
        QTRY_COMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Offline"));
        QCOMPARE(find("videoCard0Play")->property("highlight").toBool(), true);
        QVERIFY(!shown("videoCard0Download"));
        // The card's label alone would not prove that a file exists. The cache is asked with the
        // clip's address, and the path it returns must be the one the player receives below.
        const std::optional<CachedFile> stored = CustomCacheManager::instance()->getFileFromCache(clipUrl());
        QVERIFY(stored);

        click("videoCard0Play");
        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("class-video-player"));
        QCOMPARE(valueOf("videoUrl"), stored->path);
        // The type tells the player where the video comes from: "file" goes with a stored path,
        // "network" with the clip's own address, as the recorded clip's row in topicVideoTaps
        // shows.
        QCOMPARE(valueOf("type"), QStringLiteral("file"));

        // Back to the detail (backHandsTrueAfterASubscription follows its result).
        while (router().currentPage() != detailPage)
            QVERIFY(router().pop());
        QTRY_VERIFY(at(QStringLiteral("courseDetailScreen")));
        // With no dialog open, Escape acts as back, so the detail page itself leaves the stack.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(detailPage->isRemoved());
    }

    void backHandsTrueAfterASubscription_data()
    {
        QTest::addColumn<bool>("subscribe");
        QTest::addColumn<bool>("escape");
        QTest::newRow("arrow, subscribed") << true << false;
        QTest::newRow("Esc, subscribed") << true << true;
        QTest::newRow("arrow, not subscribed") << false << false;
    }
    // The opener learns through the page's result whether anything changed. After a subscription
    // both ways back give a result of true, and without one the page closes with no result at all,
    // which differs from a result of false.
    void backHandsTrueAfterASubscription()
    {
        QFETCH(bool, subscribe);
        QFETCH(bool, escape);
        // The push returns a future that finishes when the page is left. It is kept here because
        // the value handed back can be read only from it.
        QFuture<PageResult> result = router().push(
            QStringLiteral("course-detail"), {{"title", "T"}, {"series_id", "214"}, {"study_type", "video_series"}});
        QTRY_VERIFY(at(QStringLiteral("courseDetailScreen")));
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), QStringLiteral("Start"));
        if (subscribe) {
            click("courseDetailFooterButton");
            QTRY_VERIFY(shown("subscribeClassCourseDialog"));
            QTest::keyClick(window, Qt::Key_Escape); // closes the dialog only
            QTRY_VERIFY(!shown("subscribeClassCourseDialog"));
            QVERIFY(at(QStringLiteral("courseDetailScreen")));
        }
        // The dialog's closing transition can still take input. Settling first makes sure that the
        // next key or click reaches the page.
        settle();
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            click("appBarBack");
        QTRY_VERIFY(result.isFinished());
        QCOMPARE(result.result().hasResult, subscribe);
        if (subscribe)
            QCOMPARE(result.result().value.toBool(), true);
    }

    // Every row of the footer's table, by a seeded series of that standing.
    void footerTable_data()
    {
        // The identifiers belong to series seeded with the standing named in the row. Changing one
        // of them in the seed changes which rule its row tests.
        QTest::addColumn<QString>("seriesId");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tap"); // tree, subscribe, nothing, telephone, session
        QTest::newRow("free, 1") << "201"
                                 << "Start"
                                 << "tree";
        QTest::newRow("free, 0") << "214"
                                 << "Start"
                                 << "subscribe";
        QTest::newRow("free, absent, none") << "203"
                                            << "Start"
                                            << "nothing";
        QTest::newRow("free, absent, some") << "204"
                                            << "Start"
                                            << "telephone";
        QTest::newRow("Paid, 0, none") << "205"
                                       << "Contact Us"
                                       << "nothing";
        QTest::newRow("Paid, 0, some") << "217"
                                       << "Contact Us"
                                       << "telephone";
        QTest::newRow("Paid, 1, none") << "207"
                                       << "Start"
                                       << "nothing";
        QTest::newRow("Paid, 1, some, live") << "208"
                                             << "Start"
                                             << "session";
        QTest::newRow("Paid, 1, some") << "218"
                                       << "Start"
                                       << "tree";
        QTest::newRow("Paid, absent, none") << "210"
                                            << "Start"
                                            << "nothing";
        QTest::newRow("Paid, absent, some") << "211"
                                            << "Start"
                                            << "telephone";
    }
    void footerTable()
    {
        QFETCH(QString, seriesId);
        QFETCH(QString, label);
        QFETCH(QString, tap);
        openDetail(seriesId);
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), label);
        // Taken after the label has appeared, when the detail request is already counted. An
        // increase later on can then only come from the tap.
        const qsizetype requestsBefore = serviceRequests();
        click("courseDetailFooterButton");
        if (tap == QLatin1String("tree")) {
            QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("free-course-content"));
            QCOMPARE(valueOf("seriesId"), seriesId);
        } else if (tap == QLatin1String("subscribe")) {
            QTRY_COMPARE(requestsTo("subscribe"), 1);
            // Position 2 is the third field of the form, product_type. The whole form is compared
            // in roadToAnOfflineClass.
            QCOMPARE(lastForm("subscribe").value(2), (QPair<QString, QString>("product_type", "video")));
        } else if (tap == QLatin1String("session")) {
            QTRY_COMPARE(requestsTo("start_session_url"), 1);
            QCOMPARE(lastForm("start_session_url"), (Pairs{{"series_id", seriesId}, {"user_id", "1001"}}));
            QTRY_VERIFY(shown("fenwyraSessionDialog"));
        } else if (tap == QLatin1String("telephone")) {
            QTRY_COMPARE(launcher->opened, (QList<QUrl>{QUrl(QStringLiteral("tel:+915550104477"))}));
        } else {
            // An absence cannot be waited for, so the test gives a stray request or page change
            // 300 ms to show itself and then compares the total number of service requests.
            QTest::qWait(300);
            QCOMPARE(serviceRequests(), requestsBefore);
            QVERIFY(launcher->opened.isEmpty());
            QVERIFY(at(QStringLiteral("courseDetailScreen")));
        }
        if (tap != QLatin1String("telephone"))
            QVERIFY(launcher->opened.isEmpty());
    }

    void descriptionLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("https") << "https://zenvaro.example/syllabus" << true;
        QTest::newRow("file") << "file:///etc/hosts" << false;
    }
    void descriptionLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, reaches);
        openDetail(QStringLiteral("201"));
        QTRY_VERIFY(shown("courseDetailFooter"));
        QQuickItem *description = find(QStringLiteral("courseDetailDescription"));
        QVERIFY(description);
        // Emits the text item's signal directly, which spares the test from finding the link's
        // position inside the laid-out description. The handler runs before the call returns, so
        // the launcher can be checked at once.
        QMetaObject::invokeMethod(description, "linkActivated", Q_ARG(QString, link));
        if (reaches) {
            QCOMPARE(launcher->opened, (QList<QUrl>{QUrl(link)}));
            QTest::qWait(100);
            QCOMPARE(snackText(), QString());
        } else {
            // The file link must be stopped before the launcher's last step, so nothing is
            // recorded and the user gets a message instead.
            QVERIFY(launcher->opened.isEmpty());
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to launch url."));
        }
    }

    void durationsCard()
    {
        // The missing price is printed as the word null and its line is kept, so the other lines
        // do not shift. A single month reads "Month", more read "Months".
        openDetail(QStringLiteral("213")); // five durations, the second without a price
        QTRY_VERIFY(shown("courseDetailDurationsCard"));
        QCOMPARE(textOf("courseDetailDurations"), QStringLiteral("199 | 1 Month\nnull | 3 Months\n999 | 6 Months"));
        QVERIFY(!shown("courseDetailCoupon"));
        openDetail(QStringLiteral("212")); // none
        // The video count shows that this series has loaded. Without that wait the card could be
        // missing only because there was no data yet.
        QTRY_VERIFY(shown("courseDetailVideos"));
        QVERIFY(!shown("courseDetailDurationsCard"));
    }

    // Title, message and "Start" follow separate rules. "Start" appears for any address that is
    // not empty, even one that cannot be opened. The row with an address but no title shows both
    // "Start" and the no-session text, while the row with a title but no address shows neither.
    void sessionTable_data()
    {
        QTest::addColumn<QByteArray>("reply"); // "" the stand-in's own
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("start");      // "Start" shown
        QTest::addColumn<QString>("message"); // the message line ("" hidden)
        QTest::addColumn<bool>("cameraDenied");
        QTest::addColumn<QString>("outcome"); // "" none; "zoom"; or the snack text after Start
        // Taken from the bloc, so the table follows a change of wording and checks only when the
        // text appears.
        const QString none = CourseDetailBloc::noSessionText();
        QTest::newRow("SessionError") << json("{'Success':false,'Message':'Sorry: No live classes today'}") << ""
                                      << false << none << false << "";
        // The reply's text is matched with its capitals. "No live classes" inside a longer message
        // opens the dialog with the standard text, while "no live classes" is treated as an
        // ordinary failure and shown as a snack.
        QTest::newRow("other capitals") << json("{'Success':false,'Message':'no live classes'}") << "" << false
                                        << "<snack>no live classes" << false << "";
        QTest::newRow("no session") << json("{'Success':true,'data':null}") << "" << false << none << false << "";
        QTest::newRow("title and URL") << QByteArray() << "Live: Banking Awareness doubt session" << true << "" << false
                                       << "zoom";
        QTest::newRow("empty URL") << QByteArray("{\"Success\":true,\"data\":{\"title\":\"T\",\"zoomfullurl\":\"\"}}")
                                   << "T" << false << "" << false << "";
        QTest::newRow("URL, no title")
            << QByteArray(
                   "{\"Success\":true,\"data\":{\"title\":\"\",\"zoomfullurl\":\"{{base}}/studentstartsession.php\"}}")
            << "" << true << none << false << "zoom";
        // The address is not checked until "Start" is pressed. The dialog therefore looks normal,
        // and the message comes afterwards.
        QTest::newRow("unparsable URL") << json("{'Success':true,'data':{'title':'T','zoomfullurl':'https://[bad/'}}")
                                        << "T" << true << "" << false
                                        << "Unable to start meeting. Please contact Admin.";
        QTest::newRow("unlisted host")
            << json("{'Success':true,'data':{'title':'T','zoomfullurl':'https://meet.elsewhere.example/s'}}") << "T"
            << true << "" << false << "Unable to start meeting. Please contact Admin.";
        QTest::newRow("camera denied") << QByteArray() << "Live: Banking Awareness doubt session" << true << "" << true
                                       << "Please provide all the permissions to continue.";
    }
    void sessionTable()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(bool, start);
        QFETCH(QString, message);
        QFETCH(bool, cameraDenied);
        QFETCH(QString, outcome);
        // An empty reply cell leaves the server's seeded session in place. Otherwise the override
        // gives the status, the body and a delay of 0.
        if (!reply.isEmpty())
            fx->server->setOverride("start_session_url", {200, withBase(reply), 0});
        openDetail(QStringLiteral("208"));
        // The source belongs to the open page's bloc, so it can be set only after openDetail, and
        // it must be in place before "Start" asks for the permissions.
        if (cameraDenied)
            detailBloc()->setPermissionSource([] {
                Permissions p = allGranted();
                p[0].second = PermissionStatus::Denied;
                return p;
            });
        else
            detailBloc()->setPermissionSource(&allGranted);
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), QStringLiteral("Start"));
        click("courseDetailFooterButton");
        // The marker says that a snack is expected and no dialog. It is seven characters long, so
        // mid(7) leaves the message itself.
        if (message.startsWith(QLatin1String("<snack>"))) {
            QTRY_COMPARE(snackText(), message.mid(7));
            QVERIFY(!shown("fenwyraSessionDialog"));
            return;
        }
        QTRY_VERIFY(shown("fenwyraSessionDialog"));
        QVERIFY(!shown("courseDetailLoading"));
        // Visibility and text are checked separately. An empty title must hide the item and not
        // leave a blank line in the dialog.
        QCOMPARE(shown("fenwyraSessionTitle"), !title.isEmpty());
        QCOMPARE(textOf("fenwyraSessionTitle"), title);
        QCOMPARE(shown("fenwyraSessionMessage"), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(textOf("fenwyraSessionMessage"), message);
        QCOMPARE(shown("fenwyraSessionStart"), start);
        QCOMPARE(shown("fenwyraSessionAttend"), start);
        // The same button closes the dialog in both cases. It reads "Cancel" beside "Start" and
        // "Okay" when it stands alone.
        QCOMPARE(textOf("fenwyraSessionClose"), start ? QStringLiteral("Cancel") : QStringLiteral("Okay"));
        // Two rows have this title, so the refused-camera row is left out and the picture is taken
        // once.
        if (title == QLatin1String("Live: Banking Awareness doubt session") && !cameraDenied)
            screenshot("session-dialog");
        if (!start)
            return;
        click("fenwyraSessionStart");
        if (outcome == QLatin1String("zoom")) {
            QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("zoom-class"));
            // The sessionUrl value is parsed back into an address, so host and query can be
            // checked apart. The port changes between runs and is not compared.
            const QUrl opened(valueOf("sessionUrl"));
            QCOMPARE(opened.host(), QStringLiteral("127.0.0.1"));
            // Asha's name in place of the seed's "Guest", the other keys kept.
            const QString query = opened.query(QUrl::FullyEncoded);
            // The query is read fully encoded, so the doubled escapes stay visible. The name ends
            // in two = signs, each of which must read %253D here.
            QVERIFY2(query.contains(QStringLiteral("name=QXNoYSBWZXJtYQ%253D%253D")), qPrintable(query));
            QVERIFY2(!query.contains(QStringLiteral("Guest")), qPrintable(query));
            QTRY_VERIFY(!shown("fenwyraSessionDialog"));
        } else if (outcome == QLatin1String("Please provide all the permissions to continue.")) {
            // A refused permission keeps the dialog open, so the user can grant it and press
            // "Start" again. The short wait gives a dialog that closes late the time to do so
            // before the check.
            QTRY_COMPARE(snackText(), outcome);
            QTest::qWait(200);
            QVERIFY(shown("fenwyraSessionDialog"));
            QVERIFY(at(QStringLiteral("courseDetailScreen")));
        } else {
            // An address that cannot be started closes the dialog, unlike a refused permission,
            // since pressing again would use the same address.
            QTRY_COMPARE(snackText(), outcome);
            QTRY_VERIFY(!shown("fenwyraSessionDialog"));
            QVERIFY(at(QStringLiteral("courseDetailScreen")));
        }
    }

    // The session dialog opens with its main button focused: "Start" for a session with an address
    // (also when it opens again after "Cancel" closed it from the keyboard), else "Okay"; the key
    // that presses a button answers the dialog.
    void sessionDialogByKeyboard_data()
    {
        // The rows cover both confirming keys and both possible main buttons. "Okay" must leave
        // the user on the detail page, "Start" must lead to the live class.
        QTest::addColumn<QByteArray>("reply"); // "" the stand-in's own
        QTest::addColumn<bool>("again");       // "Cancel" closed it first, and it opened again
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("page"); // where the press leads
        QTest::newRow("Start, Return") << QByteArray() << false << int(Qt::Key_Return) << "fenwyraSessionStart"
                                       << "zoom-class";
        QTest::newRow("Start again, Space") << QByteArray() << true << int(Qt::Key_Space) << "fenwyraSessionStart"
                                            << "zoom-class";
        QTest::newRow("Okay alone, Return")
            << json("{'Success':true,'data':null}") << false << int(Qt::Key_Return) << "fenwyraSessionClose"
            << "course-detail";
    }
    void sessionDialogByKeyboard()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, again);
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(QString, page);
        if (!reply.isEmpty())
            fx->server->setOverride("start_session_url", {200, withBase(reply), 0});
        openDetail(QStringLiteral("208"));
        detailBloc()->setPermissionSource(&allGranted);
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), QStringLiteral("Start"));
        click("courseDetailFooterButton");
        QTRY_VERIFY(shown("fenwyraSessionDialog"));
        QTRY_COMPARE(focusedName(), focused);
        if (again) {
            // Going back from "Start" reaches "Cancel", which Space then presses. The focus was
            // therefore last on the closing button, and the reopened dialog must put it on "Start"
            // again.
            backtab();
            QCOMPARE(focusedName(), QStringLiteral("fenwyraSessionClose"));
            pressKey(Qt::Key_Space);
            QTRY_VERIFY(!shown("fenwyraSessionDialog"));
            click("courseDetailFooterButton");
            QTRY_VERIFY(shown("fenwyraSessionDialog"));
            QTRY_COMPARE(focusedName(), focused);
        }
        pressKey(Qt::Key(key));
        QTRY_VERIFY(!shown("fenwyraSessionDialog"));
        QTRY_COMPARE(router().currentPage()->name(), page);
        // The press must leave no popup behind on the new page. The list is read only after the
        // screen has settled, because a closing popup could still be counted.
        QTRY_VERIFY(settled());
        QCOMPARE(shownPopups(), QStringList());
    }

    // A refused connection or a time-out while opening ends in "No Internet Connection", no spinner.
    void escapedLoad_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::newRow("time-out") << true;
        QTest::newRow("refused") << false;
    }
    void escapedLoad()
    {
        QFETCH(bool, timeout);
        // The client from init waits up to 3000 ms. It is taken down and started again with 800
        // ms, so that a reply delayed by 3000 ms arrives well after the limit.
        cleanup();
        startWith(800);
        if (timeout)
            fx->server->setOverride("study_type_details", {200, std::nullopt, 3000});
        else
            fx->server.reset(); // its port now refuses
        router().push(QStringLiteral("course-detail"),
                      {{"title", "T"}, {"series_id", "201"}, {"study_type", "video_series"}});
        QTRY_VERIFY(at(QStringLiteral("courseDetailScreen")));
        // The same message is expected for a late reply and for a refused connection. The wait is
        // longer than the request limit, because the failure has to happen first.
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("No Internet Connection"), 10000);
        QVERIFY(!shown("courseDetailLoading"));
        // No series was loaded, so there is nothing for the footer to offer. In
        // escapedSessionRequest the series is already there and the footer must stay.
        QVERIFY(!shown("courseDetailFooter"));
    }

    // The same when asking for the live session.
    void escapedSessionRequest_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::newRow("time-out") << true;
        QTest::newRow("refused") << false;
    }
    void escapedSessionRequest()
    {
        QFETCH(bool, timeout);
        cleanup();
        startWith(800);
        // The detail is loaded while the server still answers normally. Only then is the fault put
        // in place, so that it hits the session request alone.
        openDetail(QStringLiteral("208"));
        QTRY_COMPARE(textOf("courseDetailFooterLabel"), QStringLiteral("Start"));
        if (timeout)
            fx->server->setOverride("start_session_url", {200, std::nullopt, 3000});
        else
            fx->server.reset();
        click("courseDetailFooterButton");
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("No Internet Connection"), 10000);
        QVERIFY(!shown("courseDetailLoading"));
        QVERIFY(!shown("fenwyraSessionDialog"));
        QVERIFY(shown("courseDetailFooter")); // the series stays
    }

    // Every video kind of the seed's topic: the controls shown and where each tap leads.
    void topicVideoTaps_data()
    {
        // The row number is the position in the seed's topic, so the order of the seeded videos
        // matters. A play tap either opens a route or, with an empty playRoute, shows the snack
        // given in playOutcome.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("playRoute");     // the route opened, or "" for a snack
        QTest::addColumn<QString>("playOutcome");   // a query value of that route, or the snack
        QTest::addColumn<QString>("downloadSnack"); // the snack of "download" ("" the dialog opens)
        QTest::newRow("recorded clip") << 0 << true << false << "class-video-player"
                                       << "network"
                                       << "";
        QTest::newRow("video-hosting link") << 1 << false << false << "class-youtube-player"
                                            << ""
                                            << "";
        QTest::newRow("Zoom") << 2 << false << false << "zoom-class"
                              << ""
                              << "";
        // A video without an address still shows its download button. The tap is answered by a
        // message, and the same holds for the play button.
        QTest::newRow("empty address") << 3 << true << false << ""
                                       << "Class not available to play."
                                       << "Unable to download this class. Please view online.";
        QTest::newRow("notes") << 4 << true << true << ""
                               << "Class not available to play."
                               << "Unable to download this class. Please view online.";
    }
    void topicVideoTaps()
    {
        QFETCH(int, row);
        QFETCH(bool, download);
        QFETCH(bool, pdf);
        QFETCH(QString, playRoute);
        QFETCH(QString, playOutcome);
        QFETCH(QString, downloadSnack);
        openVideos();
        // The live class's row asks for permissions before it opens. Granting them up front keeps
        // that row from ending in the refusal tested by zoomVideoRefusals.
        videosBloc()->setPermissionSource(&allGranted);
        const QString card = QStringLiteral("videoCard%1").arg(row);
        // The card in view (ListView.Contain).
        QVERIFY(
            QMetaObject::invokeMethod(find("viewContentList"), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 4)));
        // A ListView creates cards only near its visible part, so a card further down can be found
        // only after the list has been moved to it.
        QTRY_VERIFY(find(card));
        QCOMPARE(shown(card + "Download"), download);
        QCOMPARE(shown(card + "Pdf"), pdf);
        QCOMPARE(textOf(card + "PlayLabel"), QStringLiteral("Play Online"));
        // Only messages are tested here. The recorded clip's cell is empty because its download
        // opens the dialog, which the download tests cover.
        if (download && !downloadSnack.isEmpty()) {
            click(card + "Download");
            QTRY_COMPARE(snackText(), downloadSnack);
            // The snack must be gone before the play tap, whose own message is read from the same
            // place.
            dismissSnack();
        }
        if (pdf) {
            click(card + "Pdf");
            QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("class-pdf-viewer"));
            // The notes' address has a query with two keys. Both must survive as part of one route
            // value and not be cut at the ampersand.
            QVERIFY(valueOf("pdfUrl").endsWith(QStringLiteral("/media/class_notes.pdf?a=1&b=2")));
            QVERIFY(router().pop());
            QTRY_VERIFY(at(QStringLiteral("viewContentScreen")));
        }
        click(card + "Play");
        if (playRoute.isEmpty()) {
            QTRY_COMPARE(snackText(), playOutcome);
            QVERIFY(at(QStringLiteral("viewContentScreen")));
            return;
        }
        QTRY_COMPARE(router().currentPage()->name(), playRoute);
        if (playRoute == QLatin1String("class-video-player")) {
            // The cache was emptied in init, so the player must get the clip's own address and the
            // type "network".
            QCOMPARE(valueOf("videoUrl"), clipUrl());
            QCOMPARE(valueOf("type"), playOutcome);
        } else if (playRoute == QLatin1String("zoom-class")) {
            // The address must arrive exactly as seeded. No name is added to it here, unlike the
            // address that the detail's session dialog opens.
            QCOMPARE(valueOf("sessionUrl"),
                     fx->server->baseUrl().toString() + "/studentstartsession.php?meeting=90011");
        } else {
            QVERIFY(!valueOf("videoUrl").isEmpty());
        }
    }

    // Each row breaks one condition. The refused camera goes with a listed address, and the empty
    // and unlisted addresses go with granted permissions, so the message names the right cause.
    void zoomVideoRefusals_data()
    {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<QString>("snack");
        QTest::newRow("camera denied") << QByteArray("{{base}}/studentstartsession.php?meeting=1") << true
                                       << "Please provide all the permissions to continue.";
        QTest::newRow("empty") << QByteArray("") << false << "Class not available as of now.";
        QTest::newRow("unlisted host") << QByteArray("https://meet.elsewhere.example/s") << false
                                       << "Class not available as of now.";
    }
    void zoomVideoRefusals()
    {
        QFETCH(QByteArray, video);
        QFETCH(bool, denied);
        QFETCH(QString, snack);
        // Replaces the topic with a single live video whose address comes from the row. Its card
        // is therefore always the first one, and it must offer no download.
        fx->server->setOverride(
            "gettopicvideos",
            {200,
             withBase("{\"Success\":true,\"data\":[{\"id\":\"1\",\"video_title\":\"Live\",\"video\":\"" + video +
                      "\",\"video_urltype\":\"Zoom\",\"is_youtube\":\"false\"}]}"),
             0});
        openVideos();
        videosBloc()->setPermissionSource([denied] {
            Permissions p = allGranted();
            if (denied)
                p[0].second = PermissionStatus::Denied;
            return p;
        });
        QTRY_VERIFY(find("videoCard0"));
        QVERIFY(!shown("videoCard0Download"));
        click("videoCard0Play");
        QTRY_COMPARE(snackText(), snack);
        QTest::qWait(200);
        QVERIFY(at(QStringLiteral("viewContentScreen")));
    }

    // Two downloads at once each show and finish their own; a dismissed one shows "Play Online", and
    // a later "download" finds the stored copy.
    void twoDownloadsAtOnce()
    {
        // Both videos use the same file, but their addresses differ in the query. They are stored
        // and followed as two separate downloads.
        fx->server->setOverride(
            "gettopicvideos",
            {200,
             withBase(
                 json("{'Success':true,'data':[{'id':'1','video_title':'A','video':'{{base}}/media/class_clip.mp4?a'},"
                      "{'id':'2','video_title':'B','video':'{{base}}/media/class_clip.mp4?b'}]}")),
             0});
        devserver::DownloadFault slow;
        // Both transfers have to overlap long enough for the taps in between. The fault is set for
        // the path, so it slows the two addresses alike.
        slow.bytesPerSecond = 60000;
        fx->server->setDownloadFault(QStringLiteral("/media/class_clip.mp4"), slow);
        openVideos();
        click("videoCard0Download");
        QTRY_VERIFY(shown("videoCard0Dialog"));
        // Closing the dialog does not cancel the transfer. The count of two active transfers below
        // confirms that the first is still running beside the second.
        QTest::keyClick(window, Qt::Key_Escape); // dismissed: the transfer goes on
        QTRY_VERIFY(!shown("videoCard0Dialog"));
        QCOMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Online"));
        QVERIFY(shown("videoCard0Download"));
        click("videoCard1Download");
        QTRY_VERIFY(shown("videoCard1Dialog"));
        QTRY_COMPARE(fx->server->transfers().active, 2);
        // B's dialog shows B's progress only: A finishes first without closing it.
        QTRY_VERIFY_WITH_TIMEOUT(CustomCacheManager::instance()->getFileFromCache(clipUrl() + "?a").has_value(), 60000);
        // Checked as soon as the first file is in the cache. The second download started later at
        // the same rate, so its dialog must still be open.
        QVERIFY(shown("videoCard1Dialog"));
        QTRY_VERIFY_WITH_TIMEOUT(!shown("videoCard1Dialog"), 60000);
        QTRY_COMPARE(textOf("videoCard1PlayLabel"), QStringLiteral("Play Offline"));
        // The first file is stored, yet its card still reads "Play Online", because its dialog was
        // dismissed before the end. The label changes only after the next tap on its download.
        QCOMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Online"));
        fx->server->clearDownloadFaults();

        click("videoCard0Download");
        QTRY_VERIFY(shown("videoCard0Dialog"));
        // With the copy already stored the dialog may close before the test can look at it. Either
        // the finished state or a closed dialog is accepted here, and the next line insists on the
        // closing.
        QTRY_VERIFY(shown("videoLoadingDone") || !shown("videoCard0Dialog"));
        QTRY_VERIFY(!shown("videoCard0Dialog"));
        QTRY_COMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Offline"));
    }

    // After a failure the card must be back where it started: no dialog, "Play Online", and a
    // download button for another attempt.
    void failedDownloadClosesTheDialog()
    {
        devserver::DownloadFault notFound;
        // The server answers the clip's address with "not found". The video itself stays in the
        // topic, so the failure arises only after the download tap.
        notFound.status = 404;
        fx->server->setDownloadFault(QStringLiteral("/media/class_clip.mp4"), notFound);
        openVideos();
        click("videoCard0Download");
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Unable to download this class. Please view online."),
                                  10000);
        QVERIFY(!shown("videoCard0Dialog"));
        QCOMPARE(textOf("videoCard0PlayLabel"), QStringLiteral("Play Online"));
        QVERIFY(shown("videoCard0Download"));
    }
};

// The full main creates a GUI application, which the windows, key presses and clicks of these
// tests need.
QTEST_MAIN(CourseDetailScreens)
#include "tst_course_detail_screens.moc"
