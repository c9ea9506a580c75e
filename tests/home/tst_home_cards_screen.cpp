// The dashboard's sections under the top slider, their list and detail pages and the drawer, on
// screen: a cached student starts at "/root" against the stand-in with the real router, holders and
// QML, a manual clock and a launcher that opens nothing.
#include "cached_student.h"
#include "core/app_settings/app_settings.h"
#include "core/clock/manual_clock.h"
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/util/url_launcher.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/route_screen.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace zen;
using zen::test::ServiceFixture;

using zen::test::cachedUser;
using zen::test::findItem;

namespace {

// The platform's part of the launcher: records what would open; "can't open" and "fails" on request.
class FakePlatformLauncher : public UrlLauncher {
public:
    QStringList opened;
    bool cannotOpen = false;
    bool failOpen = false;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toString();
        return !failOpen;
    }
    bool canOpenUrl(const QUrl &) const override { return !cannotOpen; }
};

} // namespace

class TestHomeCardsScreen : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<FakePlatformLauncher> launcher;
    std::unique_ptr<QQmlEngine> engine;
    AppSettings savedSettings;
    QString base;

    static QQuickItem *findText(QQuickItem *item, const QString &text)
    {
        if (item->property("text").toString() == text)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findText(child, text))
                return found;
        return nullptr;
    }
    QQuickItem *shown(const QString &name) const { return visibleItem(name); }
    void click(const QString &name) { tapNow(name); }
    int dashboardRequests() const { return fx->server->requestCount(QStringLiteral("/v_123_new_api/dashboard")); }
    home::HomeBloc *homeBloc() const
    {
        for (RoutePage *p : router().pages())
            if (p->name() == QLatin1String("/root") && p->blocCreated())
                return qobject_cast<home::HomeBloc *>(p->bloc());
        return nullptr;
    }
    qreal unit() const { return find(QStringLiteral("homeDashboardPage"))->property("unit").toReal(); }
    void advance(qint64 ms, qint64 step = 50)
    {
        for (qint64 done = 0; done < ms; done += step) {
            clock->advance(std::min(step, ms - done));
            QCoreApplication::processEvents();
        }
    }
    QList<int> indices() const
    {
        home::HomeBloc *b = homeBloc();
        return {b->rankAchieverSliderIndexValue(), b->trendingSliderIndexValue(), b->successSliderIndexValue(),
                b->helpSliderIndexValue()};
    }

    // `keys`: the window is active, so that the keyboard reaches it.
    void start(const QString &id = QStringLiteral("1001"), bool withUser = true, bool keys = false)
    {
        if (withUser) {
            const QString image = base + QStringLiteral("/files/images/avatars/asha.png");
            fx->prefs->setString(QStringLiteral("CACHED_USER"),
                                 QString::fromUtf8(cachedUser(id, QStringLiteral("Asha Verma"), image)));
        }
        fx->prefs->setString(QStringLiteral("DEVICE_ID"), QStringLiteral("machine-0001"));
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine, {.activate = keys}));
        if (!withUser)
            router().go(QStringLiteral("/root"));
        QTRY_VERIFY(find(QStringLiteral("rootScreen")));
        if (withUser) {
            QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("homeDashboardPage")), 5000);
            QTRY_VERIFY(!shown(QStringLiteral("homeLoading")));
            // The sections under the top carousel are made after the dashboard first shows.
            QTRY_VERIFY(shown(QStringLiteral("dashboardLowerSections")));
        }
        QTRY_VERIFY(settled());
    }
    // Brings a row of a lazy list into view and taps it.
    void clickRow(const QString &list, const QString &row, int index)
    {
        QQuickItem *view = find(list);
        QVERIFY2(view, qPrintable(list));
        QVERIFY(QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1)));
        QTRY_VERIFY(find(row));
        QTest::qWait(50);
        click(row);
    }
    void openDrawer()
    {
        click(QStringLiteral("rootMenuButton"));
        QTRY_VERIFY(shown(QStringLiteral("drawerPanel")));
    }
    bool drawerOpen() const { return find(QStringLiteral("drawerWidget"))->property("opened").toBool(); }
    // Opens the drawer from the keyboard: Tab to the menu button, then Return.
    void openDrawerByKeyboard()
    {
        const QStringList passed = tabTo(QStringLiteral("rootMenuButton"));
        QVERIFY2(focusedNamed(QStringLiteral("rootMenuButton")), qPrintable(passed.join(u", ")));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(shown(QStringLiteral("drawerPanel")));
        QCOMPARE(focusedName(), QStringLiteral("drawerAvatar"));
    }

private Q_SLOTS:
    void init()
    {
        savedSettings = AppSettings::current();
        fx = std::make_unique<ServiceFixture>(3000);
        base = fx->server->baseUrl().toString();
        clock = std::make_shared<ManualClock>();
        launcher = std::make_shared<FakePlatformLauncher>();
        sl.reset();
        PlatformServices services{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>("machine-0001"),
                                  clock};
        services.urlLauncher = launcher;
        zen::init(std::move(services));
        AppSettings::current().ytDlpPath = QStringLiteral("/nonexistent/resolver");
    }
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
        clock.reset();
        AppSettings::current() = savedSettings;
    }

    void sectionsOnTheDashboard()
    {
        start();
        // The four sections in order, with their headings.
        const QStringList sections{"rankAchievers", "trendingCourses", "successMantra", "helpTopics"};
        const QStringList headings{"Rank Achievers Section", "Trending Courses For You!", "Success Mantra",
                                   "How can I help you?"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(shown(sections[i]), qPrintable(sections[i]));
            QCOMPARE(textOf(sections[i] + "Heading"), headings[i]);
        }
        const auto inOrder = [&] {
            qreal lastY = -1;
            for (const QString &name : sections) {
                const qreal y = find(name)->mapToScene(QPointF(0, 0)).y();
                if (y <= lastY)
                    return false;
                lastY = y;
            }
            return true;
        };
        QTRY_VERIFY(inOrder());
        QCOMPARE(find(QStringLiteral("rankAchieversCarousel"))->height(), 80 * unit());
        QCOMPARE(find(QStringLiteral("successMantraCarousel"))->height(), 60 * unit());
        // The first rank card: the class series with tags A, "", B, coupon ZEN10 at 10.00 and 499.
        QQuickItem *card = find(QStringLiteral("popularCourseItem0"));
        QVERIFY(card);
        QCOMPARE(findItem(card, "popularCourseTitle")->property("text").toString(),
                 QStringLiteral("Banking PO Live Batch"));
        QVERIFY(findItem(card, "popularCourseTitle")->property("font").value<QFont>().underline());
        QCOMPARE(findItem(card, "popularCourseDiscount")->property("plainText").toString(),
                 QStringLiteral("Apply discount code ZEN10 for getting 10% discount"));
        QCOMPARE(findItem(card, "popularCoursePriceText")->property("text").toString(), QStringLiteral("₹ 499/-"));
        QCOMPARE(findItem(card, "popularCourseTag0")->property("color").value<QColor>(), QColor(0xFF, 0xA2, 0xE5));
        QCOMPARE(findItem(card, "popularCourseTag0")->property("text").toString(), QStringLiteral("A"));
        QCOMPARE(findItem(card, "popularCourseTag1")->property("text").toString(), QStringLiteral("B"));
        QCOMPARE(findItem(card, "popularCourseTag1")->property("color").value<QColor>(), QColor(0xFF, 0xA2, 0xE5));
        QVERIFY(!findItem(card, "popularCourseTag2"));
        QVERIFY(findItem(card, "popularCourseThumbnail")->property("imageUrl").toString().endsWith("banking.webp"));
        QVERIFY(findText(card, QStringLiteral("Get this Course")));
        // The coupon's name and percent in green, the rest in the text colour.
        const QString markup = findItem(card, "popularCourseDiscount")->property("text").toString().toLower();
        QVERIFY2(markup.contains(QRegularExpression("#1bb75d[^<]*>\\s*zen10\\s*<")), qPrintable(markup));
        QVERIFY2(markup.contains(QRegularExpression("#1bb75d[^<]*>\\s*10%\\s*<")), qPrintable(markup));
        QVERIFY2(!markup.contains(QRegularExpression("#1bb75d[^<]*>[^<]*apply")), qPrintable(markup));

        // "See all": "All Courses" with the five rank achievers, rows 22 units high.
        click(QStringLiteral("rankAchieversSeeAll"));
        QTRY_VERIFY(shown(QStringLiteral("allTredingCoursesScreen")));
        QTRY_VERIFY(settled());
        QCOMPARE(router().currentPage()->name(), QStringLiteral("all-trending-courses"));
        QCOMPARE(find(QStringLiteral("allCoursesList"))->property("count").toInt(), 5);
        QCOMPARE(find(QStringLiteral("courseItem0"))->height(), 22 * unit());
        QCOMPARE(find(QStringLiteral("courseItem1"))->height(), 22 * unit());

        // A test series row opens only its leaf page, with the three values in order.
        click(QStringLiteral("courseItem1"));
        QTRY_COMPARE_WITH_TIMEOUT(router().pages().size(), qsizetype(3), 5000);
        QCOMPARE(router().currentPage()->name(), QStringLiteral("series-content-detail"));
        QCOMPARE(router().pages().at(1)->name(), QStringLiteral("all-trending-courses"));
        QVERIFY2(router().currentPage()->location().endsWith(
                     "series-content-detail?title=SSC%20CGL%20Test%20Series&series_id=12&study_type=test_series"),
                 qPrintable(router().currentPage()->location()));
        QTRY_VERIFY(settled());
        router().pop();
        QTRY_COMPARE(router().pages().size(), qsizetype(2));
        QTRY_VERIFY(settled());
        // A class series row: the course detail with its holder, for that series.
        click(QStringLiteral("courseItem0"));
        QTRY_COMPARE_WITH_TIMEOUT(router().pages().size(), qsizetype(3), 5000);
        QTRY_COMPARE(test::routeScreenFault(router().currentPage(), QStringLiteral("course-detail"),
                                            QStringLiteral("courseDetailScreen"), true),
                     QString());
        QCOMPARE(router().currentPage()->value("series_id"), std::optional<QString>("11"));
    }

    void sectionsOnTheManualClock()
    {
        start();
        QCOMPARE(indices(), (QList<int>{0, 0, 0, 0}));
        // Rank and trending every 3 s, each move 2 s.
        advance(3000 + 1000);
        QCOMPARE(indices(), (QList<int>{0, 0, 0, 0}));
        advance(1000 + 50);
        QCOMPARE(indices(), (QList<int>{1, 1, 0, 0}));
        // Mantra and help every 10 s.
        advance(10000 - 5050 + 2000 + 50);
        QCOMPARE(indices().mid(2), (QList<int>{1, 1}));
        // A dot tap on one section moves only that section, the shorter way round, in 300 ms.
        QVERIFY(shown(QStringLiteral("rankAchieversDot4")));
        QVERIFY(!find(QStringLiteral("rankAchieversDot5")));
        const QList<int> before = indices();
        QVERIFY(find(QStringLiteral("successMantraDot1"))->property("current").toBool());
        click(QStringLiteral("successMantraDot0"));
        advance(350);
        QList<int> expected = before;
        expected[2] = 0;
        QCOMPARE(indices(), expected);
        // The current dot does nothing.
        click(QStringLiteral("successMantraDot0"));
        advance(350);
        QCOMPARE(indices(), expected);
        // While another page covers the dashboard, ticks move nothing.
        click(QStringLiteral("trendingCoursesSeeAll"));
        QTRY_VERIFY(settled());
        QTRY_COMPARE(router().pages().size(), qsizetype(2));
        const QList<int> covered = indices();
        advance(12000);
        QCOMPARE(indices(), covered);
        QCOMPARE(find(QStringLiteral("allCoursesList"))->property("count").toInt(), 2);
    }

    void emptyLists()
    {
        start(QStringLiteral("1002"));
        QVERIFY(shown(QStringLiteral("rankAchievers")));
        QCOMPARE(textOf(QStringLiteral("rankAchieversHeading")), QStringLiteral("Rank Achievers Section"));
        QVERIFY(shown(QStringLiteral("rankAchieversSeeAll")));
        QVERIFY(!find(QStringLiteral("rankAchieversDot0")));
        for (const char *hidden : {"trendingCourses", "successMantra", "helpTopics"})
            QVERIFY2(!shown(QString::fromLatin1(hidden)), hidden);
        click(QStringLiteral("rankAchieversSeeAll"));
        QTRY_VERIFY(shown(QStringLiteral("allTredingCoursesScreen")));
        QCOMPARE(find(QStringLiteral("allCoursesList"))->property("count").toInt(), 0);
    }

    void mantraAndHelpPages()
    {
        start();
        click(QStringLiteral("successMantraSeeAll"));
        QTRY_VERIFY(shown(QStringLiteral("allMantraScreen")));
        QTRY_VERIFY(settled());
        QQuickItem *row = find(QStringLiteral("helpItem0"));
        QVERIFY(row);
        QCOMPARE(findItem(row, "helpItemPicture")->height(), 36 * unit());
        QCOMPARE(findItem(row, "helpItemDescription")->property("maximumLineCount").toInt(), 8);
        // The watch link: the player, the description under it.
        clickRow(QStringLiteral("allMantraList"), QStringLiteral("helpItem2"), 2);
        QTRY_VERIFY(shown(QStringLiteral("mantraDetailScreen")));
        QTRY_VERIFY(shown(QStringLiteral("windowsWebView")));
        QVERIFY(!shown(QStringLiteral("slideDetailPicture")));
        QTRY_VERIFY(settled());
        router().pop();
        QTRY_VERIFY(settled());
        // The "word" link without a title: picture, divider, HTML; the fallback title.
        clickRow(QStringLiteral("allMantraList"), QStringLiteral("helpItem3"), 3);
        QTRY_VERIFY(shown(QStringLiteral("mantraDetailScreen")));
        QTRY_VERIFY(settled());
        QQuickItem *detail = find(QStringLiteral("mantraDetailScreen"));
        QCOMPARE(findItem(detail, "appBarTitle")->property("text").toString(), QStringLiteral("Success Mantra"));
        QVERIFY(!shown(QStringLiteral("windowsWebView")));
        QVERIFY(shown(QStringLiteral("slideDetailPicture")));
        QVERIFY(shown(QStringLiteral("slideDetailDivider")));
        QQuickItem *html = shown(QStringLiteral("slideDetailDescription"));
        QVERIFY(html);
        // Refused links were taken out of the HTML.
        QVERIFY(!html->property("text").toString().contains("file:"));
        QVERIFY(!html->property("text").toString().contains("zenvaro:"));
    }

    // A picture on the stand-in is fetched and shown; one with a file: address is neither.
    void detailPictures()
    {
        start();
        const QString story = QStringLiteral("/files/images/mantra/story1.webp");
        const int before = fx->server->requestCount(story);
        router().push(QStringLiteral("mantra-detail"), {}, homeBloc()->successMantra()->extraAt(0));
        QTRY_VERIFY(shown(QStringLiteral("slideDetailDescription")));
        QVERIFY(textOf(QStringLiteral("slideDetailDescription")).contains(story));
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->requestCount(story) > before, 5000);
        QTRY_VERIFY(settled());
        router().pop();
        QTRY_VERIFY(settled());

        const QString raw = homeBloc()->successMantra()->extraAt(1).value<home::Slider>().description.value_or("");
        QVERIFY2(raw.contains("<img src=\"file:"), qPrintable(raw));
        router().push(QStringLiteral("mantra-detail"), {}, homeBloc()->successMantra()->extraAt(1));
        QTRY_VERIFY(shown(QStringLiteral("slideDetailDescription")));
        QTRY_VERIFY(settled());
        const QString html = textOf(QStringLiteral("slideDetailDescription"));
        QVERIFY2(!html.contains("file:") && !html.contains("/etc/"), qPrintable(html));
    }

    // The link step of a detail's description, on the fake platform.
    void linkStep_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("cannotOpen");
        QTest::addColumn<bool>("failOpen");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("message");
        QTest::newRow("https") << "https://example.com/study-plan" << false << false << true << false;
        QTest::newRow("mailto") << "mailto:mentor@example.com" << false << false << true << false;
        QTest::newRow("file:") << "file:///etc/passwd" << false << false << false << true;
        QTest::newRow("a custom scheme") << "zenvaro://notes" << false << false << false << true;
        QTest::newRow("a word") << "word" << false << false << false << true;
        QTest::newRow("the open fails") << "https://example.com/x" << false << true << true << true;
        QTest::newRow("can't open") << "https://example.com/x" << true << false << false << false;
    }
    void linkStep()
    {
        QFETCH(QString, link);
        QFETCH(bool, cannotOpen);
        QFETCH(bool, failOpen);
        QFETCH(bool, opens);
        QFETCH(bool, message);
        start();
        homeBloc(); // the dashboard's list is the extra
        router().push(QStringLiteral("mantra-detail"), {}, homeBloc()->successMantra()->extraAt(0));
        QTRY_VERIFY(shown(QStringLiteral("slideDetailDescription")));
        QTRY_VERIFY(settled());
        launcher->cannotOpen = cannotOpen;
        launcher->failOpen = failOpen;
        QVERIFY(QMetaObject::invokeMethod(find(QStringLiteral("slideDetailDescription")), "linkActivated",
                                          Q_ARG(QString, link)));
        QCOMPARE(!launcher->opened.isEmpty(), opens);
        if (message)
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to launch url."));
        else {
            QTest::qWait(100);
            QCOMPARE(snackText(), QString());
        }
    }

    // The same help topic from the carousel and from the list; the fallback title.
    void helpDetailFromCarouselAndList()
    {
        start();
        auto *b = homeBloc();
        const QVariant topic = b->helpSection()->extraAt(2);
        router().push(QStringLiteral("help-detail"), {}, topic);
        QTRY_VERIFY(shown(QStringLiteral("helpDetailScreen")));
        QTRY_VERIFY(settled());
        QQuickItem *detail = find(QStringLiteral("helpDetailScreen"));
        QCOMPARE(findItem(detail, "appBarTitle")->property("text").toString(), QStringLiteral("Topic Detail"));
        QTRY_VERIFY(shown(QStringLiteral("windowsWebView")));
        QVERIFY(!shown(QStringLiteral("windowsWebViewDescription")));
        const QVariant fromCarousel = router().currentPage()->extra();
        router().pop();
        QTRY_VERIFY(settled());
        click(QStringLiteral("helpTopicsSeeAll"));
        QTRY_VERIFY(shown(QStringLiteral("allHelpScreen")));
        QTRY_VERIFY(settled());
        clickRow(QStringLiteral("allHelpList"), QStringLiteral("helpItem2"), 2);
        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("help-detail"));
        QCOMPARE(router().currentPage()->extra().value<home::Slider>(), fromCarousel.value<home::Slider>());
    }

    void drawer()
    {
        start();
        openDrawer();
        QCOMPARE(textOf(QStringLiteral("drawerUserName")), QStringLiteral("Asha Verma"));
        QVERIFY(find(QStringLiteral("drawerAvatar"))->property("imageUrl").toString().endsWith("asha.png"));
        const QStringList entries{"Zenvaro",        "Classroom",       "Online Test Series", "Modules and Video Print",
                                  "My Transaction", "Change Password", "Free Content",       "Connect with us",
                                  "Log Out"};
        const QStringList icons{
            "icons/drawer_zenvaro.svg",    "images/drawer_classroom.png",   "images/drawer_online_test.png",
            "images/drawer_modules.png",   "images/drawer_transaction.png", "images/drawer_password.png",
            "images/drawer_downloads.png", "images/drawer_others.png",      "images/logout.png"};
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(textOf(QStringLiteral("drawerEntry%1Text").arg(i + 1)), entries[i]);
            QCOMPARE(find(QStringLiteral("drawerEntry%1").arg(i + 1))->property("icon").toUrl(),
                     QUrl("qrc:/assets/" + icons[i]));
        }
        QVERIFY(!shown(QStringLiteral("drawerConnectGroup")));
        click(QStringLiteral("drawerEntry8"));
        QTRY_VERIFY(shown(QStringLiteral("drawerConnectGroup")));
        QCOMPARE(find(QStringLiteral("drawerConnectGroup"))->childItems().size(), 3);
        QCOMPARE(textOf(QStringLiteral("drawerInviteText")), QStringLiteral("Invite friends"));
        QCOMPARE(textOf(QStringLiteral("drawerHelpText")), QStringLiteral("Help"));
        QCOMPARE(textOf(QStringLiteral("drawerRateText")), QStringLiteral("Rate This App"));

        // Invite friends hands the mail invitation to the launcher.
        click(QStringLiteral("drawerInvite"));
        QCOMPARE(launcher->opened.size(), 1);
        QVERIFY(launcher->opened.first().startsWith("mailto:"));
        // A review without its settings: the message, the drawer stays open.
        AppSettings::current().storeProductId.clear();
        QTRY_VERIFY(drawerOpen() && shown(QStringLiteral("drawerRate")));
        click(QStringLiteral("drawerRate"));
        QTRY_COMPARE(snackText(),
                     QStringLiteral("Unable to open review at this time. Please visit Play Store to proceed."));
        QVERIFY(drawerOpen());

        // Classroom keeps the drawer open; the catalogue covers it; Back shows it still open.
        click(QStringLiteral("drawerEntry2"));
        QTRY_COMPARE_WITH_TIMEOUT(router().pages().size(), qsizetype(2), 5000);
        QVERIFY(drawerOpen());
        QTRY_VERIFY(settled());
        // Nothing of the open drawer shows through: the frame is the same without it.
        QTest::qWait(600); // the catalogue's pictures fade in
        const QImage covered = window->grabWindow();
        find(QStringLiteral("drawerWidget"))->setVisible(false);
        const QImage without = window->grabWindow();
        find(QStringLiteral("drawerWidget"))->setVisible(true);
        QVERIFY(!covered.isNull());
        QCOMPARE(covered, without);
        router().pop();
        QTRY_COMPARE(router().pages().size(), qsizetype(1));
        QTRY_VERIFY(settled());
        QVERIFY(shown(QStringLiteral("drawerPanel")));
        QVERIFY(shown(QStringLiteral("drawerConnectGroup")));

        // The avatar: the drawer closes, "profile" opens; back sends one LoadUserData.
        const int before = dashboardRequests();
        click(QStringLiteral("drawerAvatar"));
        QTRY_COMPARE(router().pages().size(), qsizetype(2));
        QVERIFY(!drawerOpen());
        QTRY_VERIFY(settled());
        router().pop();
        QTRY_COMPARE(router().pages().size(), qsizetype(1));
        QTRY_COMPARE_WITH_TIMEOUT(dashboardRequests(), before + 1, 5000);
        QTest::qWait(200);
        QCOMPARE(dashboardRequests(), before + 1);
    }

    // A press on a drawer entry reaches the drawer only: the entry's own screen opens and nothing of
    // the dashboard under it does (a course card, a help topic, the top slider's video slide, each
    // scrolled under the entry first).
    void drawerPressReachesOnlyTheDrawer_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("inGroup"); // a sub-entry of "Connect with us"
        QTest::addColumn<QString>("under");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("staysOpen");
        const QString root = QStringLiteral("/root");
        const QString slider = QStringLiteral("upperSliderCarousel");
        const QString courses = QStringLiteral("rankAchieversCarousel");
        const QString help = QStringLiteral("helpTopicsCarousel");
        QTest::newRow("avatar") << "drawerAvatar" << false << help << QStringList{root, "profile"} << false;
        QTest::newRow("Zenvaro") << "drawerEntry1" << false << courses << QStringList{root, "about"} << false;
        QTest::newRow("Classroom") << "drawerEntry2" << false << slider << QStringList{root, "classroom"} << true;
        QTest::newRow("My Transaction") << "drawerEntry5" << false << help << QStringList{root, "my-transaction"}
                                        << false;
        QTest::newRow("Change Password") << "drawerEntry6" << false << courses << QStringList{root, "change-password"}
                                         << false;
        QTest::newRow("Free Content") << "drawerEntry7" << false << slider << QStringList{root, "free-download"}
                                      << false;
        QTest::newRow("Connect with us") << "drawerEntry8" << false << slider << QStringList{root} << true;
        QTest::newRow("Help") << "drawerHelp" << true << help << QStringList{root, "help"} << false;
    }
    void drawerPressReachesOnlyTheDrawer()
    {
        QFETCH(QString, entry);
        QFETCH(bool, inGroup);
        QFETCH(QString, under);
        QFETCH(QStringList, pages);
        QFETCH(bool, staysOpen);
        start();
        // The top slider's third slide plays a video when tapped.
        QVERIFY(
            QMetaObject::invokeMethod(find(QStringLiteral("upperSliderCarousel")), "animateToIndex", Q_ARG(int, 2)));
        advance(1000);
        QTRY_COMPARE(homeBloc()->upperSliderIndexValue(), 2);
        openDrawer();
        if (inGroup) {
            click(QStringLiteral("drawerEntry8"));
            QTRY_VERIFY(shown(QStringLiteral("drawerConnectGroup")));
        }
        // What the press would reach if it fell through lies under the entry's centre.
        QQuickItem *item = find(entry);
        QQuickItem *target = find(under);
        QVERIFY(item && target);
        const QPoint centre = zen::test::centreOf(item);
        QQuickItem *scroller = find(QStringLiteral("dashboardScroller"));
        const qreal targetY = target->mapToScene(QPointF(0, target->height() / 2)).y();
        scroller->setProperty("contentY", scroller->property("contentY").toReal() + targetY - centre.y());
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QVERIFY2(target->mapRectToScene(QRectF(0, 0, target->width(), target->height())).contains(centre),
                 qPrintable(under));
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});

        SceneDriver::click(item);
        QTRY_COMPARE_WITH_TIMEOUT(pageNames(), pages, 5000);
        QTRY_VERIFY(settled());
        QCoreApplication::processEvents();
        // The whole outcome: that page alone, no dialog or message, the drawer as the entry leaves it.
        QCOMPARE(pageNames(), pages);
        QCOMPARE(shownPopups(), QStringList());
        QCOMPARE(drawerOpen(), staysOpen);
        if (entry == QLatin1String("drawerEntry8"))
            QVERIFY(shown(QStringLiteral("drawerConnectGroup")));
        if (entry == QLatin1String("drawerEntry6"))
            snapshot(QStringLiteral("drawer-change-password"), 600);
    }

    // The keyboard alone: Return on the menu button opens the drawer with the avatar focused; Tab
    // goes through the avatar and the entries in their order (with the group's three once it is
    // open), each in sight, and from the last one round to the avatar, never to the page under the
    // scrim; Backtab goes the other way. Esc closes the drawer and gives the menu button the focus
    // back; so does a tap on the scrim after a click opened it with the avatar focused.
    void drawerTabOrder()
    {
        start(QStringLiteral("1001"), true, true);
        openDrawerByKeyboard();
        snapshot(QStringLiteral("drawer-opened-by-keyboard"), 600);
        QStringList order{"drawerAvatar"};
        for (int i = 1; i <= 9; ++i)
            order << QStringLiteral("drawerEntry%1").arg(i);
        QQuickItem *panel = find(QStringLiteral("drawerPanel"));
        QCOMPARE(tabThrough(order.mid(1), nullptr, 9), order.mid(1));
        tab();
        QCOMPARE(focusedName(), QStringLiteral("drawerAvatar"));
        backtab();
        QCOMPARE(focusedName(), QStringLiteral("drawerEntry9"));
        // The group's entries come between "Connect with us" and "Log Out".
        backtab();
        QCOMPARE(focusedName(), QStringLiteral("drawerEntry8"));
        pressKey(Qt::Key_Space);
        QTRY_VERIFY(shown(QStringLiteral("drawerConnectGroup")));
        QCOMPARE(focusedName(), QStringLiteral("drawerEntry8"));
        QStringList expanded = order;
        expanded.insert(9, QStringLiteral("drawerRate"));
        expanded.insert(9, QStringLiteral("drawerHelp"));
        expanded.insert(9, QStringLiteral("drawerInvite"));
        QStringList seen;
        for (int i = 0; i < expanded.size(); ++i) {
            tab();
            QQuickItem *focused = focusedItem();
            seen << focusedName() + (wholeInView(focused) && panel->isAncestorOf(focused) ? "" : " out of sight");
        }
        QStringList round = expanded.mid(9) + expanded.mid(0, 9);
        QCOMPARE(seen, round);
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});
        QCOMPARE(shownPopups(), QStringList());
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!drawerOpen());
        QCOMPARE(focusedName(), QStringLiteral("rootMenuButton"));
        QVERIFY(find(QStringLiteral("rootMenuButton"))->property("visualFocus").toBool());
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});

        // Opened by a click: the avatar has the keyboard all the same; a scrim tap hands it back.
        click(QStringLiteral("rootMenuButton"));
        QTRY_VERIFY(drawerOpen());
        QCOMPARE(focusedName(), QStringLiteral("drawerAvatar"));
        tab();
        QCOMPARE(focusedName(), QStringLiteral("drawerEntry1"));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 10, window->height() / 2));
        QTRY_VERIFY(!drawerOpen());
        QCOMPARE(focusedName(), QStringLiteral("rootMenuButton"));
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});
    }

    // Enter, Return and Space press the focused stop of the drawer, once: the entry's own screen
    // opens and nothing else does, and the drawer is left as the entry leaves it. An entry that
    // leaves it open has the focus again on the way back.
    void drawerByKeyboard_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("inGroup"); // a sub-entry of "Connect with us"
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("staysOpen");
        const QString root = QStringLiteral("/root");
        QTest::newRow("avatar, Return") << "drawerAvatar" << false << int(Qt::Key_Return)
                                        << QStringList{root, "profile"} << false;
        QTest::newRow("Zenvaro, Enter") << "drawerEntry1" << false << int(Qt::Key_Enter) << QStringList{root, "about"}
                                        << false;
        QTest::newRow("Classroom, Space")
            << "drawerEntry2" << false << int(Qt::Key_Space) << QStringList{root, "classroom"} << true;
        QTest::newRow("Online Test Series, Return")
            << "drawerEntry3" << false << int(Qt::Key_Return) << QStringList{root, "online-test-series"} << true;
        QTest::newRow("Modules and Video Print, Enter")
            << "drawerEntry4" << false << int(Qt::Key_Enter) << QStringList{root, "modules"} << true;
        QTest::newRow("My Transaction, Space")
            << "drawerEntry5" << false << int(Qt::Key_Space) << QStringList{root, "my-transaction"} << false;
        QTest::newRow("Change Password, Return")
            << "drawerEntry6" << false << int(Qt::Key_Return) << QStringList{root, "change-password"} << false;
        QTest::newRow("Free Content, Space")
            << "drawerEntry7" << false << int(Qt::Key_Space) << QStringList{root, "free-download"} << false;
        QTest::newRow("Connect with us, Return")
            << "drawerEntry8" << false << int(Qt::Key_Return) << QStringList{root} << true;
        QTest::newRow("Help, Space") << "drawerHelp" << true << int(Qt::Key_Space) << QStringList{root, "help"}
                                     << false;
        QTest::newRow("Log Out, Return") << "drawerEntry9" << false << int(Qt::Key_Return) << QStringList{"/"} << false;
    }
    void drawerByKeyboard()
    {
        QFETCH(QString, entry);
        QFETCH(bool, inGroup);
        QFETCH(int, key);
        QFETCH(QStringList, pages);
        QFETCH(bool, staysOpen);
        start(QStringLiteral("1001"), true, true);
        openDrawerByKeyboard();
        if (inGroup) {
            tabTo(QStringLiteral("drawerEntry8"));
            pressKey(Qt::Key_Space);
            QTRY_VERIFY(shown(QStringLiteral("drawerConnectGroup")));
        }
        if (entry != QLatin1String("drawerAvatar")) {
            const QStringList passed = tabTo(entry, 12);
            QVERIFY2(focusedNamed(entry), qPrintable(passed.join(u", ")));
        }
        QCOMPARE(pageNames(), QStringList{QStringLiteral("/root")});
        pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_COMPARE_WITH_TIMEOUT(pageNames(), pages, 5000);
        QTRY_VERIFY(settled());
        QTest::qWait(300);
        // The whole outcome: that page alone, no dialog or message, the drawer as the entry leaves it.
        QCOMPARE(pageNames(), pages);
        QCOMPARE(shownPopups(), QStringList());
        if (pages.first() == QLatin1String("/root"))
            QCOMPARE(drawerOpen(), staysOpen);
        if (entry == QLatin1String("drawerEntry8")) {
            QVERIFY(shown(QStringLiteral("drawerConnectGroup")));
            QCOMPARE(focusedName(), entry);
        }
        // Back on the root page with the drawer still open, the pressed entry has the focus again.
        if (pages.size() == 2 && staysOpen) {
            QVERIFY(router().pop());
            QTRY_COMPARE(pageNames(), QStringList{QStringLiteral("/root")});
            QTRY_VERIFY(settled());
            QVERIFY(drawerOpen());
            QTRY_COMPARE(focusedName(), entry);
            QTest::qWait(300);
            QCOMPARE(focusedName(), entry);
            tab();
            QVERIFY(find(QStringLiteral("drawerPanel"))->isAncestorOf(focusedItem()));
        }
    }

    void logOut_data()
    {
        QTest::addColumn<bool>("clearFails");
        QTest::newRow("cleared") << false;
        QTest::newRow("the store can't be cleared") << true;
    }
    void logOut()
    {
        QFETCH(bool, clearFails);
        start();
        openDrawer();
        fx->prefs->failWrites = clearFails;
        click(QStringLiteral("drawerEntry9"));
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/"), 5000);
        QCOMPARE(router().pages().size(), qsizetype(1));
        NavigationBloc *nav = AppBlocs::of(engine.get())->navigationBloc();
        QVERIFY(!nav->hasUser());
        QCOMPARE(nav->notificationCountValue(), 0);
        QTRY_VERIFY(settled());
        QVERIFY(!router().pop());
        QCOMPARE(router().location(), QStringLiteral("/"));
        if (clearFails) {
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to clear saved data."));
        } else {
            QVERIFY(!fx->prefs->contains(QStringLiteral("CACHED_USER")));
            QVERIFY(!fx->prefs->contains(QStringLiteral("DEVICE_ID")));
        }
    }

    void drawerWithoutUser()
    {
        // The dashboard answers late, so the page stays while nobody is signed in.
        fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 8000, 1});
        start(QStringLiteral("0"), false);
        openDrawer();
        QCOMPARE(textOf(QStringLiteral("drawerUserName")), QString());
        QCOMPARE(find(QStringLiteral("drawerAvatar"))->property("imageUrl").toString(), QString());
        // A scrim tap closes it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() - 10, window->height() / 2));
        QTRY_VERIFY(!drawerOpen());
    }
};

QTEST_MAIN(TestHomeCardsScreen)
#include "tst_home_cards_screen.moc"
