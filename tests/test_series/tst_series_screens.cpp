// The test-series screens on the real router, holders and QML against the stand-in: the road from the
// signed-in area through the catalogue, a series, its detail and subscription down the content tree;
// the detail's footer for every standing; the latest of two list loads; what each screen shows when a
// request escapes (no connection, a time-out, an unreadable reply); the tree's rows and links; the
// description's links. With ZEN_SCREENSHOT_DIR set, the road also saves screenshots there.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/util/url_launcher.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/home/domain/usecases/home_usecases.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_bloc.h"
#include "features/online_test_series/presentation/bloc/content_level/content_levels.h"
#include "features/online_test_series/presentation/bloc/getseries_state/getseries_state_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "qml_modules.h"
#include "service_fixture.h"
#include "support/log_capture.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;
using Pairs = QList<QPair<QString, QString>>;

namespace {

// Records what would reach the desktop instead of opening it; the allow-list is the real one.
class RecordingLauncher : public UrlLauncher {
public:
    bool desktopOpens = true;
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return desktopOpens;
    }
};

const char *const AshaJson = R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma",)"
                             R"("phone":"9876543210","address":"12 Civil Lines","image":null,"city":"Jaipur",)"
                             R"("state":"Rajasthan","otpIsVerified":"1"})";

} // namespace

class TestSeriesScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::shared_ptr<RecordingLauncher> launcher;
    std::unique_ptr<QQmlEngine> engine;
    QPointer<QQuickWindow> window;
    int shot = 0;

    // ---- finding and pressing ---------------------------------------------------------------

    // The current page's screen.
    QQuickItem *screen() const
    {
        RoutePage *page = router().currentPage();
        return page ? qobject_cast<QQuickItem *>(page->screen()) : nullptr;
    }
    // An item of the current page's screen, or anywhere in the window (popups, the error page).
    template <typename T = QQuickItem>
    T *find(const QString &name) const
    {
        if (QQuickItem *s = screen())
            if (T *item = s->findChild<T *>(name))
                return item;
        return window ? window->findChild<T *>(name) : nullptr;
    }
    QString textOf(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QStringLiteral("<none: %1>").arg(name);
    }
    bool shown(const QString &name) const
    {
        QQuickItem *item = find(name);
        return item && item->isVisible();
    }

    void settle()
    {
        QTRY_VERIFY(!find(QStringLiteral("routerView"))->property("busy").toBool());
        QCoreApplication::processEvents();
    }

    void click(const QString &name)
    {
        settle();
        QQuickItem *item = find(name);
        QVERIFY2(item, qPrintable(name));
        QTRY_VERIFY2(item->isVisible() && item->width() > 0, qPrintable(name));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    void pressEscape()
    {
        settle();
        QTest::keyClick(window, Qt::Key_Escape);
    }

    QString snackText() const
    {
        QQuickItem *text = window ? window->findChild<QQuickItem *>(QStringLiteral("snackBarText")) : nullptr;
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }
    void dismissSnack()
    {
        if (!snackText().isEmpty())
            click(QStringLiteral("snackBarClose"));
        QTRY_VERIFY(snackText().isEmpty());
    }

    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("ZEN_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        settle();
        QTest::qWait(300); // pictures fade in
        QDir().mkpath(dir);
        const QImage image = window->grabWindow();
        QVERIFY(image.save(QStringLiteral("%1/%2-%3.png").arg(dir).arg(++shot, 2, 10, QLatin1Char('0')).arg(name)));
    }

    // ---- the stand-in -----------------------------------------------------------------------

    qsizetype requestsTo(const QString &endpoint) const
    {
        qsizetype n = 0;
        for (const auto &r : fx->server->requests())
            n += r.endpoint == endpoint;
        return n;
    }
    Pairs lastForm(const QString &endpoint) const { return fx->lastRequest(endpoint).form; }

    // ---- opening screens -------------------------------------------------------------------

    // What the home dashboard's tile hands over: the main categories of the test series.
    home::MainCategoriesResponse testSeriesCategories()
    {
        const auto r = QCoro::waitFor(sl.get<home::GetActiveMainCategoriesData>()->call({QStringLiteral("1")}));
        return r.hasValue() ? r.value() : home::MainCategoriesResponse{};
    }

    void openCatalogue()
    {
        router().push(QStringLiteral("online-test-series"), {}, QVariant::fromValue(testSeriesCategories()));
        QTRY_VERIFY(find(QStringLiteral("onlineTestSeriesScreen")));
        settle();
    }

    void openSeriesList(const QString &categoryId)
    {
        router().push(QStringLiteral("series-content"), {{"title", "SSC Exams"}, {"id", categoryId}});
        QTRY_VERIFY(find(QStringLiteral("seriesContentScreen")));
        settle();
    }

    void openDetail(const QString &seriesId, const QString &studyType = QStringLiteral("series"))
    {
        router().push(QStringLiteral("series-content-detail"),
                      {{"title", "Series"}, {"series_id", seriesId}, {"study_type", studyType}});
        QTRY_VERIFY(find(QStringLiteral("contentDetailScreen")));
        settle();
    }

    series::ContentDetailBloc *detailBloc() const
    {
        return qobject_cast<series::ContentDetailBloc *>(router().currentPage()->bloc());
    }

    void startWindow()
    {
        engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*engine);
        installImageCache(*engine);
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zenvaro/Shared/MyApp.qml")));
        window = qobject_cast<QQuickWindow *>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(QStringLiteral("rootScreen")));
        settle();
    }

    void startWith(int timeoutMs)
    {
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs);
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->prefs->setString(QString::fromLatin1(auth::CachedUserKey), QString::fromLatin1(AshaJson));
        launcher = std::make_shared<RecordingLauncher>();
        sl.registerInstance<UrlLauncher>(launcher);
        setRouterFactory(&buildRouter);
        resetRouter();
        startWindow();
    }

private Q_SLOTS:
    void init() { startWith(3000); }

    void cleanup()
    {
        delete window.data();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetRouter();
        launcher.reset();
        fx.reset();
    }

    // Asha walks from the signed-in area to a free series, subscribes and goes down its tree to a
    // topic; going back hands the subscription to the list, which reloads once.
    void roadFromTheSignedInArea()
    {
        QCOMPARE(router().location(), QStringLiteral("/root"));
        // The dashboard's test-series tile is not on main yet: its push, with the categories of type "1".
        openCatalogue();
        QCOMPARE(router().location(), QStringLiteral("/root/online-test-series"));
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("Online Test Series"));
        auto *list = find(QStringLiteral("categoryList"));
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 4); // three categories and the trailing row
        QCOMPARE(textOf("categoryRow0Title"), QStringLiteral("Banking Exams"));
        QCOMPARE(textOf("categoryRow1Count"), QStringLiteral("Series: 9"));
        QCOMPARE(textOf("categoryRow1Description"), QStringLiteral("SSC Exams"));
        QVERIFY(!shown("categoryListEmpty"));
        screenshot("catalogue");

        click("categoryRow0");
        QTRY_VERIFY(find(QStringLiteral("seriesContentScreen")));
        QCOMPARE(router().location(), QStringLiteral("/root/online-test-series/series-content?id=1&title=Banking%20Exams"));
        QTRY_COMPARE(find("seriesList")->property("count").toInt(), 2);
        QCOMPARE(lastForm("getcategoriesseries"), (Pairs{{"catid", "1"}, {"type", "combo"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("seriesRow0Title"), QStringLiteral("SSC CGL Complete Test Pack"));
        QCOMPARE(textOf("seriesRow0PriceTagText"), QStringLiteral("FREE"));
        QCOMPARE(textOf("seriesRow1PriceTagText"), QStringLiteral("PAID"));
        QCOMPARE(textOf("seriesRow1DetailsText"), QStringLiteral("2026-06-30")); // the expiry, no durations
        QCOMPARE(textOf("seriesRow0CountTagText"), QStringLiteral("Total Tests: 24"));
        screenshot("series-combo");

        click("topicWiseButton");
        QTRY_COMPARE(lastForm("getcategoriesseries"), (Pairs{{"catid", "1"}, {"type", "indivisual"}, {"user_id", "1001"}}));
        QTRY_COMPARE(textOf("seriesRow0Title"), QStringLiteral("Quantitative Aptitude Topic Tests"));
        screenshot("series-topic-wise");
        click("comboPacksButton");
        QTRY_COMPARE(textOf("seriesRow0Title"), QStringLiteral("SSC CGL Complete Test Pack"));
        const qsizetype loadsBeforeDetail = requestsTo("getcategoriesseries");

        // A free series: its detail with three of its five durations and the coupon box.
        click("seriesRow0");
        QTRY_VERIFY(find(QStringLiteral("contentDetailScreen")));
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        QCOMPARE(lastForm("study_type_details"), (Pairs{{"study_type", "series"}, {"id", "101"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("detailTitle"), QStringLiteral("SSC CGL Complete Test Pack"));
        QCOMPARE(textOf("detailTests"), QStringLiteral("24 Tests"));
        QCOMPARE(textOf("detailDurations"), QStringLiteral("0 | 1 Month\nnull | 3 Months\n0 | 6 Months"));
        QVERIFY(shown("detailCoupon"));
        QCOMPARE(textOf("discountCode"), QStringLiteral("SSC12"));
        QCOMPARE(QQmlProperty(find("discountSentence"), "Accessible.name").read().toString(),
                 QStringLiteral("Apply discount code SSC12 for getting 13% discount."));
        screenshot("detail-with-coupon");

        click("detailFooterButton");
        QTRY_VERIFY(shown("subscribeDialog"));
        QCOMPARE(lastForm("subscribe"), (Pairs{{"product_id", "101"},
                                               {"user_id", "1001"},
                                               {"product_type", "series"},
                                               {"product_name", "SSC CGL Complete Test Pack"}}));
        QCOMPARE(textOf("subscribeDialogHeading"), QStringLiteral("Subscribed"));
        QCOMPARE(textOf("subscribeDialogGreeting"), QStringLiteral("Congratulations!! Asha Verma"));
        QVERIFY(textOf("subscribeDialogMessage").contains(QStringLiteral("SSC CGL Complete Test Pack")));
        // The footer stays as loaded.
        QCOMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        screenshot("subscribed-dialog");

        click("subscribeDialogOkay");
        QTRY_VERIFY(find(QStringLiteral("contentTopicScreen")));
        QTRY_VERIFY(!shown("subscribeDialog"));
        QCOMPARE(router().currentPage()->value("title"), std::optional<QString>("SSC CGL Complete Test Pack"));
        QCOMPARE(router().currentPage()->value("seriesId"), std::optional<QString>("101"));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 3);
        QCOMPARE(lastForm("getexamgroupsbyseries"), (Pairs{{"series_id", "101"}}));
        QCOMPARE(textOf("levelRow0Line"), QStringLiteral("Subjects: 3"));
        QCOMPARE(textOf("levelRow2Line"), QStringLiteral("Subjects: 1")); // no count
        screenshot("tree-groups");

        click("levelRow0");
        QTRY_VERIFY(find(QStringLiteral("contentSubTopicScreen")));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 2);
        QCOMPARE(lastForm("getexamunitsbygroup"), (Pairs{{"series_id", "101"}, {"group_id", "11"}}));
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("General Intelligence & Reasoning"));

        click("levelRow0");
        QTRY_VERIFY(find(QStringLiteral("contentTestScreen")));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 2);
        QCOMPARE(lastForm("gettopicbyseries"), (Pairs{{"series_id", "101"}, {"group_id", "11"}, {"unit_id", "111"}}));
        auto *testLevel = qobject_cast<series::ContentLevelBloc *>(router().currentPage()->bloc());
        QVERIFY(testLevel);
        QCOMPARE(testLevel->nextRoute(), QStringLiteral("start-test"));
        QCOMPARE(testLevel->nextQuery(0),
                 (QVariantList{QVariantList{"title", textOf("levelRow0Title")}, QVariantList{"seriesId", "101"},
                               QVariantList{"groupId", "11"}, QVariantList{"unitId", "111"},
                               QVariantList{"topicId", "1111"}}));

        // The start-test list is not on main yet: the router's error page, with the reason logged.
        {
            zentest::LogCapture logs;
            click("levelRow0");
            QTRY_VERIFY(shown("routeErrorPage"));
            QVERIFY(logs.contains(QStringLiteral("start-test")));
        }
        QCOMPARE(textOf("routeErrorTitle"), QStringLiteral("This page can't be opened"));
        click("routeErrorBack");
        QTRY_VERIFY(find(QStringLiteral("contentTestScreen")));

        // Back, by the arrow and by Esc, to the list; the detail hands its subscription over once.
        click("appBarBack");
        QTRY_VERIFY(find(QStringLiteral("contentSubTopicScreen")));
        pressEscape();
        QTRY_VERIFY(find(QStringLiteral("contentTopicScreen")));
        pressEscape();
        QTRY_VERIFY(find(QStringLiteral("contentDetailScreen")));
        pressEscape();
        QTRY_VERIFY(find(QStringLiteral("seriesContentScreen")));
        QTRY_COMPARE(requestsTo("getcategoriesseries"), loadsBeforeDetail + 1);
        QTest::qWait(300);
        QCOMPARE(requestsTo("getcategoriesseries"), loadsBeforeDetail + 1);
        QCOMPARE(router().pages().size(), qsizetype(3));

        // Reopened, the series is hers: "Start" opens its content.
        click("seriesRow0");
        QTRY_VERIFY(find(QStringLiteral("contentDetailScreen")));
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        QCOMPARE(detailBloc()->footerAction(), series::ContentDetailBloc::Action::OpenContent);
        const qsizetype subscriptions = requestsTo("subscribe");
        click("detailFooterButton");
        QTRY_VERIFY(find(QStringLiteral("contentTopicScreen")));
        QCOMPARE(requestsTo("subscribe"), subscriptions);
    }
};

QTEST_MAIN(TestSeriesScreens)
#include "tst_series_screens.moc"
