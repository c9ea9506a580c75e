// The information screens on the real router, holders and QML against the in-process stand-in, for a
// signed-in student: the about index and its seven pages, the notifications (reached from the root
// page and from the common app bar's bell) with their link step on a fake platform, the order
// history, and the pictures of service HTML (the stand-in's fetched through the image cache, a local
// file neither read nor shown). With ZEN_SCREENSHOT_DIR set, the tests also save what they show.
#include "core/json/json.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/util/file_cache.h"
#include "core/util/url_launcher.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <algorithm>
#include <sys/inotify.h>
#include <unistd.h>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// The desktop as the tests want it: records what it is asked to open; has no program for the
// addresses in `noProgram` and fails to open those in `failing`.
class FakePlatform : public UrlLauncher {
public:
    // Holds every address passed to openUrl in order, so a test that expects one opening also
    // notices a second.
    QList<QUrl> opened;
    QStringList noProgram;
    QStringList failing;

protected:
    // An address listed in noProgram is answered here with no, and the link tests expect that it
    // then does not reach openUrl.
    bool canOpenUrl(const QUrl &url) const override { return !noProgram.contains(url.toString()); }
    bool openUrl(const QUrl &url) override
    {
        // The address is recorded before the outcome is decided, so an opening that fails is still
        // counted as having reached the platform.
        opened << url;
        return !failing.contains(url.toString());
    }
};

// Tells whether anything opened or read one file since the watch began.
class FileWatch {
public:
    // Make the watch after the file has been written, because writing it opens it too. The
    // descriptor is non-blocking so that touched() returns at once when nothing has happened.
    explicit FileWatch(const QString &path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FileWatch()
    {
        // Closing the descriptor also ends the watch that was added to it.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A watch that could not be set up would report no access whatever happened. Tests must check
    // this first, or they would pass without proving anything.
    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    bool touched()
    {
        char buffer[4096];
        // Reading takes the waiting events off the queue, so the answer is kept in m_touched and
        // stays true for later calls. With no event the read returns -1, which counts as not
        // touched.
        m_touched = m_touched || ::read(m_fd, buffer, sizeof buffer) > 0;
        return m_touched;
    }

private:
    int m_fd;
    int m_watch = -1;
    bool m_touched = false;
};

// The cached user most tests start with. Its id 1001 is what the requests for notifications and
// orders are expected to carry.
const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s;

using zen::test::centreOf;
using zen::test::collect;
using zen::test::itemsNamed;
using zen::test::sortByPlace;

// Whether nothing hides the item; true for none, as this file's assertions read it.
bool shown(QQuickItem *item)
{
    return zen::test::unhidden(item);
}

// The texts shown under `root`: every visible text item's and text editor's.
QStringList visibleTexts(QQuickItem *root)
{
    return zen::test::visibleTexts(root, true);
}

// Scene coordinates make items with different parents comparable, such as a heading and the HTML
// below it.
qreal sceneY(QQuickItem *item)
{
    return item->mapToScene(QPointF(0, 0)).y();
}

// Every link of a text item with a point (in scene coordinates) that activates it.
QList<QPair<QString, QPoint>> linksIn(QQuickItem *text)
{
    QList<QPair<QString, QPoint>> out;
    // Tries a grid of points 3 apart, row by row, and asks the item for the link at each. The
    // links thus come out from top to bottom, and one narrower and lower than 3 could fall between
    // the points.
    for (qreal y = 1; y < text->height(); y += 3) {
        for (qreal x = 1; x < text->width(); x += 3) {
            QString link;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
            // An address found before is skipped, so a link that covers many points is listed
            // once, with the first point that hit it. Two links to the same address also count as
            // one.
            if (link.isEmpty() || std::any_of(out.begin(), out.end(), [&](const auto &p) { return p.first == link; }))
                continue;
            // The point is where the link lies now. It is good for a click as long as the text is
            // neither scrolled nor laid out anew.
            out.append({link, text->mapToScene(QPointF(x, y)).toPoint()});
        }
    }
    return out;
}

QStringList linkNames(const QList<QPair<QString, QPoint>> &links)
{
    QStringList out;
    for (const auto &l : links)
        out << l.first;
    return out;
}

// Gives the nested braces of an assertion a type. The whole list is compared, so an additional
// form field fails a test just as a wrong value does.
QList<QPair<QString, QString>> form(std::initializer_list<QPair<QString, QString>> fields)
{
    return QList<QPair<QString, QString>>(fields);
}

} // namespace

// Every test gets its own platform, service and client: init starts them, cleanup takes them down,
// and a test that needs another start calls both steps itself. SceneDriver supplies the finding,
// clicking and key presses, while the slots here set up the replies and judge the result.
class TestInfoScreens : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::shared_ptr<FakePlatform> platform;
    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;

    // Counts as 0 once the server is gone. The value covers the time since the last clearRequests
    // or, without one, since the start.
    int requestCount(const QString &endpoint) const { return fx->server ? int(fx->requestsTo(endpoint)) : 0; }
    NavigationBloc *navigation() const { return AppBlocs::of(engine.get())->navigationBloc(); }

    // Opens the route (by a go: the stack becomes the route and its ancestors) and waits until it is
    // on screen and its transition is over.
    void open(const QString &name)
    {
        // A go replaces the stack, so what was open before is not below the new page. Tests that
        // need the page underneath kept use push instead.
        router().go(name);
        QTRY_VERIFY(router().currentPage()->name() == name && screen() && settled());
    }

    // The about tile at `index` (of `route`), scrolled into view.
    QQuickItem *tile(int index, const QString &route)
    {
        // Returns null when the grid or the tile is missing, which lets the caller name the route
        // in its failure message.
        QQuickItem *grid = inScreen(u"aboutGrid"_s);
        if (!grid)
            return nullptr;
        // A grid makes its tiles only for the part near the view, so the tile is brought in first
        // and the events processed before it is looked for. Contain moves no further than needed,
        // so a tile already in view leaves the grid where it is.
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* Contain */));
        QCoreApplication::processEvents();
        return itemsNamed(grid, u"aboutTile:"_s + route).value(0);
    }

    // Evaluates in the item's own QML context, so names imported there, such as Theme.error, can
    // be used and a test need not repeat the colour's value.
    QVariant evaluate(QQuickItem *scope, const QString &expression)
    {
        QQmlExpression e(qmlContext(scope), scope, expression);
        return e.evaluate();
    }

    // The order matters: the platform is made before the fixture that takes it, and the user, the
    // empty picture cache and the new router are in place before the client opens and reads them.
    void startApp(const QString &cachedUser, zen::test::ClientWindow how = {})
    {
        platform = std::make_shared<FakePlatform>();
        fx = std::make_unique<zen::test::ServiceFixture>(10000, u"machine-0001"_s, nullptr, platform);
        QVERIFY(fx->server->baseUrl().port() > 0);
        // Stored before the client opens, so the application comes up with this user. An empty
        // argument stores nothing.
        if (!cachedUser.isEmpty())
            fx->prefs->setString(u"CACHED_USER"_s, cachedUser);
        QDir(GeneralFileCache::directory()).removeRecursively(); // every picture comes from the stand-in
        // The router is reset for each start so that the page stack of the preceding test is not
        // carried over. Tests rely on beginning at /root.
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine, how));
        QTRY_VERIFY(screen() && settled());
    }

    // The text of the current page's body: its message when shown, else "".
    QString shownMessage(const QString &name) const
    {
        // A missing item and a hidden one both give an empty text. An expectation of "" therefore
        // says that no message is to be seen, not that the item exists.
        QQuickItem *m = inScreen(name);
        return m && shown(m) ? m->property("text").toString() : QString();
    }

private Q_SLOTS:
    void init()
    {
        // Pictures inside service HTML load on the image reader's thread: no object of theirs may be
        // made with a parent of another thread.
        QTest::failOnWarning(
            QRegularExpression(u"Cannot create children for a parent that is in a different thread"_s));
        // Tests that need another user replace the cached entry afterwards, before they open their
        // page.
        startApp(Asha);
    }

    void cleanup()
    {
        // The client is closed while its service still exists. Only then is the fixture released,
        // so no page outlives the server and the preferences it uses.
        closeClient(engine);
        fx.reset();
    }

    // ---- about --------------------------------------------------------------------------------

    void aboutRoad()
    {
        QCOMPARE(router().location(), u"/root"_s);
        // The page ids are kept to show later that Back returns to the very page left behind and
        // not to a new one with the same name.
        const int rootPage = router().currentPage()->pageId();
        // Pushed, not opened by a go, so that the root page stays below with its id.
        router().push(u"about"_s);
        QTRY_VERIFY(inScreen(u"aboutGrid"_s) && settled());
        QCOMPARE(pageNames(), (QStringList{"/root", "about"}));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"About Zenvaro"});

        // Seven tiles in two columns, each twice as wide as high, colours and pictures by position mod 4.
        const QStringList texts{"Our Organisation", "How to use Zenvaro App", "Founder",
                                "Our Team",         "Our Vision & Mission",   "Why Us",
                                "Our Experience"};
        const QStringList routes{"our-organization", "how-to-use", "founder",       "our-team",
                                 "our-vision",       "why-us",     "our-experience"};
        // Four colours and four pictures serve seven tiles: the tile at position 4 has the first
        // colour again, and the one at 6 the third.
        const QList<QColor> colours{QColor(0x58B3C9), QColor(0xEEBF6C), QColor(0x978FE1), QColor(0xE88295)};
        const QStringList images{"classroom.png", "online_test.png", "free_content.png", "modules.png"};
        QList<QQuickItem *> tiles;
        // Goes through the tiles by position, each call scrolling its tile into view, so those at
        // the end are checked even if the window does not show them at first.
        for (int i = 0; i < routes.size(); ++i) {
            QQuickItem *t = tile(i, routes[i]);
            QVERIFY2(t, qPrintable(routes[i]));
            QCOMPARE(visibleTexts(t), QStringList{texts[i]});
            QCOMPARE(t->property("color").value<QColor>(), colours[i % 4]);
            QQuickItem *image = itemsNamed(t, u"aboutTileImage"_s).value(0);
            QVERIFY(image);
            QVERIFY(image->property("source").toUrl().toString().endsWith(images[i % 4]));
            QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
            QCOMPARE(image->width(), 60.0);
            QCOMPARE(t->width(), 2 * t->height());
            tiles << t;
        }
        // Positions: left, right, then the next row.
        QQuickItem *grid = inScreen(u"aboutGrid"_s);
        // The loop may have left the grid scrolled down. The three places are compared with each
        // other, so they must be taken at one and the same scroll position.
        QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
        QTRY_VERIFY(tile(0, routes[0]) && tile(1, routes[1]) && tile(2, routes[2]));
        const QPointF first = tile(0, routes[0])->mapToScene(QPointF(0, 0));
        const QPointF second = tile(1, routes[1])->mapToScene(QPointF(0, 0));
        const QPointF third = tile(2, routes[2])->mapToScene(QPointF(0, 0));
        // Two tiles on one line, and the third below the first at the same left edge: that is
        // enough to show two columns filled row by row.
        QCOMPARE(first.y(), second.y());
        QVERIFY(first.x() < second.x());
        QVERIFY(third.y() > first.y());
        QCOMPARE(third.x(), first.x());
        snapshot(u"about-index"_s);

        // "Founder": root > about > founder, one request with the single field id=24.
        const int indexPage = router().currentPage()->pageId();
        // Cleared just before the click, so the single request counted below belongs to the
        // opening of this page.
        fx->server->clearRequests();
        click(tile(2, u"founder"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"founder"_s && settled());
        QCOMPARE(pageNames(), (QStringList{"/root", "about", "founder"}));
        QCOMPARE(router().location(), u"/root/about/founder"_s);
        QTRY_COMPARE(itemsNamed(screen(), u"aboutSection"_s).size(), 2);
        QCOMPARE(requestCount(u"getallotherpages"_s), 1);
        QCOMPARE(fx->lastRequest(u"getallotherpages"_s).form, form({{"id", "24"}}));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"Founder"});

        // Each section: the heading at weight 700, the HTML 1 unit below it.
        QList<QQuickItem *> titles = itemsNamed(screen(), u"aboutSectionTitle"_s);
        // The items are not assumed to be found in reading order. They are sorted by their place
        // on screen, so index 0 is the upper section in both lists.
        QList<QQuickItem *> contents = itemsNamed(screen(), u"aboutSectionContent"_s);
        sortByPlace(titles);
        sortByPlace(contents);
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles[0]->property("text").toString(), u"Meet our founder"_s);
        QCOMPARE(titles[1]->property("text").toString(), u"A message from the founder"_s);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(titles[i]->property("font").value<QFont>().weight(), QFont::Bold);
            // Measured from the lower edge of the heading to the top of the text, in scene
            // coordinates, the gap is 10.0.
            QCOMPARE(sceneY(contents[i]) - (sceneY(titles[i]) + titles[i]->height()), 10.0);
        }
        QVERIFY(contents[0]->property("text").toString().contains(u"Dr. Meera Raghavan"_s));
        // Waits for the pictures before the links are located, because a picture that arrives
        // later can move the text and make the points stale.
        QTRY_COMPARE(contents[0]->property("pendingImages").toInt(), 0);
        snapshot(u"about-founder"_s);

        // The https link reaches the platform; the file: link is plain text.
        const auto links = linksIn(contents[0]);
        QCOMPARE(linkNames(links), QStringList{"https://zenvaro.example.com/founder/interview"});
        QVERIFY(!contents[0]->property("text").toString().contains(u"file:"_s));
        // The click goes to the point that linksIn found, so the whole way from the mouse through
        // the text item to the platform is covered.
        QTest::mouseClick(window, Qt::LeftButton, {}, links[0].second);
        QTRY_COMPARE(platform->opened, QList<QUrl>{QUrl(u"https://zenvaro.example.com/founder/interview"_s)});
        // No message on screen means the opening was taken as successful.
        QCOMPARE(snackText(), QString());

        // Back: the same index page; back again: the same root page, and no request on the way.
        fx->server->clearRequests();
        click(inScreen(u"appBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"about"_s && settled());
        QCOMPARE(router().currentPage()->pageId(), indexPage);
        click(inScreen(u"appBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"/root"_s && settled());
        QCOMPARE(router().currentPage()->pageId(), rootPage);
        QCOMPARE(pageNames(), QStringList{"/root"});
        // That nothing is sent can't be waited for as an event, so a late request gets 200 ms to
        // show itself before the count is checked.
        QTest::qWait(200);
        QCOMPARE(fx->server->requests().size(), 0);
    }

    // The row's tag is also the text of the tile, which may differ from the title of its page: the
    // tile says "Our Organisation" and the page "Our Organization". The ids do not follow the
    // position, since the tile at 1 asks for 12 and the one at 5 for 28.
    void aboutTiles_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::newRow("Our Organisation") << 0 << "our-organization"
                                          << "Our Organization"
                                          << "23";
        QTest::newRow("How to use Zenvaro App") << 1 << "how-to-use"
                                                << "How To Use Zenvaro App"
                                                << "12";
        QTest::newRow("Founder") << 2 << "founder"
                                 << "Founder"
                                 << "24";
        QTest::newRow("Our Team") << 3 << "our-team"
                                  << "Our Team"
                                  << "25";
        QTest::newRow("Our Vision & Mission") << 4 << "our-vision"
                                              << "Our Vision & Mission"
                                              << "26";
        QTest::newRow("Why Us") << 5 << "why-us"
                                << "Why Us"
                                << "28";
        QTest::newRow("Our Experience") << 6 << "our-experience"
                                        << "Our Experience"
                                        << "29";
    }
    // The tile named by the row goes to its route, whose page shows its title and asks once for its id.
    void aboutTiles()
    {
        QFETCH(int, position);
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(QString, id);
        open(u"about"_s);
        QQuickItem *t = tile(position, route);
        QVERIFY(t);
        // The tag is read back as the expected tile text, so renaming a row changes what the test
        // asks for.
        QCOMPARE(visibleTexts(t), QStringList{QString::fromUtf8(QTest::currentDataTag())});
        click(t);
        QTRY_VERIFY(router().currentPage()->name() == route && settled());
        QCOMPARE(router().location(), u"/root/about/"_s + route);
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{title});
        QTRY_VERIFY(!itemsNamed(screen(), u"aboutSection"_s).isEmpty());
        QCOMPARE(requestCount(u"getallotherpages"_s), 1);
        QCOMPARE(fx->lastRequest(u"getallotherpages"_s).form, form({{"id", id}}));
        // All seven routes share one kind of holder. What tells the pages apart is the id they
        // send and the title they show.
        QCOMPARE(router().currentPage()->bloc()->metaObject()->className(), "zen::about::OurOrganizationBloc");
    }

    // Two outcomes are easy to confuse: a successful reply without a list or with an empty one
    // gives a blank page, while a refusal, a bad status, an unreadable body or a lost connection
    // gives the failure text.
    void aboutStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: no override; "refused": the stand-in is gone
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("titles");   // of the cards, when the page loaded
        QTest::addColumn<QStringList>("contents"); // their texts as shown
        const QString failed = u"Failed to fetch data"_s;
        QTest::newRow("refusal") << 200 << R"({"Success":false,"Message":"x"})"_ba << failed << QStringList()
                                 << QStringList();
        QTest::newRow("no data") << 200 << R"({"Success":true})"_ba << QString() << QStringList() << QStringList();
        QTest::newRow("empty list") << 200 << R"({"Success":true,"data":[]})"_ba << QString() << QStringList()
                                    << QStringList();
        // A null title still makes a card, with an empty heading. The lists expected here hold one
        // empty text, which is not the same as an empty list.
        QTest::newRow("null title")
            << 200 << R"({"Success":true,"data":[{"id":"1","title":null,"page_content":"<p>Body</p>"}]})"_ba
            << QString() << QStringList{""} << QStringList{"Body"};
        QTest::newRow("null element") << 200 << R"({"Success":true,"data":[null]})"_ba << QString() << QStringList{""}
                                      << QStringList{""};
        QTest::newRow("status 500") << 500 << QByteArray() << failed << QStringList() << QStringList();
        QTest::newRow("not JSON") << 200 << "<html>busy</html>"_ba << failed << QStringList() << QStringList();
        QTest::newRow("a numeric title") << 200 << R"({"Success":true,"data":[{"title":5}]})"_ba << failed
                                         << QStringList() << QStringList();
        // The status is not used in this row, because the server is taken away and no override is
        // set.
        QTest::newRow("refused connection") << 0 << "refused"_ba << failed << QStringList() << QStringList();
    }
    void aboutStates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, contents);
        // Has to happen before the page is opened, since the page sends its request on opening. An
        // empty body becomes "no body given", which is not an override with an empty text.
        if (body == "refused")
            fx->server.reset();
        else
            fx->server->setOverride(u"getallotherpages"_s,
                                    {status, body.isEmpty() ? std::nullopt : std::optional(body), 0, 0});
        open(u"our-team"_s);
        auto *bloc = router().currentPage()->bloc();
        // Waits for the holder's final state first. Checked earlier, an expected empty message
        // would be met by a page that is still loading.
        QTRY_VERIFY(bloc->property("kind").toInt() >= 2); // loaded or failed
        QTRY_VERIFY(settled());
        QCOMPARE(shownMessage(u"aboutPageMessage"_s), message);
        QVERIFY(!shown(inScreen(u"loadingIndicator"_s)));

        QList<QQuickItem *> cardTitles = itemsNamed(screen(), u"aboutSectionTitle"_s);
        QList<QQuickItem *> cardContents = itemsNamed(screen(), u"aboutSectionContent"_s);
        sortByPlace(cardTitles);
        sortByPlace(cardContents);
        QStringList shownTitles, shownContents;
        // Hidden items may exist in the scene, so only those that can be seen are collected. A
        // card that is hidden would otherwise count as shown.
        for (QQuickItem *t : cardTitles)
            if (shown(t))
                shownTitles << t->property("text").toString();
        for (QQuickItem *c : cardContents)
            if (shown(c))
                shownContents
                    << QTextDocumentFragment::fromHtml(c->property("text").toString()).toPlainText().trimmed();
        QCOMPARE(shownTitles, titles);
        QCOMPARE(shownContents, contents);
        // The rows whose list has an empty title do not come in here, because their list of titles
        // has one element.
        if (message.isEmpty() && titles.isEmpty()) // an empty page: nothing but the app bar's title
            QCOMPARE(visibleTexts(inScreen(u"aboutPageBody"_s)), QStringList());
    }

    // A slow answer: the progress indicator first, then the page.
    void aboutDelayShowsTheIndicator()
    {
        // The override has no body, so the usual sections still arrive, only 4000 ms late.
        fx->server->setOverride(u"getallotherpages"_s, {200, std::nullopt, 4000, 1});
        open(u"why-us"_s);
        // open() returns when the transition is over, which is expected to be well before the
        // delayed answer, so the indicator can still be seen here.
        QVERIFY(shown(inScreen(u"loadingIndicator"_s)));
        QCOMPARE(shownMessage(u"aboutPageMessage"_s), QString());
        // The limit is raised to 15 seconds because the default of 5 would leave little room after
        // a delay of 4.
        QTRY_VERIFY_WITH_TIMEOUT(!itemsNamed(screen(), u"aboutSection"_s).isEmpty(), 15000);
        QVERIFY(!shown(inScreen(u"loadingIndicator"_s)));
        // A long wait must not make the page ask a second time.
        QCOMPARE(requestCount(u"getallotherpages"_s), 1);
    }

    // ---- notifications --------------------------------------------------------------------------

    // From the root page: root > notification, and back to the same root page without a request.
    void notificationsFromTheRootPage()
    {
        // Remembered to show that Back uncovers the same root page. A new one would have another
        // id and would load its dashboard again.
        const int rootPage = router().currentPage()->pageId();
        QQuickItem *bell = nullptr;
        // The assignment sits inside the condition, so the bell is looked up anew at each try
        // until it exists.
        QTRY_VERIFY((bell = inScreen(u"homeAppBarNotification"_s)));
        click(bell);
        QTRY_VERIFY(router().currentPage()->name() == u"notification"_s && settled());
        QCOMPARE(pageNames(), (QStringList{"/root", "notification"}));
        QTRY_COMPARE(itemsNamed(screen(), u"notificationItem"_s).size(), 4);
        QCOMPARE(requestCount(u"userNotification"_s), 1);

        // Clears the first request for the notifications as well, so both counts below must be 0
        // for the way back alone.
        fx->server->clearRequests();
        click(inScreen(u"notificationAppBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"/root"_s && settled());
        QCOMPARE(router().currentPage()->pageId(), rootPage);
        QTest::qWait(200);
        // The dashboard is not loaded again (its pictures may be fetched again by the cache).
        QCOMPARE(requestCount(u"dashboard"_s), 0);
        QCOMPARE(requestCount(u"userNotification"_s), 0);
    }

    // The common app bar's bell pushes the notifications over the page that has it; their own app bar
    // has the arrow and the title and no bell; Back returns below.
    void notificationsFromTheCommonAppBar()
    {
        open(u"about"_s);
        const int indexPage = router().currentPage()->pageId();
        click(inScreen(u"appBarNotification"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"notification"_s && settled());
        QCOMPARE(pageNames(), (QStringList{"/root", "about", "notification"}));
        QTRY_COMPARE(itemsNamed(screen(), u"notificationItem"_s).size(), 4);
        // The page has neither the bell nor its badge, so it can't push a second copy of itself
        // from its own app bar.
        QVERIFY(itemsNamed(screen(), u"appBarNotification"_s).isEmpty());
        QVERIFY(itemsNamed(screen(), u"appBarBadge"_s).isEmpty());
        QVERIFY(shown(inScreen(u"notificationAppBarBack"_s)));
        QCOMPARE(visibleTexts(inScreen(u"notificationAppBarTitle"_s)), QStringList{"Notifications"});
        QCOMPARE(inScreen(u"notificationAppBarTitle"_s)->property("font").value<QFont>().weight(), QFont::Bold);

        click(inScreen(u"notificationAppBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"about"_s && settled());
        // The same id shows that the index page stayed alive under the notifications.
        QCOMPARE(router().currentPage()->pageId(), indexPage);
    }

    // The signed-in student's notifications in reply order, each card laid out as designed; the
    // request carries only the student's id; the bells' count stays as it was.
    void notificationItems()
    {
        open(u"about"_s);
        // The count is set by hand to a value that differs from the four notifications in the
        // reply, so a page that wrote its own count to the bell would be noticed.
        navigation()->setNotificationCount(3);
        QTRY_COMPARE(inScreen(u"appBarBadgeText"_s)->property("text").toString(), u"3"_s);
        router().push(u"notification"_s);
        QTRY_VERIFY(router().currentPage()->name() == u"notification"_s && settled());
        QTRY_COMPARE(itemsNamed(screen(), u"notificationItem"_s).size(), 4);
        QCOMPARE(fx->lastRequest(u"userNotification"_s).form, form({{"user_id", "1001"}}));

        QList<QQuickItem *> cards = itemsNamed(screen(), u"notificationItem"_s);
        sortByPlace(cards);
        // These lists follow the order of the reply. The cards are sorted by place before
        // comparison, so a changed order on screen fails.
        const QStringList titles{"Mock test results are out", "New batch starts Monday", "Timetable for the week",
                                 "Holiday notice"};
        const QList<bool> pictures{true, false, true, false};
        // The time is shown as the service words it. The last one, "2 days ago", is no date and
        // shows that nothing tries to parse it.
        const QStringList times{"14 Nov 2026, 09:30 AM", "12 Nov 2026, 06:15 PM", "10 Nov 2026, 11:00 AM",
                                "2 days ago"};
        for (int i = 0; i < cards.size(); ++i) {
            QQuickItem *card = cards[i];
            QQuickItem *title = itemsNamed(card, u"notificationTitle"_s).value(0);
            QQuickItem *description = itemsNamed(card, u"notificationDescription"_s).value(0);
            QQuickItem *divider = itemsNamed(card, u"notificationDivider"_s).value(0);
            QQuickItem *picture = itemsNamed(card, u"notificationImage"_s).value(0);
            QQuickItem *time = itemsNamed(card, u"notificationTimestamp"_s).value(0);
            QVERIFY(title && description && divider && picture && time);
            QCOMPARE(title->property("text").toString(), titles[i]);
            // Compared with the theme's own value, so a change of the theme does not break the
            // test as long as the title uses that colour.
            QCOMPARE(title->property("color").value<QColor>(), evaluate(title, u"Theme.error"_s).value<QColor>());
            QCOMPARE(title->property("font").value<QFont>().weight(), QFont::Bold);
            QCOMPARE(divider->height(), 1.0);
            // The picture item exists on each card but is hidden where the notification has no
            // picture.
            QCOMPARE(shown(picture), pictures[i]);
            QCOMPARE(time->property("text").toString(), times[i]);
            // Top to bottom: title, description, divider, (picture), time; the card is the list's width.
            QVERIFY(sceneY(title) < sceneY(description));
            QVERIFY(sceneY(description) + description->height() <= sceneY(divider));
            QVERIFY(sceneY(divider) < sceneY(time));
            if (pictures[i]) {
                // The box is 150 high and as wide as the description. It is fully placed between
                // the divider and the time, with 5.0 left before the time.
                QCOMPARE(picture->height(), 150.0);
                QCOMPARE(picture->width(), description->width());
                QTRY_VERIFY(picture->property("loaded").toBool());
                QVERIFY(sceneY(divider) < sceneY(picture));
                QCOMPARE(sceneY(time) - (sceneY(picture) + picture->height()), 5.0);
            }
        }
        // The card is 30 narrower than the screen, the margins of both sides together.
        QCOMPARE(cards[0]->width(), screen()->width() - 30);
        // Only the https and mailto links are links; the file: and custom ones are plain text.
        auto description = [&](int i) { return itemsNamed(cards[i], u"notificationDescription"_s).value(0); };
        // The address is what counts here, and the comparison is with the complete list, so a link
        // of a refused scheme that stayed active would appear as an extra entry.
        QCOMPARE(linkNames(linksIn(description(0))), QStringList{"https://zenvaro.example.com/results/ssc-cgl-3"});
        QCOMPARE(linkNames(linksIn(description(1))), QStringList{"mailto:support@zenvaro.example.com"});
        QCOMPARE(linkNames(linksIn(description(2))), QStringList());
        snapshot(u"notifications"_s);

        // A tap on a link goes to the platform.
        QTest::mouseClick(window, Qt::LeftButton, {}, linksIn(description(0)).value(0).second);
        QTRY_COMPARE(platform->opened, QList<QUrl>{QUrl(u"https://zenvaro.example.com/results/ssc-cgl-3"_s)});
        QCOMPARE(snackText(), QString());
        // Neither opening the page nor following a link has changed the count, and the badge on
        // the page below still shows it after Back.
        QCOMPARE(navigation()->notificationCountValue(), 3);
        click(inScreen(u"notificationAppBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"about"_s && settled());
        QCOMPARE(inScreen(u"appBarBadgeText"_s)->property("text").toString(), u"3"_s);
    }

    // The keyboard reads the whole list: Tab takes the cards in reply order after the app bar, each
    // brought into view, and the arrow and page keys scroll the list, the focus staying on a card in
    // view; in a window too low for the four cards.
    void notificationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("moves"); // "step", "page" or "end" from the top
        QTest::newRow("Down") << int(Qt::Key_Down) << "step";
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "page";
        QTest::newRow("End") << int(Qt::Key_End) << "end";
    }
    void notificationKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, moves);
        // The client that init opened is closed and started again with an activated window,
        // because keyboard focus needs the window to be active.
        cleanup();
        startApp(Asha, {.activate = true});
        // Made low on purpose: the test is about scrolling and needs more cards than fit.
        window->resize(1024, 600);
        QTRY_COMPARE(window->height(), 600);
        router().push(u"notification"_s);
        QTRY_VERIFY(router().currentPage()->name() == u"notification"_s && settled());
        QTRY_COMPARE(itemsNamed(screen(), u"notificationItem"_s).size(), 4);
        QQuickItem *list = inScreen(u"notificationList"_s);
        QVERIFY(list);
        const qreal height = list->height();
        // States the precondition openly. If the cards fitted, the scrolling checks below would
        // say nothing, so the test stops here with a clear reason.
        QVERIFY2(list->property("contentHeight").toReal() > height + 100, "the cards fit: nothing to scroll");
        const auto titleOf = [](QQuickItem *card) {
            return card ? itemsNamed(card, u"notificationTitle"_s).value(0)->property("text").toString() : QString();
        };
        // In view: whole, or (a card taller than the list) from its top.
        const auto inView = [&](QQuickItem *card) {
            // The card's box is taken in the list's coordinates, where 0 is the upper edge of the
            // view. A card taller than the list can't be whole, so it is enough that its top is
            // inside, with half a unit of tolerance for rounding.
            const QRectF box = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
            return wholeInView(card) || (box.height() > height && box.top() >= -0.5 && box.top() < height);
        };

        // Gives the names that had the focus on the way. The back arrow must be among them, which
        // shows that the app bar comes before the cards.
        const QStringList before = tabTo(u"notificationItem"_s);
        QVERIFY2(focusedNamed(u"notificationItem"_s), qPrintable(before.join(u", "_s)));
        QVERIFY(before.contains(u"notificationAppBarBack"_s));
        const QStringList titles{"Mock test results are out", "New batch starts Monday", "Timetable for the week",
                                 "Holiday notice"};
        for (int i = 0; i < titles.size(); ++i) {
            // The first card already has the focus from tabTo, so Tab is pressed before the
            // second, third and fourth card only.
            if (i > 0)
                tab();
            QQuickItem *card = focusedNamed(u"notificationItem"_s);
            QCOMPARE(titleOf(card), titles[i]);
            QVERIFY2(inView(card), qPrintable(titles[i]));
        }
        // Moving the focus alone must have scrolled the list, since no scrolling key has been
        // pressed yet.
        QVERIFY(list->property("contentY").toReal() > 0);

        // Back to the first card at the top, then the key.
        for (int i = 0; i < 3; ++i)
            backtab();
        // Three steps back from the fourth card lead to the first. The position is then taken as
        // the starting point for the key.
        QCOMPARE(titleOf(focusedNamed(u"notificationItem"_s)), titles[0]);
        const qreal top = list->property("contentY").toReal();
        pressKey(Qt::Key(key));
        const qreal y = list->property("contentY").toReal();
        // The lowest position the list can take: the end of its content plus the bottom margin,
        // less the height of the view. originY is included because a list's content need not begin
        // at 0.
        const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal() +
                          list->property("bottomMargin").toReal() - height;
        // Down moves by 48. Page Down moves by the height less 48, so a strip of the old view
        // remains: a list 500 high moves by 452, or less when the end comes first. End goes
        // straight to the last position.
        if (moves == u"step"_s)
            QCOMPARE(y, top + 48);
        else if (moves == u"page"_s)
            QCOMPARE(y, std::min(end, top + height - 48));
        else
            QCOMPARE(y, end);
        // The focus may have passed to another card, which is fine. What counts is that some card
        // has it and that a part of that card is in view.
        QQuickItem *card = focusedNamed(u"notificationItem"_s);
        QVERIFY2(card, qPrintable(focusedName()));
        const QRectF box = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
        QVERIFY2(box.bottom() > 0 && box.top() < height, qPrintable(titleOf(card)));
        // Home goes back to the top, above the list's margin.
        pressKey(Qt::Key_Home);
        // The top margin lies before the content, so the topmost position is originY less that
        // margin and may be negative.
        QCOMPARE(list->property("contentY").toReal(),
                 list->property("originY").toReal() - list->property("topMargin").toReal());
        // None of the keys was taken for navigation: the same two pages are still open.
        QCOMPARE(pageNames(), (QStringList{u"/root"_s, u"notification"_s}));
    }

    // The first three rows all send "0" but for different reasons, and the log line tells them
    // apart. The last row has a good id and expects no particular line.
    void notificationUser_data()
    {
        QTest::addColumn<QString>("cached");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("logged");
        QTest::newRow("nobody") << QString() << "0"
                                << "Nobody is signed in; the request sends the user id 0";
        QTest::newRow("a damaged entry") << "{broken"
                                         << "0"
                                         << "The cached user can't be read";
        QTest::newRow("a user without id") << R"({"email":"a@b.c"})"
                                           << "0"
                                           << "The signed-in user has no id";
        QTest::newRow("another student") << R"({"id":"1003","name":"Priya"})"
                                         << "1003" << QString();
    }
    // The id sent comes from the guarded read of the cached user; "0" for nobody (logged).
    void notificationUser()
    {
        QFETCH(QString, cached);
        QFETCH(QString, sent);
        QFETCH(QString, logged);
        // The client is already running with the usual student here. The entry is changed before
        // the page opens, and the id sent shows that the page goes by the current entry.
        if (cached.isEmpty())
            fx->prefs->remove(u"CACHED_USER"_s);
        else
            fx->prefs->setString(u"CACHED_USER"_s, cached);
        // The capture begins before the page is opened, so the line written while the request is
        // prepared is caught.
        zentest::LogCapture logs;
        open(u"notification"_s);
        // In all four rows the reply holds no notifications, so the same message serves as the
        // sign that the answer has arrived and the request can be looked at.
        QTRY_COMPARE(shownMessage(u"notificationMessage"_s), u"No notifications available"_s);
        QCOMPARE(fx->lastRequest(u"userNotification"_s).form, form({{"user_id", sent}}));
        if (!logged.isEmpty())
            QVERIFY2(logs.contains(logged), qPrintable(logs.joined()));
    }

    // The message depends on where the reply fails. A refusal shows the service's own words, or
    // "Server Failure" without any; a reply that can't be read or has no list shows "Invalid data
    // format". Only the unreadable or incomplete replies and the lost connection are logged as
    // errors.
    void notificationStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // "refused": the stand-in is gone
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("errorLogged");
        QTest::newRow("empty list") << 200 << R"({"Success":true,"data":[]})"_ba
                                    << "No notifications available" << false;
        QTest::newRow("no data") << 200 << R"({"Success":true})"_ba
                                 << "Invalid data format" << true;
        QTest::newRow("refusal") << 200 << R"({"Success":false,"Message":"x"})"_ba
                                 << "x" << false;
        QTest::newRow("refusal without message") << 200 << R"({"Success":false})"_ba
                                                 << "Server Failure" << false;
        QTest::newRow("status 500") << 500 << QByteArray() << "Server Failure" << false;
        // The reader takes a null reply as an empty record, so it ends like a refusal without a
        // message and not like a wrong format.
        QTest::newRow("null") << 200 << "null"_ba
                              << "Server Failure" << false;
        QTest::newRow("numeric id") << 200 << R"({"Success":true,"data":[{"id":7001,"title":"t"}]})"_ba
                                    << "Invalid data format" << true;
        QTest::newRow("numeric read_status") << 200 << R"({"Success":true,"data":[{"id":"1","read_status":0}]})"_ba
                                             << "Invalid data format" << true;
        QTest::newRow("not JSON") << 200 << "oops"_ba
                                  << "Invalid data format" << true;
        QTest::newRow("refused connection") << 0 << "refused"_ba
                                            << "No Internet Connection" << true;
    }
    void notificationStates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, errorLogged);
        // The connection or the reply is changed before the page opens, because the request goes
        // out with the opening.
        if (body == "refused")
            fx->server.reset();
        else
            fx->server->setOverride(u"userNotification"_s,
                                    {status, body.isEmpty() ? std::nullopt : std::optional(body), 0, 0});
        zentest::LogCapture logs;
        open(u"notification"_s);
        QTRY_COMPARE(shownMessage(u"notificationMessage"_s), message);
        QVERIFY(!shown(inScreen(u"loadingIndicator"_s)));
        QVERIFY(itemsNamed(screen(), u"notificationItem"_s).isEmpty());
        // The comparison works in both directions: a missing error line fails the row, and so does
        // an error logged for an ordinary refusal.
        bool critical = false;
        for (const zentest::LogLine &line : logs.all())
            critical |= line.type == QtCriticalMsg;
        QVERIFY2(critical == errorLogged, qPrintable(logs.joined()));
    }

    // The two expectations are independent. A refused scheme shows the message without reaching
    // the platform, a failed opening reaches it and shows the message, and an address with no
    // program does neither.
    void notificationLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("reachesPlatform");
        QTest::addColumn<QString>("shownText");
        const QString failed = u"Unable to launch url."_s;
        QTest::newRow("https") << "https://zenvaro.example.com/results" << true << QString();
        QTest::newRow("mailto") << "mailto:support@zenvaro.example.com" << true << QString();
        QTest::newRow("file") << "file:///home/student/Downloads/timetable.pdf" << false << failed;
        QTest::newRow("custom scheme") << "zenvaro://timetable/week-46" << false << failed;
        QTest::newRow("a failed open") << "https://fails.example.com/page" << true << failed;
        QTest::newRow("no program for it") << "https://noprogram.example.com/page" << false << QString();
    }
    // The link step of a notification's description, on a fake platform.
    void notificationLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, reachesPlatform);
        QFETCH(QString, shownText);
        // The fake compares complete addresses, so these entries must match the links in the rows
        // letter for letter. They have no effect on the other rows.
        platform->failing << u"https://fails.example.com/page"_s;
        platform->noProgram << u"https://noprogram.example.com/page"_s;
        open(u"notification"_s);
        QTRY_COMPARE(itemsNamed(screen(), u"notificationDescription"_s).size(), 4);
        QQuickItem *description = itemsNamed(screen(), u"notificationDescription"_s).first();
        // The signal is raised directly, so the link need not occur in the text. This reaches the
        // step after the text item even for schemes that would not be left as links in a shown
        // description.
        QMetaObject::invokeMethod(description, "linkActivated", Q_ARG(QString, link));
        if (shownText.isEmpty()) {
            // For a message that must not appear there is nothing to wait for, so it gets 300 ms
            // to show up first.
            QTest::qWait(300);
            QCOMPARE(snackText(), QString());
        } else {
            QTRY_COMPARE(snackText(), shownText);
        }
        // Comparing the whole list also fails if the address is opened twice.
        QCOMPARE(platform->opened, reachesPlatform ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
        QCOMPARE(router().currentPage()->name(), u"notification"_s);
    }

    // ---- transactions ---------------------------------------------------------------------------

    // One "myorders" with only the student's id, logged as its answer and not its body; a card per
    // order with the hand icon and the order's message beside it.
    void transactionCards()
    {
        // Started before the page opens so that the lines about the request are included.
        zentest::LogCapture logs;
        open(u"my-transaction"_s);
        QTRY_COMPARE(itemsNamed(screen(), u"myTransactionItem"_s).size(), 3);
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{"My Transaction"});
        QCOMPARE(requestCount(u"myorders"_s), 1);
        QCOMPARE(fx->lastRequest(u"myorders"_s).form, form({{"userid", "1001"}}));
        // The first check makes the second one meaningful: the answer was logged, so the absence
        // of a body line is not just the absence of any logging.
        QVERIFY(!logs.startingWith(u"RESPONSE: "_s).isEmpty());
        QVERIFY2(!logs.contains(u"BODY: "_s), qPrintable(logs.joined()));

        QList<QQuickItem *> cards = itemsNamed(screen(), u"myTransactionItem"_s);
        sortByPlace(cards);
        // One text per card that is found in that order's message. The second order is recognised
        // by the word "failed" and not by a number.
        const QStringList orders{"#50011", "failed", "#50013"};
        for (int i = 0; i < cards.size(); ++i) {
            QQuickItem *icon = itemsNamed(cards[i], u"myTransactionIcon"_s).value(0);
            QQuickItem *html = itemsNamed(cards[i], u"myTransactionMessageHtml"_s).value(0);
            QVERIFY(icon && html);
            QVERIFY(shown(icon));
            QCOMPARE(icon->property("status").toInt(), 1); // Image.Ready
            QVERIFY(icon->property("source").toUrl().toString().endsWith(u"icons/hand_emoji.svg"_s));
            QVERIFY(html->property("text").toString().contains(orders[i]));
            QCOMPARE(sceneY(icon), sceneY(html)); // side by side, aligned to the top
            // The right edge of the icon lies left of the text's left edge, so the two do not
            // overlap.
            QVERIFY(icon->mapToScene(QPointF(icon->width(), 0)).x() < html->mapToScene(QPointF(0, 0)).x());
            QCOMPARE(cards[i]->width(), screen()->width() - 30);
        }
        QCOMPARE(linkNames(linksIn(itemsNamed(cards[1], u"myTransactionMessageHtml"_s).first())),
                 QStringList{"https://zenvaro.example.com/help/payments"});
        snapshot(u"transactions"_s);
    }

    // An order without "message": the icon alone on its card.
    void transactionWithoutMessage()
    {
        // Another student, whose second order comes without a message. The entry is replaced
        // before opening, since the request takes the id from it.
        fx->prefs->setString(u"CACHED_USER"_s, uR"({"id":"1002","name":"Rohan"})"_s);
        open(u"my-transaction"_s);
        QTRY_COMPARE(itemsNamed(screen(), u"myTransactionItem"_s).size(), 2);
        QCOMPARE(fx->lastRequest(u"myorders"_s).form, form({{"userid", "1002"}}));
        QList<QQuickItem *> cards = itemsNamed(screen(), u"myTransactionItem"_s);
        sortByPlace(cards);
        QQuickItem *html = itemsNamed(cards[1], u"myTransactionMessageHtml"_s).first();
        QQuickItem *icon = itemsNamed(cards[1], u"myTransactionIcon"_s).first();
        QCOMPARE(html->property("text").toString(), QString());
        QVERIFY(shown(icon));
        // The card is as high as the icon plus 30, so the empty text adds no height of its own.
        QCOMPARE(cards[1]->height(), icon->height() + 30);
    }

    // No loading state: the progress indicator holds until the delayed answer.
    void transactionIndicatorHolds()
    {
        // An answer late enough that a busy machine still sees the wait.
        fx->server->setOverride(u"myorders"_s, {200, std::nullopt, 4000, 1});
        open(u"my-transaction"_s);
        auto *bloc = router().currentPage()->bloc();
        QVERIFY(shown(inScreen(u"loadingIndicator"_s)));
        // Looks a second time after 800 ms, still well inside the delay, to show that the
        // indicator stays and does not just appear during the transition.
        QTest::qWait(800);
        QVERIFY(shown(inScreen(u"loadingIndicator"_s)));
        // The holder remains in its initial state while it waits, so the page must take that
        // state, and not a separate one for loading, as the sign to show the indicator.
        QCOMPARE(bloc->property("kind").toInt(), 0); // MyTransactionInitial
        QTRY_VERIFY_WITH_TIMEOUT(!itemsNamed(screen(), u"myTransactionItem"_s).isEmpty(), 15000);
        QVERIFY(!shown(inScreen(u"loadingIndicator"_s)));
    }

    void transactionStates_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: no override; "refused": the stand-in is gone
        QTest::addColumn<QString>("message"); // "" : an empty page without text
        QTest::newRow("no orders") << "1003" << 200 << QByteArray() << QString();
        QTest::newRow("no data") << "1001" << 200 << R"({"Success":true})"_ba
                                 << "No data available";
        QTest::newRow("refusal") << "1001" << 200 << R"({"Success":false,"Message":"x"})"_ba
                                 << "x";
        QTest::newRow("status 500") << "1001" << 500 << QByteArray() << "Server Failure";
        QTest::newRow("null") << "1001" << 200 << "null"_ba
                              << "Server Failure";
        // One amount sent as a number makes the strict reader throw, so the order's good orderid
        // is lost as well and no card appears.
        QTest::newRow("numeric orderamount")
            << "1001" << 200 << R"({"Success":true,"data":[{"orderid":"1","orderamount":499}]})"_ba
            << "No data available";
        QTest::newRow("not JSON") << "1001" << 200 << "<p>down</p>"_ba
                                  << "No data available";
        QTest::newRow("refused connection") << "1001" << 0 << "refused"_ba
                                            << "No Internet Connection";
    }
    void transactionStates()
    {
        QFETCH(QString, user);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Stored before opening, so the request is made for the student of this row.
        fx->prefs->setString(u"CACHED_USER"_s, uR"({"id":"%1"})"_s.arg(user));
        if (body == "refused")
            fx->server.reset();
        else if (!body.isEmpty() || status != 200)
            fx->server->setOverride(u"myorders"_s, {status, body.isEmpty() ? std::nullopt : std::optional(body), 0, 0});
        open(u"my-transaction"_s);
        auto *bloc = router().currentPage()->bloc();
        // Any state but the initial one means the answer has been dealt with. Without this wait an
        // expected empty message would be met too early.
        QTRY_VERIFY(bloc->property("kind").toInt() != 0);
        QTRY_VERIFY(!shown(inScreen(u"loadingIndicator"_s)));
        QCOMPARE(shownMessage(u"myTransactionMessage"_s), message);
        QVERIFY(itemsNamed(screen(), u"myTransactionItem"_s).isEmpty());
        if (message.isEmpty())
            QCOMPARE(visibleTexts(inScreen(u"myTransactionBody"_s)), QStringList());
    }

    // A resize sends nothing; leaving and opening again makes a new holder and sends once more.
    void transactionRequestedOncePerOpening()
    {
        open(u"my-transaction"_s);
        QTRY_COMPARE(itemsNamed(screen(), u"myTransactionItem"_s).size(), 3);
        // Kept to compare with the holder of the second opening.
        QObject *first = router().currentPage()->bloc();
        QCOMPARE(requestCount(u"myorders"_s), 1);
        // The test waits until the screen has taken each width before the next size is set, so
        // every resize is really laid out.
        for (const QSize size : {QSize(900, 700), QSize(1100, 650), QSize(1280, 800)}) {
            window->resize(size);
            QTRY_COMPARE(screen()->width(), qreal(size.width()));
        }
        QTest::qWait(300);
        QCOMPARE(requestCount(u"myorders"_s), 1);

        click(inScreen(u"appBarBack"_s));
        QTRY_VERIFY(router().currentPage()->name() == u"/root"_s && settled());
        router().push(u"my-transaction"_s);
        QTRY_VERIFY(router().currentPage()->name() == u"my-transaction"_s && settled());
        QTRY_COMPARE(itemsNamed(screen(), u"myTransactionItem"_s).size(), 3);
        // The requests were not cleared, so this is 1 from the first opening and 1 from the
        // second.
        QCOMPARE(requestCount(u"myorders"_s), 2);
        QVERIFY(router().currentPage()->bloc() != first);
    }

    // ---- pictures of service HTML ----------------------------------------------------------------

    void pictures_data()
    {
        // The placeholders are filled by plain replacement. %1 stands without quotes because the
        // inserted JSON text brings its own, while %2 stands inside quotes because a bare address
        // is inserted.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("html"); // the reply around %1 (the HTML)
        QTest::addColumn<QString>("htmlItem");
        QTest::newRow("about page") << "founder"
                                    << "getallotherpages"
                                    << R"({"Success":true,"data":[{"id":"1","title":"Pictures","page_content":%1}]})"
                                    << "aboutSectionContent";
        QTest::newRow("notification")
            << "notification"
            << "userNotification"
            << R"({"Success":true,"data":[{"id":"1","title":"Pictures","description":%1,"image":"%2"}]})"
            << "notificationDescription";
        QTest::newRow("order") << "my-transaction"
                               << "myorders"
                               << R"({"Success":true,"data":[{"orderid":"1","message":%1}]})"
                               << "myTransactionMessageHtml";
    }
    // The stand-in's picture is fetched (through the image cache); a local file is neither read nor
    // shown, also as a notification's own picture.
    void pictures()
    {
        QFETCH(QString, route);
        QFETCH(QString, endpoint);
        QFETCH(QString, html);
        QFETCH(QString, htmlItem);
        QTemporaryDir dir;
        const QString local = dir.filePath(u"local.png"_s);
        QImage(8, 8, QImage::Format_RGB32).save(local);
        // Set up after the picture has been saved, otherwise the saving itself would count as an
        // access.
        FileWatch watch(local);
        QVERIFY(watch.isValid());

        QString base = fx->server->baseUrl().toString();
        // The picture's path begins with a slash, so one at the end of the base is removed. The
        // joined address must match what the page shows later.
        if (base.endsWith(u'/'))
            base.chop(1);
        const QString picture = u"/files/images/info/founder.png"_s;
        const QString fragment = uR"(<p>Before</p><p><img src="%1%2"></p><p><img src="%3"></p><p>After</p>)"_s.arg(
            base, picture, QUrl::fromLocalFile(local).toString());
        QString reply = html;
        // Writing the fragment through Json escapes the quotes around the src values, so the HTML
        // can't break the reply it is put into.
        reply.replace(u"%1"_s, QString::fromStdString(Json(fragment.toStdString()).dump()));
        reply.replace(u"%2"_s, QUrl::fromLocalFile(local).toString());
        fx->server->setOverride(endpoint, {200, reply.toUtf8(), 0, 0});

        open(route);
        QTRY_VERIFY(inScreen(htmlItem));
        QQuickItem *text = inScreen(htmlItem);
        // Fetching the permitted picture proves that the HTML has been processed. Only after that
        // does the absence of the local file mean something.
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->requestCount(picture) >= 1, 5000);
        QTRY_COMPARE(text->property("pendingImages").toInt(), 0);
        const QString shownHtml = text->property("text").toString();
        // The accepted address stays in the shown HTML, while neither the file: scheme nor the
        // plain path may be left in it.
        QVERIFY(shownHtml.contains(base + picture));
        QVERIFY(!shownHtml.contains(u"file:"_s));
        QVERIFY(!shownHtml.contains(local));
        // Of the three routes only the notification has a picture item of its own, so the other
        // two skip this part.
        if (QQuickItem *own = inScreen(u"notificationImage"_s)) {
            QVERIFY(shown(own)); // a non-empty address: the box is there, with the logo in place of the file
            QVERIFY(!own->property("loaded").toBool());
        }
        // Gives a late read of the file time to happen, since the check after it can't wait for
        // something that must not occur.
        QTest::qWait(300);
        QVERIFY(!watch.touched());
    }

    // A picture of service HTML that is the first an engine loads, with its size in the mark-up (Qt
    // then draws it without loading it during layout): the load still starts on the GUI thread, which
    // init's failOnWarning holds, and the picture is fetched once.
    void firstPictureOfAnEngine_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("width and height given") << R"(width="40" height="30")";
        QTest::newRow("no size given") << "";
    }
    void firstPictureOfAnEngine()
    {
        QFETCH(QString, size);
        QString base = fx->server->baseUrl().toString();
        if (base.endsWith(u'/'))
            base.chop(1);
        const QString picture = u"/files/images/info/founder.png"_s;
        // A second engine beside the one init started, so that no picture has gone through it yet.
        // It is declared before the component and the window and is therefore destroyed after
        // them.
        QQmlEngine fresh;
        registerQmlModules(fresh);
        // Installed before the component is created, so that the text finds the cache as soon as
        // it gets its HTML.
        installImageCache(fresh);
        QQmlComponent component(&fresh);
        component.setData("import QtQuick\nimport Zenvaro.Shared\nWindow { width: 300; height: 200; visible: true\n"
                          "ServiceHtmlText { objectName: \"html\"; width: 200 } }",
                          QUrl(u"qrc:/first_picture_test.qml"_s));
        std::unique_ptr<QQuickWindow> own(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(own, qPrintable(component.errorString()));
        // Frames are counted further down, and a window that is not exposed would not be drawn.
        QVERIFY(QTest::qWaitForWindowExposed(own.get()));
        QQuickItem *text = own->findChild<QQuickItem *>(u"html"_s);
        QVERIFY(text);
        // The application started by init uses the same server, so the count need not be 0 here.
        // The test judges the difference.
        const int before = fx->server->requestCount(picture);
        // With an empty size the image tag simply has a space more. Both rows otherwise load the
        // same picture.
        text->setProperty("html", uR"(<p>Before</p><p><img src="%1%2" %3></p>)"_s.arg(base, picture, size));
        QTRY_VERIFY(text->property("text").toString().contains(base + picture));
        QSignalSpy frames(own.get(), &QQuickWindow::frameSwapped);
        // An update is requested at every try, because a scene that does not change draws no
        // further frames. Three frames give the text the chance to be drawn with its picture.
        QTRY_VERIFY_WITH_TIMEOUT((own->update(), frames.count() >= 3), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->requestCount(picture) > before, 5000);
        // The count is taken after several frames, so a fetch repeated for each drawing would show
        // up as more than one.
        QCOMPARE(fx->server->requestCount(picture), before + 1);
    }
};

// These tests open windows, so the main function creates an application object, which the record
// tests do without.
QTEST_MAIN(TestInfoScreens)
#include "tst_info_screens.moc"
