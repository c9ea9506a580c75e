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
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/recording_launcher.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;
using Pairs = QList<QPair<QString, QString>>;

namespace {

// Records what would reach the desktop instead of opening it; the allow-list is the real one.
using zen::test::RecordingLauncher;

// The signed-in student, as startWith() puts her in the preferences. Her id is the user_id
// expected in the forms below, and her name appears in the subscription dialog's greeting.
const char *const AshaJson = R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma",)"
                             R"("phone":"9876543210","address":"12 Civil Lines","image":null,"city":"Jaipur",)"
                             R"("state":"Rajasthan","otpIsVerified":"1"})";

} // namespace

// Each test gets a new server, router and window from startWith(). It then drives the screens by
// object name through ScreenDriver and checks three things side by side: what is shown, which page
// and query the router holds, and which form the server last received. Answers that the seeded
// data doesn't offer are set with setOverride before the screen is opened.
class TestSeriesScreens : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Shared with the fixture, which gives it to the app; the test keeps its own hold to read what
    // was opened.
    std::shared_ptr<RecordingLauncher> launcher;
    std::unique_ptr<QQmlEngine> engine;

    // ---- the stand-in -----------------------------------------------------------------------

    qsizetype requestsTo(const QString &endpoint) const { return fx->requestsTo(endpoint); }
    // The fields in the order they were sent. Comparing the whole list also catches a field that
    // is extra, missing or out of place.
    Pairs lastForm(const QString &endpoint) const { return fx->lastRequest(endpoint).form; }

    // ---- opening screens -------------------------------------------------------------------

    void openSeriesList(const QString &categoryId)
    {
        // Goes straight to the list without the catalogue, for tests that aren't about the way
        // there.
        router().push(QStringLiteral("series-content"), {{"title", "SSC Exams"}, {"id", categoryId}});
        QTRY_VERIFY(at(QStringLiteral("seriesContentScreen")));
        settle();
    }

    void openDetail(const QString &seriesId, const QString &studyType = QStringLiteral("series"))
    {
        // The screen only has to be open when this returns; a test that needs the loaded detail
        // waits for the footer or the holder's state itself.
        router().push(QStringLiteral("series-content-detail"),
                      {{"title", "Series"}, {"series_id", seriesId}, {"study_type", studyType}});
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        settle();
    }

    series::ContentDetailBloc *detailBloc() const
    {
        // Holds only while the detail is the current page: for another page's holder the cast
        // gives null.
        return qobject_cast<series::ContentDetailBloc *>(router().currentPage()->bloc());
    }

    // The root screen is the sign that the cached user was accepted as signed in, so each test
    // starts from there.
    void startWindow()
    {
        // Esc and Alt+Left are shortcuts of the active window.
        QVERIFY(openClient(engine, {.activate = true}));
        QTRY_VERIFY(at(QStringLiteral("rootScreen")));
        settle();
    }

    // The order matters. The launcher exists before the fixture that takes it, the cached user is
    // in place before the window opens, and the router is reset so that no page of the test before
    // remains.
    void startWith(int timeoutMs)
    {
        launcher = std::make_shared<RecordingLauncher>();
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs, QStringLiteral("machine-0001"), nullptr, launcher);
        // A port above 0 shows that the server is listening; without it, later failures would look
        // like faults of the screens.
        QVERIFY(fx->server->baseUrl().port() > 0);
        fx->prefs->setString(QString::fromLatin1(auth::CachedUserKey), QString::fromLatin1(AshaJson));
        // The factory has to be set before the reset, so that the new router is built by the app's
        // own buildRouter.
        setRouterFactory(&buildRouter);
        resetRouter();
        startWindow();
    }

private Q_SLOTS:
    // Three seconds leave room for the 800 ms delay in latestLoadWins; escapedErrors builds its
    // own setup with a shorter limit.
    void init() { startWith(3000); }

    void cleanup()
    {
        // The client closes first, while the services its screens and holders use still exist; the
        // fixture with the server goes last.
        closeClient(engine);
        launcher.reset();
        fx.reset();
    }

    // The same road by the keyboard alone: Tab to a card and Return opens it, Tab to the footer's
    // button and Enter subscribes; the dialog's "Okay" has the keyboard, so Space goes on to the tree,
    // whose rows Tab reaches in order.
    void subscribeByKeyboard()
    {
        openSeriesList(QStringLiteral("1"));
        // The rows come with the server's answer, and Tab can't reach a row that isn't there yet.
        QTRY_COMPARE(find("seriesList")->property("count").toInt(), 2);
        // tabTo returns the names it passed on the way, which the next line prints if the focus
        // never arrived.
        QStringList passed = tabTo(QStringLiteral("seriesRow0"));
        QVERIFY2(focusedNamed(QStringLiteral("seriesRow0")), qPrintable(passed.join(u',')));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        // The label appears only with the loaded detail, so this waits for the button that Tab
        // should find.
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        passed = tabTo(QStringLiteral("detailFooterButton"));
        QVERIFY2(focusedNamed(QStringLiteral("detailFooterButton")), qPrintable(passed.join(u',')));
        // Qt reports the keypad's Enter as a key of its own, apart from Return, so the two presses
        // in this test cover both.
        pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(shown("subscribeDialog"));
        QTRY_VERIFY(shown("subscribeDialogOkay"));
        // Being visible and having the keyboard are separate steps, so the focus is waited for as
        // well.
        QTRY_VERIFY2(focusedNamed(QStringLiteral("subscribeDialogOkay")), qPrintable(focusedName()));
        pressKey(Qt::Key_Space);
        QTRY_VERIFY(at(QStringLiteral("contentTopicScreen")));
        // The dialog must be gone from the new screen, or it would hold the keyboard that the next
        // steps need.
        QTRY_VERIFY(!shown("subscribeDialog"));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 3);
        passed = tabTo(QStringLiteral("levelRow0"));
        QVERIFY2(focusedNamed(QStringLiteral("levelRow0")), qPrintable(passed.join(u',')));
        // One step forward and one back show that neighbouring rows follow each other with nothing
        // between them.
        tab();
        QVERIFY2(focusedNamed(QStringLiteral("levelRow1")), qPrintable(focusedName()));
        backtab();
        QVERIFY2(focusedNamed(QStringLiteral("levelRow0")), qPrintable(focusedName()));
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(at(QStringLiteral("contentSubTopicScreen")));
        // The request shows which row Return opened: the first group, 11, of the series the road
        // began with.
        QTRY_COMPARE(lastForm("getexamunitsbygroup"), (Pairs{{"series_id", "101"}, {"group_id", "11"}}));
    }

    // Asha walks from the signed-in area to a free series, subscribes and goes down its tree to a
    // topic; going back hands the subscription to the list, which reloads once.
    void roadFromTheSignedInArea()
    {
        QCOMPARE(router().location(), QStringLiteral("/root"));
        // The dashboard's tile asks for the categories of type "1" and opens the catalogue with them.
        QQuickItem *tile = nullptr;
        // The search is inside the polled expression, so each try looks the tile up anew while the
        // dashboard is still being built. The limit is raised above Qt Test's usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT((tile = find(QStringLiteral("filterTileOnlineTestSeries"))) && tile->isVisible(),
                                 10000);
        // A mouse click needs the tile inside the visible part of the dashboard.
        zen::test::scrollIntoView(tile, true);
        click(QStringLiteral("filterTileOnlineTestSeries"));
        QTRY_VERIFY_WITH_TIMEOUT(at(QStringLiteral("onlineTestSeriesScreen")), 10000);
        settle();
        // The form is read only after the screen is open, when its request has surely gone out.
        QCOMPARE(lastForm(QStringLiteral("getactivemaincategories")), (Pairs{{"type", "1"}}));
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
        QTRY_VERIFY(at(QStringLiteral("seriesContentScreen")));
        // The location carries the page's query too, with the space in the title written as %20.
        QCOMPARE(router().location(),
                 QStringLiteral("/root/online-test-series/series-content?id=1&title=Banking%20Exams"));
        QTRY_COMPARE(find("seriesList")->property("count").toInt(), 2);
        // The list opens on the combo packs by itself; no button was pressed for it.
        QCOMPARE(lastForm("getcategoriesseries"), (Pairs{{"catid", "1"}, {"type", "combo"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("seriesRow0Title"), QStringLiteral("SSC CGL Complete Test Pack"));
        QCOMPARE(textOf("seriesRow0PriceTagText"), QStringLiteral("FREE"));
        QCOMPARE(textOf("seriesRow1PriceTagText"), QStringLiteral("PAID"));
        QCOMPARE(textOf("seriesRow1DetailsText"), QStringLiteral("2026-06-30")); // the expiry, no durations
        QCOMPARE(textOf("seriesRow0CountTagText"), QStringLiteral("Total Tests: 24"));
        screenshot("series-combo");

        click("topicWiseButton");
        // The type is sent spelled "indivisual", and latestLoadWins expects the same spelling from
        // the holder; change it in one place and the others must follow.
        QTRY_COMPARE(lastForm("getcategoriesseries"),
                     (Pairs{{"catid", "1"}, {"type", "indivisual"}, {"user_id", "1001"}}));
        // The server records a request before the screen has its answer, so the title is waited
        // for separately.
        QTRY_COMPARE(textOf("seriesRow0Title"), QStringLiteral("Quantitative Aptitude Topic Tests"));
        screenshot("series-topic-wise");
        click("comboPacksButton");
        QTRY_COMPARE(textOf("seriesRow0Title"), QStringLiteral("SSC CGL Complete Test Pack"));
        // Taken once the combo list is back, so that one reload after the subscription can be told
        // from the loads made so far.
        const qsizetype loadsBeforeDetail = requestsTo("getcategoriesseries");

        // A free series: its detail with three of its five durations and the coupon box.
        click("seriesRow0");
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        QCOMPARE(lastForm("study_type_details"), (Pairs{{"study_type", "series"}, {"id", "101"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("detailTitle"), QStringLiteral("SSC CGL Complete Test Pack"));
        QCOMPARE(textOf("detailTests"), QStringLiteral("24 Tests"));
        QCOMPARE(textOf("detailDurations"), QStringLiteral("0 | 1 Month\nnull | 3 Months\n0 | 6 Months"));
        QVERIFY(shown("detailCoupon"));
        QCOMPARE(textOf("discountCode"), QStringLiteral("SSC12"));
        // The sentence is read as a screen reader would get it. "Accessible" is an attached
        // property, which QQmlProperty can resolve only with the item's QML context.
        QCOMPARE(QQmlProperty(find("discountSentence"), "Accessible.name", qmlContext(find("discountSentence")))
                     .read()
                     .toString(),
                 QStringLiteral("Apply discount code SSC12 for getting 13% discount."));
        screenshot("detail-with-coupon");

        click("detailFooterButton");
        QTRY_VERIFY(shown("subscribeDialog"));
        // The product's id and name come from the loaded detail, and the type is the study type
        // the detail was opened with.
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

        // "Okay" does two things that finish separately: it closes the dialog and opens the tree,
        // so both are waited for.
        click("subscribeDialogOkay");
        QTRY_VERIFY(at(QStringLiteral("contentTopicScreen")));
        QTRY_VERIFY(!shown("subscribeDialog"));
        // The subscribed series gives the tree its title and id, from which the levels below build
        // their requests.
        QCOMPARE(router().currentPage()->value("title"), std::optional<QString>("SSC CGL Complete Test Pack"));
        QCOMPARE(router().currentPage()->value("seriesId"), std::optional<QString>("101"));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 3);
        QCOMPARE(lastForm("getexamgroupsbyseries"), (Pairs{{"series_id", "101"}}));
        QCOMPARE(textOf("levelRow0Line"), QStringLiteral("Subjects: 3"));
        QCOMPARE(textOf("levelRow2Line"), QStringLiteral("Subjects: 1")); // no count
        screenshot("tree-groups");

        click("levelRow0");
        QTRY_VERIFY(at(QStringLiteral("contentSubTopicScreen")));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 2);
        // The group's id comes from the row that was clicked, the series' id from the page above.
        QCOMPARE(lastForm("getexamunitsbygroup"), (Pairs{{"series_id", "101"}, {"group_id", "11"}}));
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("General Intelligence & Reasoning"));

        click("levelRow0");
        QTRY_VERIFY(at(QStringLiteral("contentTestScreen")));
        QTRY_COMPARE(find("levelList")->property("count").toInt(), 2);
        QCOMPARE(lastForm("gettopicbyseries"), (Pairs{{"series_id", "101"}, {"group_id", "11"}, {"unit_id", "111"}}));
        // The holder is asked directly, before the click, so that a wrong query is told apart from
        // a page that failed to open.
        auto *testLevel = qobject_cast<series::ContentLevelBloc *>(router().currentPage()->bloc());
        QVERIFY(testLevel);
        QCOMPARE(testLevel->nextRoute(), QStringLiteral("start-test"));
        // The query is a list of pairs, so its order is checked too. Each level passes on the ids
        // it was given and adds its own row's: series 101, group 11, unit 111 and now topic 1111.
        QCOMPARE(testLevel->nextQuery(0),
                 (QVariantList{QVariantList{"title", textOf("levelRow0Title")}, QVariantList{"seriesId", "101"},
                               QVariantList{"groupId", "11"}, QVariantList{"unitId", "111"},
                               QVariantList{"topicId", "1111"}}));

        // A topic opens its start-test list with the tree's ids.
        click("levelRow0");
        QTRY_VERIFY(at(QStringLiteral("startTestScreen")));
        QCOMPARE(router().currentPage()->name(), QStringLiteral("start-test"));
        QCOMPARE(router().currentPage()->value("topicId"), std::optional<QString>("1111"));
        QCOMPARE(router().currentPage()->value("unitId"), std::optional<QString>("111"));
        QCOMPARE(router().currentPage()->value("groupId"), std::optional<QString>("11"));
        QCOMPARE(router().currentPage()->value("seriesId"), std::optional<QString>("101"));
        // A short visit only: the way back below starts from the topics again.
        pressEscape();
        QTRY_VERIFY(at(QStringLiteral("contentTestScreen")));

        // Back, by the arrow and by Esc, to the list; the detail hands its subscription over once.
        click("appBarBack");
        QTRY_VERIFY(at(QStringLiteral("contentSubTopicScreen")));
        pressEscape();
        QTRY_VERIFY(at(QStringLiteral("contentTopicScreen")));
        pressEscape();
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        pressEscape();
        QTRY_VERIFY(at(QStringLiteral("seriesContentScreen")));
        // The series list was kept under the other pages, and it loads again because the detail
        // reports the subscription on the way back.
        QTRY_COMPARE(requestsTo("getcategoriesseries"), loadsBeforeDetail + 1);
        // The check above is content as soon as the count is right; the pause gives a second,
        // unwanted reload time to show up in the next line.
        QTest::qWait(300);
        QCOMPARE(requestsTo("getcategoriesseries"), loadsBeforeDetail + 1);
        // The root, the catalogue and the series list: going back has left none of the detail or
        // tree pages on the stack.
        QCOMPARE(router().pages().size(), qsizetype(3));

        // Reopened, the series is hers: "Start" opens its content.
        click("seriesRow0");
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Start"));
        // The label was "Start" before she subscribed as well, so only the holder's action shows
        // that her standing has changed.
        QCOMPARE(detailBloc()->footerAction(), series::ContentDetailBloc::Action::OpenContent);
        const qsizetype subscriptions = requestsTo("subscribe");
        click("detailFooterButton");
        QTRY_VERIFY(at(QStringLiteral("contentTopicScreen")));
        // The count is the same as before the click: opening content she already has must not
        // subscribe her again.
        QCOMPARE(requestsTo("subscribe"), subscriptions);
    }

    // The footer's one action by the student's standing and the series' type, with and without a
    // coupon box; a detail with an empty list has no footer and "0 Tests".
    void footerTable_data()
    {
        QTest::addColumn<QString>("subscribed"); // the JSON value of "is_subscribed", "" for none
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("coupon");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("action"); // "push", "subscribe" or "call"
        // Builds the row's name from its own values, so each combination has a distinct name in
        // the report and a new row needs no text of its own.
        const auto row = [](const char *subscribed, const char *type, bool coupon, const char *label,
                            const char *action) {
            QTest::addRow("is_subscribed %s, %s%s", *subscribed ? subscribed : "absent", type, coupon ? ", coupon" : "")
                << QString::fromLatin1(subscribed) << QString::fromLatin1(type) << coupon << label << action;
        };
        // Once subscribed, the type no longer matters: Paid and Free both open the content.
        row("1", "Paid", true, "Start", "push");
        row("1", "Free", false, "Start", "push");
        // Only with "0" does the type decide: a Paid series is bought by telephone and a Free one
        // is subscribed to at once.
        row("0", "Paid", false, "Contact Us", "call");
        row("0", "Free", true, "Start", "subscribe");
        // An absent value and 2 count as neither standing, so here too Paid and Free behave alike:
        // the label "Start" and a call.
        row("", "Paid", false, "Start", "call");
        row("", "Free", true, "Start", "call");
        row("2", "Paid", true, "Start", "call");
        row("2", "Free", false, "Start", "call");
    }
    void footerTable()
    {
        QFETCH(QString, subscribed);
        QFETCH(QString, type);
        QFETCH(bool, coupon);
        QFETCH(QString, label);
        QFETCH(QString, action);
        // The object is left open so that the optional fields can be added, and closed once they
        // are in. "is_subscribed" goes in without quotes and so arrives as a number, not as text.
        QString series = QStringLiteral(R"({"id":"501","title":"Probe Pack","totaltest":"7","type":"%1")").arg(type);
        if (!subscribed.isEmpty())
            series += QStringLiteral(R"(,"is_subscribed":%1)").arg(subscribed);
        if (coupon)
            series += QStringLiteral(R"(,"discount_coupon":{"name":"SAVE10","percent":"10"})");
        series += QLatin1Char('}');
        // The values are the HTTP status, the body and the delay in milliseconds.
        fx->server->setOverride("study_type_details",
                                {200, QStringLiteral(R"({"status":true,"data":[%1]})").arg(series).toUtf8(), 0});
        // The answer is fixed because series 501 is made up for this table.
        fx->server->setOverride("subscribe", {200, QByteArray(R"({"Success":true,"Message":"Done"})"), 0});

        openDetail(QStringLiteral("501"));
        QTRY_VERIFY(shown("detailFooter"));
        QCOMPARE(textOf("detailFooterButtonLabel"), label);
        QCOMPARE(textOf("detailTests"), QStringLiteral("7 Tests"));
        // Checked in both directions: the box must also stay away when the series has no coupon.
        QCOMPARE(shown("detailCoupon"), coupon);
        if (coupon)
            QCOMPARE(textOf("discountCode"), QStringLiteral("SAVE10"));

        click("detailFooterButton");
        // Each branch checks its own action and also that other actions left no trace, such as a
        // subscribe request or a launched link.
        if (action == QLatin1String("push")) {
            QTRY_VERIFY(at(QStringLiteral("contentTopicScreen")));
            QCOMPARE(router().currentPage()->value("seriesId"), std::optional<QString>("501"));
            QCOMPARE(router().currentPage()->value("title"), std::optional<QString>("Probe Pack"));
            QCOMPARE(requestsTo("subscribe"), 0);
            QVERIFY(launcher->opened.isEmpty());
        } else if (action == QLatin1String("subscribe")) {
            QTRY_VERIFY(shown("subscribeDialog"));
            QCOMPARE(lastForm("subscribe"), (Pairs{{"product_id", "501"},
                                                   {"user_id", "1001"},
                                                   {"product_type", "series"},
                                                   {"product_name", "Probe Pack"}}));
            QVERIFY(launcher->opened.isEmpty());
        } else {
            // The call is a tel: link handed to the launcher, so no dialog or new page tells when
            // it has happened; the recorded link is waited for instead.
            QTRY_COMPARE(launcher->opened, (QList<QUrl>{QUrl(QStringLiteral("tel:+915550104477"))}));
            QCOMPARE(requestsTo("subscribe"), 0);
            QVERIFY(at(QStringLiteral("contentDetailScreen")));
        }
    }

    void emptyDetailHasNoFooter()
    {
        fx->server->setOverride("study_type_details", {200, QByteArray(R"({"status":true,"data":[]})"), 0});
        openDetail(QStringLiteral("501"));
        // The footer is missing while the detail loads as well, so the checks below mean something
        // only once the holder has reached Loaded.
        QTRY_COMPARE(detailBloc()->kind(), int(series::ContentDetailBloc::Kind::Loaded));
        QCOMPARE(textOf("detailTests"), QStringLiteral("0 Tests"));
        QCOMPARE(textOf("detailTitle"), QString());
        QVERIFY(!shown("detailFooter"));
        QVERIFY(!shown("detailLoading"));
    }

    // A late answer of a replaced load changes nothing: "combo" answers 800 ms late, "Topic Wise" at
    // once, and the topic-wise list stays.
    void latestLoadWins()
    {
        // No body is given, so the server's own answer comes, 800 ms late. The last value limits
        // this to one request: the combo load takes it and the topic-wise load is answered at
        // once.
        fx->server->setOverride("getcategoriesseries", {200, std::nullopt, 800, 1});
        openSeriesList(QStringLiteral("1"));
        // Clicked while the combo answer is still on its way, which is what makes that load a
        // replaced one.
        click("topicWiseButton");
        QTRY_COMPARE(textOf("seriesRow0Title"), QStringLiteral("Quantitative Aptitude Topic Tests"));
        // Both requests must have reached the server; otherwise there would be no late answer to
        // ignore and the test would prove nothing.
        QTRY_COMPARE(requestsTo("getcategoriesseries"), 2);
        const int topicWiseRows = find("seriesList")->property("count").toInt();
        // 1200 ms is well beyond the 800 ms delay.
        QTest::qWait(1200); // the combo answer has come and gone
        QCOMPARE(textOf("seriesRow0Title"), QStringLiteral("Quantitative Aptitude Topic Tests"));
        QCOMPARE(find("seriesList")->property("count").toInt(), topicWiseRows);
        QVERIFY(!shown("seriesLoading"));
        QCOMPARE(textOf("comboPacksButton"), QStringLiteral("Combo Packs"));
        auto *bloc = qobject_cast<series::GetseriesStateBloc *>(router().currentPage()->bloc());
        // The holder's own state has to agree with the rows: the type last chosen, and Loaded
        // rather than a state set by the late answer.
        QCOMPARE(bloc->selectedType(), QStringLiteral("indivisual"));
        QCOMPARE(bloc->kind(), int(series::GetseriesStateBloc::Kind::Loaded));
    }

    // A request that escapes (nobody answering, a time-out, a reply that does not read) ends every
    // screen's progress with the holder's own text.
    void escapedErrors_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("fault"); // "gone", "slow" or "garbled"
        QTest::addColumn<QString>("expected");
        const QStringList faults{"gone", "slow", "garbled"};
        // Three faults on five screens make fifteen rows, each with its own server and window.
        for (const QString &fault : faults) {
            const QByteArray f = fault.toUtf8();
            // A server that is gone and one that is too slow look the same to the student; only
            // the reply that can't be read gets the general text.
            const bool connection = fault != QLatin1String("garbled");
            const QString detail = connection ? "No Internet Connection" : "Unexpected error";
            // The series list shows one text for all three faults, while the detail tells them
            // apart.
            QTest::addRow("series list, %s", f.constData()) << "series" << fault << "Unexpected error";
            QTest::addRow("detail, %s", f.constData()) << "detail" << fault << detail;
            // The tree levels use the detail's wording with "Error: " in front.
            QTest::addRow("groups, %s", f.constData()) << "groups" << fault << "Error: " + detail;
            QTest::addRow("units, %s", f.constData()) << "units" << fault << "Error: " + detail;
            QTest::addRow("topics, %s", f.constData()) << "topics" << fault << "Error: " + detail;
        }
    }
    void escapedErrors()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, fault);
        QFETCH(QString, expected);
        const QHash<QString, QString> endpoints{{"series", "getcategoriesseries"},
                                                {"detail", "study_type_details"},
                                                {"groups", "getexamgroupsbyseries"},
                                                {"units", "getexamunitsbygroup"},
                                                {"topics", "gettopicbyseries"}};
        // The time-out is fixed when the fixture is made, so what init() built is taken down and
        // built again with 300 ms. The override has to come after that, on the new server, and its
        // 2000 ms are far beyond the limit.
        if (fault == QLatin1String("slow")) {
            cleanup();
            startWith(300);
            fx->server->setOverride(endpoints.value(screenName), {200, std::nullopt, 2000});
        } else if (fault == QLatin1String("garbled")) {
            // The status is 200 and the text breaks off in the middle, so the request itself
            // succeeds and only the reading fails.
            fx->server->setOverride(endpoints.value(screenName), {200, QByteArray("{\"Success\": tru"), 0});
        } else {
            // Done after the window is open, so signing in still works and only the screen's own
            // request finds nobody.
            fx->server.reset(); // nobody answers at the client's address any more
        }

        if (screenName == QLatin1String("series")) {
            router().push(QStringLiteral("series-content"), {{"title", "SSC Exams"}, {"id", "1"}});
            // The error comes as a passing message at the foot of the screen, so it is caught by
            // polling as soon as it appears.
            QTRY_COMPARE_WITH_TIMEOUT(snackText(), expected, 5000);
            QVERIFY(!shown("seriesLoading"));
            QCOMPARE(find("seriesList")->property("count").toInt(), 0);
        } else if (screenName == QLatin1String("detail")) {
            router().push(QStringLiteral("series-content-detail"),
                          {{"title", "Series"}, {"series_id", "101"}, {"study_type", "series"}});
            QTRY_COMPARE_WITH_TIMEOUT(snackText(), expected, 5000);
            QVERIFY(!shown("detailLoading"));
            // Without a loaded series there is nothing to start or subscribe to, so no button may
            // be offered.
            QVERIFY(!shown("detailFooter"));
        } else {
            const QHash<QString, QString> routes{
                {"groups", "content-topic"}, {"units", "content-sub-topic"}, {"topics", "content-test"}};
            // All three routes get the same full set of ids, more than the upper levels need,
            // which keeps one call for the three.
            router().push(routes.value(screenName),
                          {{"title", "T"}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}});
            // The tree levels show the error as text on the page itself, not as a passing message
            // like the two screens above.
            QTRY_COMPARE_WITH_TIMEOUT(textOf("levelText"), expected, 5000);
            QVERIFY(!shown("levelLoading"));
            QCOMPARE(find("levelList")->property("count").toInt(), 0);
        }
    }

    // What each tree level shows for the answers it may get, and the query its first row opens.
    void treeTable_data()
    {
        // A row with "rows" 0 needs no first title, line or query; treeTable() stops before it
        // reads them.
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("firstQuery");
        // Gives the pairs the shape that nextQuery returns, a list of two-element lists. Each pair
        // is wrapped in a QVariant, because adding a plain list to a list would append its two
        // elements one by one.
        const auto q = [](std::initializer_list<std::pair<const char *, const char *>> pairs) {
            QVariantList out;
            for (const auto &[k, v] : pairs)
                out << QVariant(QVariantList{QString::fromLatin1(k), QString::fromLatin1(v)});
            return out;
        };
        // A group without a count is shown with 1, not 0.
        QTest::newRow("group without count")
            << "content-topic" << 200
            << QByteArray(R"({"exam_groups":[{"id":"7","groupname":"Maths"}],"Success":true})") << 1 << "Maths"
            << "Subjects: 1"
            << "" << q({{"title", "Maths"}, {"seriesId", "101"}, {"groupId", "7"}});
        QTest::newRow("group of 12")
            << "content-topic" << 200
            << QByteArray(R"({"exam_groups":[{"id":"7","groupname":"Maths","count":12}],"Success":true})") << 1
            << "Maths"
            << "Subjects: 12"
            << "" << q({{"title", "Maths"}, {"seriesId", "101"}, {"groupId", "7"}});
        // Without an id the row still opens, and the next level is asked for group "0".
        QTest::newRow("group without id")
            << "content-topic" << 200
            << QByteArray(R"({"exam_groups":[{"groupname":"Maths","count":2}],"Success":true})") << 1 << "Maths"
            << "Subjects: 2"
            << "" << q({{"title", "Maths"}, {"seriesId", "101"}, {"groupId", "0"}});
        // A missing name leaves the title empty, both in the row and in the query; it doesn't hide
        // the row.
        QTest::newRow("unit without unitname")
            << "content-sub-topic" << 200 << QByteArray(R"({"exam_groups":[{"id":"70","count":3}],"Success":true})")
            << 1 << ""
            << "Tests: 3"
            << "" << q({{"title", ""}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "70"}});
        // Even a null entry keeps its place as a row, with an empty title, the count 1 and the id
        // "0".
        QTest::newRow("null topic")
            << "content-test" << 200 << QByteArray(R"({"exam_topics":[null],"Success":true})") << 1 << ""
            << "Tests: 1"
            << "" << q({{"title", ""}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}, {"topicId", "0"}});
        // A successful answer without a list is an empty level, not an error, so no text is shown.
        QTest::newRow("no list") << "content-topic" << 200 << QByteArray(R"({"Success":true})") << 0 << ""
                                 << ""
                                 << "" << QVariantList();
        // The body claims success, but the HTTP status decides.
        QTest::newRow("500") << "content-sub-topic" << 500 << QByteArray(R"({"exam_groups":[],"Success":true})") << 0
                             << ""
                             << ""
                             << "Error: Server Failure" << QVariantList();
    }
    void treeTable()
    {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(QString, firstTitle);
        QFETCH(QString, firstLine);
        QFETCH(QString, text);
        QFETCH(QVariantList, firstQuery);
        const QHash<QString, QString> endpoints{{"content-topic", "getexamgroupsbyseries"},
                                                {"content-sub-topic", "getexamunitsbygroup"},
                                                {"content-test", "gettopicbyseries"}};
        fx->server->setOverride(endpoints.value(route), {status, body, 0});
        router().push(route, {{"title", "Level"}, {"seriesId", "101"}, {"groupId", "11"}, {"unitId", "111"}});
        // Looks the page up anew on each call, since the current page changes while the test runs.
        // It gives null when there is no page or when the page isn't a tree level.
        const auto level = [this] {
            RoutePage *page = router().currentPage();
            return page ? qobject_cast<series::ContentLevelBloc *>(page->bloc()) : nullptr;
        };
        // Waits for any end of the load, good or bad, because the table holds both.
        QTRY_VERIFY(level() && level()->phase() != series::ContentLevelBloc::Phase::Initial &&
                    level()->phase() != series::ContentLevelBloc::Phase::Loading);
        settle();
        QCOMPARE(find("levelList")->property("count").toInt(), rows);
        QCOMPARE(textOf("levelText"), text);
        // An empty text must also be hidden, not just blank.
        QCOMPARE(shown("levelText"), !text.isEmpty());
        if (rows == 0)
            return;
        QCOMPARE(textOf("levelRow0Title"), firstTitle);
        QCOMPARE(textOf("levelRow0Line"), firstLine);
        QCOMPARE(level()->nextQuery(0), firstQuery);
        if (route == QLatin1String("content-test"))
            return; // the start-test list is another screen's
        // Read before the click, because afterwards level() speaks for the page that has opened.
        const QString next = level()->nextRoute();
        click("levelRow0");
        QTRY_COMPARE(router().currentPage()->name(), next);
        // The new page must hold each value that nextQuery promised, including the empty title and
        // the "0" put in for a missing id.
        for (const QVariant &pair : firstQuery) {
            const QVariantList kv = pair.toList();
            QCOMPARE(router().currentPage()->value(kv[0].toString()), std::optional<QString>(kv[1].toString()));
        }
    }

    // The description's links go through the launcher's allow-list: https and mailto reach the
    // desktop, the others show "Unable to launch url."; a failed telephone launch shows nothing. Its
    // https picture is fetched through the image cache, the file: one never.
    void descriptionLinks_data()
    {
        // The links differ only in their scheme, and "reaches" says whether the launcher lets that
        // scheme through to the desktop.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("https") << "https://example.com/ssc-cgl/syllabus" << true;
        QTest::newRow("mailto") << "mailto:help@example.com" << true;
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("javascript") << "javascript:alert('hi')" << false;
        QTest::newRow("custom scheme") << "zenvaro-app://open/series/101" << false;
    }
    void descriptionLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, reaches);
        // Series 101 of the seeded data has a description with links and pictures, so no override
        // is needed here.
        openDetail(QStringLiteral("101"));
        QTRY_VERIFY(shown("detailFooter"));
        QQuickItem *description = find(QStringLiteral("detailDescription"));
        QVERIFY(description);
        const QString shownHtml = description->property("text").toString();
        QVERIFY(shownHtml.contains(QStringLiteral("https://example.com/ssc-cgl/syllabus")));
        QVERIFY(shownHtml.contains(QStringLiteral("mailto:help@example.com")));
        // The file: and javascript: links are already missing from the text that is shown, so they
        // can't be reached by a click.
        QVERIFY(!shownHtml.contains(QStringLiteral("file:")));
        QVERIFY(!shownHtml.contains(QStringLiteral("javascript:")));
        // The picture loads after the text, so its request is waited for.
        QTRY_VERIFY(fx->server->requestCount("/files/images/series/syllabus.png") > 0);

        // Raises the signal as a click on a link would. This way the refused schemes reach the
        // launcher too, which checks them a second time behind the filtered text.
        QMetaObject::invokeMethod(description, "linkActivated", Q_ARG(QString, link));
        if (reaches) {
            QCOMPARE(launcher->opened, (QList<QUrl>{QUrl(link)}));
            // Gives a message time to appear before its absence is checked.
            QTest::qWait(100);
            QCOMPARE(snackText(), QString());
        } else {
            QVERIFY(launcher->opened.isEmpty());
            // The refusal is told to the student, unlike the failed call in
            // failedTelLaunchShowsNothing.
            QTRY_COMPARE(snackText(), QStringLiteral("Unable to launch url."));
        }
    }

    void failedTelLaunchShowsNothing()
    {
        // The launcher still records the link but reports that the desktop didn't open it.
        launcher->desktopOpens = false;
        // Paid and not subscribed is the standing whose button makes a call, as in footerTable.
        fx->server->setOverride(
            "study_type_details",
            {200, QByteArray(R"({"status":true,"data":[{"id":"9","title":"Paid","type":"Paid","is_subscribed":0}]})"),
             0});
        openDetail(QStringLiteral("9"));
        QTRY_COMPARE(textOf("detailFooterButtonLabel"), QStringLiteral("Contact Us"));
        click("detailFooterButton");
        // The attempt has to be on record first; an empty message before it would prove nothing.
        QTRY_COMPARE(launcher->opened.size(), 1);
        QTest::qWait(200);
        QCOMPARE(snackText(), QString());
    }
};

// Windows, focus and key presses need a GUI application, unlike the rules and scoring tests.
QTEST_MAIN(TestSeriesScreens)
#include "tst_series_screens.moc"
