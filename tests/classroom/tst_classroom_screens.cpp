// The classroom screens on the real router, holders and QML against the stand-in: the road from the
// dashboard's tile through the categories and a category's series to the course detail; the latest
// of two list loads; a list that fails over the last one; the content tree's levels, rows, links and
// failure texts; the test-series detail's reaction to a cart answer. The course detail, a topic's
// videos and the purchase are other screens: stand-ins take their rows. With ZEN_SCREENSHOT_DIR set,
// the road also saves screenshots there.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/navigation/routes.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/classroom/presentation/bloc/classroom_course/classroom_course_bloc.h"
#include "features/classroom/presentation/bloc/course_content/course_content_levels.h"
#include "features/online_test_series/presentation/bloc/content_detail/content_detail_bloc.h"
#include "features/shared/presentation/app/image_cache.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "test_paths.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;
using Pairs = QList<QPair<QString, QString>>;

namespace {

// The user that start() stores before the client opens. The id "1001" comes back as the user_id
// field that roadFromTheDashboard() expects in the series request, so changing one means changing
// the other.
const char *const AshaJson = R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma",)"
                             R"("phone":"9876543210","city":"Jaipur","state":"Rajasthan","otpIsVerified":"1"})";

QUrl page(const char *file)
{
    return QUrl::fromLocalFile(zen::test::sourceDir() + QStringLiteral("/tests/classroom/pages/") +
                               QString::fromLatin1(file));
}

// How the purchase's row stands in a test: as the table has it, left out (the router's error page)
// or a stand-in page that keeps what it was opened with.
enum class Purchase { AsTable, Missing, StandIn };
// Kept at file level because buildTestRouter() is handed over as a plain function without
// arguments. It is read while the router is being built, so a test has to set it before start(); a
// later change does not reach a router that already exists.
Purchase purchase = Purchase::AsTable;

// The application's table with stand-ins for the course detail (whose screen comes with other work)
// and, while their rows are missing, a topic's videos and the purchase.
QList<RouteDef> tableWithStandIns()
{
    // A copy of the application's rows: the edits below stay inside this test and leave the real
    // table as it is.
    QList<RouteDef> rows = routeTable();
    // Looks a row up by name in the list as it stands at that moment. The returned iterator must
    // not be kept across a push_back or erase, which may invalidate it, so each step below
    // searches again.
    const auto find = [&rows](const char *name) {
        return std::find_if(rows.begin(), rows.end(),
                            [name](const RouteDef &r) { return r.name == QLatin1String(name); });
    };
    // Only the component and the provider are replaced. The row's name, parent and parameters stay
    // the application's, so the values checked on the opened page still pass through the real
    // route definition.
    if (auto detail = find("course-detail"); detail != rows.end()) {
        detail->component = page("CourseDetailPage.qml");
        detail->provider = {};
    }
    // Added only when the table has no such row, so a real screen takes over as soon as the table
    // names one. The ids default to "0" and the title to an empty text.
    if (find("view-content") == rows.end())
        rows.push_back({"view-content",
                        "sub-topics",
                        page("ViewContentPage.qml"),
                        {{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}, {"unitId", "0"}, {"topicId", "0"}},
                        noExtra(),
                        {}});
    // Both Missing and StandIn first drop the table's own row. With Missing that is all, and the
    // route is then unknown to the router; with StandIn a replacement follows, so the name never
    // stands twice.
    if (purchase != Purchase::AsTable)
        if (auto buy = find("buy-course"); buy != rows.end())
            rows.erase(buy);
    // The extra is declared as a QVariantMap because the purchase gets its duration and series_id
    // that way, outside the query. The order_id defaults to an empty text.
    if (purchase == Purchase::StandIn)
        rows.push_back({"buy-course",
                        "course-detail",
                        page("BuyCoursePage.qml"),
                        {{"title", ""}, {"order_id", ""}},
                        extraOf<QVariantMap>(),
                        {}});
    return rows;
}

std::unique_ptr<Router> buildTestRouter()
{
    // The table is assembled anew on each call, so the value of purchase at this moment decides
    // what the router knows.
    return std::make_unique<Router>(tableWithStandIns(), Routes::initialRoute());
}

// Writes a query in the form that nextQuery() returns: a list of two-element lists, key first. The
// order of the pairs is kept and counts when two such lists are compared.
QVariantList q(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QVariantList out;
    // The inner list is wrapped in a QVariant on purpose. Streaming a bare QVariantList into
    // another one appends its elements, so {"title", "x"} would become two loose entries instead
    // of one pair.
    for (const auto &[k, v] : pairs)
        out << QVariant(QVariantList{QString::fromLatin1(k), QString::fromLatin1(v)});
    return out;
}

} // namespace

// QObject has to stay the first base, as moc requires. Each test function, and each row of a
// data-driven one, gets its own fixture, engine and router through init() and cleanup(), so
// requests and overrides do not carry over from one to the next.
class TestClassroomScreens : public QObject, zen::test::ScreenDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // Declared after the fixture, so it is destroyed before it if cleanup() has not already done
    // so: the QML side goes first and the service it talks to last.
    std::unique_ptr<QQmlEngine> engine;

    // ---- finding and pressing ---------------------------------------------------------------

    int countOf(const QString &list) const
    {
        // Gives -1 when the list is not found, so a missing list cannot pass for an empty one. The
        // number is the list's own count, not the number of rows created so far, and on the
        // category and series lists it includes the trailing row.
        QQuickItem *item = find(list);
        return item ? item->property("count").toInt() : -1;
    }

    // Hides the base's method of the same name to put "classroom-" before each picture's name.
    void screenshot(const QString &name) { ScreenDriver::screenshot(name, QStringLiteral("classroom-")); }

    // ---- the stand-in -----------------------------------------------------------------------

    qsizetype requestsTo(const QString &endpoint) const { return fx->requestsTo(endpoint); }
    // The fields come as a list of pairs, not a map, so a comparison also fixes their order in the
    // request.
    Pairs lastForm(const QString &endpoint) const { return fx->lastRequest(endpoint).form; }

    // Null while there is no current page, or while the page's holder is missing or of another
    // type. That makes it usable inside QTRY_VERIFY to wait until the expected kind of page is
    // current.
    template <typename T>
    T *blocOfPage() const
    {
        RoutePage *p = router().currentPage();
        return p ? dynamic_cast<T *>(p->bloc()) : nullptr;
    }

    // Goes straight to a category's series without the dashboard. The title is the same whatever
    // the id, so only roadFromTheDashboard() says anything about titles. A check that fails in
    // here returns from this helper, not from the test that called it.
    void openSeriesList(const QString &categoryId)
    {
        router().push(QStringLiteral("classroom-course"), {{"title", "Banking Classes"}, {"id", categoryId}});
        QTRY_VERIFY(at(QStringLiteral("classroomCourseScreen")));
        settle();
    }

    // Waits until the current tree level has an answer.
    void waitForLevel()
    {
        // The previous level has a holder of the same type, so this wait alone cannot tell two
        // levels apart. A test that goes from one level to the next therefore waits for the new
        // screen's object name first and calls this afterwards.
        QTRY_VERIFY(blocOfPage<series::ContentLevelBloc>());
        auto *level = blocOfPage<series::ContentLevelBloc>();
        // Error ends the wait as well as Loaded: the failure tests use the same helper and then
        // compare the text. Only a level that stays without an answer for 5 seconds fails here.
        QTRY_VERIFY_WITH_TIMEOUT(level->phase() == series::ContentLevelBloc::Phase::Loaded ||
                                     level->phase() == series::ContentLevelBloc::Phase::Error,
                                 5000);
        settle();
    }

    // The order matters: the fixture provides the preferences and the server, the user is stored
    // before the client opens, and the factory is in place before the router is reset. The
    // time-out is passed to the fixture, which is why escapedRequests() has to start again to get
    // a shorter one.
    void start(int timeoutMs = 3000)
    {
        fx = std::make_unique<zen::test::ServiceFixture>(timeoutMs);
        fx->prefs->setString(QString::fromLatin1(auth::CachedUserKey), QString::fromLatin1(AshaJson));
        setRouterFactory(&buildTestRouter);
        // Makes the next router come from the factory just set, with the present value of
        // purchase, instead of going on with the one from the test before.
        resetRouter();
        QVERIFY(openClient(engine));
        QTRY_VERIFY(at(QStringLiteral("rootScreen")));
        settle();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The purchase is put back
    // first because cartAnswerOpensThePurchase() leaves it changed.
    void init()
    {
        purchase = Purchase::AsTable;
        start();
    }
    // The client is closed while the fixture still exists, and only then is the fixture dropped.
    // Two tests also call this by hand in the middle; they call start() right after, so that the
    // regular call at the end finds a client to close.
    void cleanup()
    {
        closeClient(engine);
        fx.reset();
    }

    // Asha taps the dashboard's "Classroom" tile, opens a category, switches kinds and opens a
    // series' course detail; a detail that hands back true reloads the list, any other result not.
    void roadFromTheDashboard()
    {
        QQuickItem *tile = nullptr;
        // The assignment sits inside the condition so that each retry looks the tile up again; a
        // pointer fetched once before the wait could stay null. The longer limit covers the
        // dashboard's own loading.
        QTRY_VERIFY_WITH_TIMEOUT((tile = find(QStringLiteral("filterTileClassroom"))) && tile->isVisible(), 10000);
        // The tile may sit below the window's edge: the dashboard scrolls it into view.
        zen::test::scrollIntoView(tile, true);
        click(QStringLiteral("filterTileClassroom"));
        QTRY_VERIFY_WITH_TIMEOUT(at(QStringLiteral("classroomScreen")), 10000);
        settle();
        QCOMPARE(lastForm(QStringLiteral("getactivemaincategories")), (Pairs{{"type", "2"}}));
        QCOMPARE(router().location(), QStringLiteral("/root/classroom"));
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("Classroom"));
        QCOMPARE(countOf("classroomCategoryList"), 5); // four categories and the trailing row
        QCOMPARE(textOf("classroomCategory0Title"), QStringLiteral("Banking Classes"));
        QCOMPARE(textOf("classroomCategory0Count"), QStringLiteral("Courses: 4"));
        QCOMPARE(textOf("classroomCategory3Count"), QStringLiteral("Courses: 1"));
        // The tints by position.
        const QList<QColor> tints{QColor(0xC8, 0xFB, 0xFF), QColor(0xFF, 0xDD, 0xFA), QColor(0xDA, 0xCA, 0xFF),
                                  QColor(0xF5, 0xFF, 0xC9)};
        // The rows take their colour from their position, not from the category, so the expected
        // colours follow the list's order.
        for (int i = 0; i < tints.size(); ++i)
            QCOMPARE(find(QStringLiteral("classroomCategory%1").arg(i))->property("color").value<QColor>(), tints[i]);
        QVERIFY(!shown("classroomCategoryListEmpty"));
        screenshot("categories");

        click("classroomCategory0");
        QTRY_VERIFY(at(QStringLiteral("classroomCourseScreen")));
        // The category's id travels as the page's "id" and leaves as "catid" in the request
        // checked below.
        QCOMPARE(router().currentPage()->value("id"), std::optional<QString>("11"));
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("Banking Classes"));
        QTRY_COMPARE(countOf("classSeriesList"), 10); // nine series and the trailing row
        QCOMPARE(lastForm("getvideo_series"), (Pairs{{"catid", "11"}, {"type", "combo"}, {"user_id", "1001"}}));
        QCOMPARE(textOf("classSeries0Title"), QStringLiteral("Banking Foundation Combo"));
        QCOMPARE(textOf("classSeries0PriceTagText"), QStringLiteral("FREE")); // "0"
        // Rows below the window's edge are made as the list scrolls to them.
        QMetaObject::invokeMethod(find("classSeriesList"), "positionViewAtIndex", Q_ARG(int, 3), Q_ARG(int, 0));
        QTRY_COMPARE(textOf("classSeries3PriceTagText"), QStringLiteral("FREE")); // "0.00"
        QTRY_COMPARE(textOf("classSeries4PriceTagText"), QStringLiteral("PAID")); // "999"
        // Back to the top before row 0 is read again, since the list may have dropped that row
        // while it was scrolled away.
        QMetaObject::invokeMethod(find("classSeriesList"), "positionViewAtBeginning");
        QVERIFY(textOf("classSeries0CountTagText").startsWith(QStringLiteral("Total Video: ")));
        QVERIFY(!shown("classSeriesListEmpty"));
        QVERIFY(!shown("classSeriesLoading"));
        // The chosen kind is the filled button without a border, the other one has a black border
        // of 1. After the switch below the same properties are checked with the roles exchanged.
        QCOMPARE(find("comboPacksButton")->property("color").value<QColor>(), QColor(0xEB, 0x98, 0x4D));
        QCOMPARE(find("topicWiseButton")->property("borderWidth").toReal(), 1.0);
        QCOMPARE(find("topicWiseButton")->property("borderColor").value<QColor>(), QColor(Qt::black));
        QCOMPARE(find("comboPacksButton")->property("borderWidth").toReal(), 0.0);
        screenshot("series-combo");

        // Switching the kind sends a new request in which only "type" differs. The spelling
        // "indivisual" is the value that goes over the wire and has to match letter for letter.
        click("topicWiseButton");
        QTRY_COMPARE(lastForm("getvideo_series"),
                     (Pairs{{"catid", "11"}, {"type", "indivisual"}, {"user_id", "1001"}}));
        // The form above is already right once the request has arrived; the title changes only
        // when the answer has been shown, so this is the wait that the checks after it rely on.
        QTRY_COMPARE(textOf("classSeries0Title"), QStringLiteral("Percentages Topic Class"));
        QCOMPARE(textOf("classSeries0PriceTagText"), QStringLiteral("PAID"));
        QCOMPARE(find("topicWiseButton")->property("color").value<QColor>(), QColor(0xEB, 0x98, 0x4D));
        QCOMPARE(find("comboPacksButton")->property("borderWidth").toReal(), 1.0);
        QCOMPARE(find("comboPacksButton")->property("borderColor").value<QColor>(), QColor(Qt::black));
        screenshot("series-topic-wise");

        // Taken before the detail opens, so that both returns can be measured against it:
        // unchanged after false, one more after true.
        const qsizetype loads = requestsTo("getvideo_series");
        click("classSeries0");
        QTRY_VERIFY(at(QStringLiteral("courseDetailPage")));
        RoutePage *detail = router().currentPage();
        QCOMPARE(detail->name(), QStringLiteral("course-detail"));
        QCOMPARE(detail->value("title"), std::optional<QString>("Percentages Topic Class"));
        QCOMPARE(detail->value("series_id"), std::optional<QString>("210"));
        QCOMPARE(detail->value("study_type"), std::optional<QString>("video_series"));
        router().pop(QVariant(false));
        QTRY_VERIFY(at(QStringLiteral("classroomCourseScreen")));
        // That nothing happens cannot be waited for with a QTRY macro, which would pass at once.
        // The fixed pause gives an unwanted reload time to reach the server before the count is
        // compared.
        QTest::qWait(300);
        QCOMPARE(requestsTo("getvideo_series"), loads);

        click("classSeries0");
        QTRY_VERIFY(at(QStringLiteral("courseDetailPage")));
        router().pop(QVariant(true));
        QTRY_COMPARE(requestsTo("getvideo_series"), loads + 1);
        // The reload keeps the kind that was chosen: it asks for "indivisual" again and does not
        // fall back to "combo", the kind the screen starts with.
        QCOMPARE(lastForm("getvideo_series"), (Pairs{{"catid", "11"}, {"type", "indivisual"}, {"user_id", "1001"}}));
    }

    // What the list shows for a category: price labels ("abc" is free), the expiry text instead of
    // the durations, the empty text for a category without series.
    void seriesCards()
    {
        openSeriesList(QStringLiteral("12"));
        QTRY_COMPARE(countOf("classSeriesList"), 5);
        QVERIFY(textOf("classSeries0DetailsText").contains(QStringLiteral(" | ")));
        // The last argument, 0, is ListView.Beginning: row 3 is brought to the top of the view,
        // which makes the list create it. Reading it before that could find no such item.
        QMetaObject::invokeMethod(find("classSeriesList"), "positionViewAtIndex", Q_ARG(int, 3), Q_ARG(int, 0));
        QTRY_COMPARE(textOf("classSeries3Title"), QStringLiteral("SSC CGL Combo 2023"));
        QCOMPARE(textOf("classSeries3DetailsText"), QStringLiteral("Expired on 31 Mar 2024"));
        QMetaObject::invokeMethod(find("classSeriesList"), "positionViewAtBeginning");
        click("topicWiseButton");
        QTRY_COMPARE(textOf("classSeries1Title"), QStringLiteral("SSC Algebra Topic Class"));
        QCOMPARE(textOf("classSeries1PriceTagText"), QStringLiteral("FREE")); // "abc"
        QCOMPARE(textOf("classSeries0PriceTagText"), QStringLiteral("PAID"));
        router().pop();

        openSeriesList(QStringLiteral("13"));
        QTRY_VERIFY(shown("classSeriesListEmpty"));
        QCOMPARE(textOf("classSeriesListEmpty"), QStringLiteral("Opps! Data not available at this moment."));
        // The one entry is the trailing row, so a category without series still has a count of 1,
        // not 0.
        QCOMPARE(countOf("classSeriesList"), 1);
        // An empty category is an ordinary answer, not a failure: it has its text in the page and
        // nothing in the snack bar.
        QCOMPARE(snackText(), QString());
    }

    // A card's bottom row: "Click for detail", the video count and the price tag, each in full on
    // its own colour, side by side inside the card and spread evenly over its width, on cards with
    // durations and with an expiry text.
    void cardTags_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("priceTag");
        // Rows 0 and 4 of category 11 are the ones priced "0" and "999" in roadFromTheDashboard();
        // row 3 of category 12 is the expired combo from seriesCards().
        QTest::newRow("a free combo with durations") << u"11"_s << 0 << u"FREE"_s;
        QTest::newRow("a paid series") << u"11"_s << 4 << u"PAID"_s;
        QTest::newRow("an expired series") << u"12"_s << 3 << u"PAID"_s;
    }
    void cardTags()
    {
        QFETCH(QString, category);
        QFETCH(int, row);
        QFETCH(QString, priceTag);
        openSeriesList(category);
        // The index has to exist before the list is told to scroll to it, so the answer is awaited
        // first.
        QTRY_VERIFY(countOf("classSeriesList") > row);
        QMetaObject::invokeMethod(find("classSeriesList"), "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
        const QString card = u"classSeries"_s + QString::number(row);
        // An item can be found before it has been laid out. Waiting for a width above 0 keeps the
        // measurements below from using an empty rectangle.
        QTRY_VERIFY(find(card + u"Card"_s) && find(card + u"Card"_s)->width() > 0);
        settle();
        // Taken once, after the screen has settled; the three colour checks read from this same
        // picture, so it must not be grabbed before the scrolling is over.
        const QImage frame = window->grabWindow();
        // The picture is measured in device pixels, the items in logical units. On a display with
        // factor 2, a window 400 wide gives a picture 800 wide and a scale of 2, so the point (10,
        // 20) is read at pixel (20, 40).
        const qreal scale = frame.width() / qreal(window->width());
        // Brings rectangles of items with different parents into the scene's coordinates, where
        // they can be compared with each other and looked up in the picture.
        const auto box = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        const QRectF cardBox = box(find(card + u"Card"_s));

        struct Tag {
            QString name;
            QString text;
            QColor colour;
        };
        const QList<Tag> tags{{u"DetailTag"_s, u"Click for detail"_s, QColor(0xF2, 0xDA, 0xC2)},
                              {u"CountTag"_s, u"Total Video: "_s, QColor(0x87, 0xCE, 0xEB)},
                              {u"PriceTag"_s, priceTag, QColor(0xFF, 0xA2, 0xE5)}};
        // The right edge of the tag before, starting at the card's left edge. It moves on with
        // each tag, so the tags have to be listed from left to right.
        qreal right = cardBox.left();
        QList<qreal> gaps; // before each tag, then after the last: spread evenly over the width
        for (const Tag &tag : tags) {
            QQuickItem *shape = find(card + tag.name);
            QQuickItem *label = find(card + tag.name + u"Text"_s);
            QVERIFY2(shape && label, qPrintable(tag.name));
            QVERIFY2(shape->isVisible() && label->isVisible(), qPrintable(tag.name));
            // Only the beginning is compared, because the count tag goes on with a number that
            // depends on the series.
            QVERIFY2(label->property("text").toString().startsWith(tag.text), qPrintable(tag.name));
            // Drawn in full: no ellipsis, the whole text inside the tag, the tag inside the card.
            QVERIFY2(!label->property("truncated").toBool(), qPrintable(tag.name));
            // A label narrower than its implicit width would be cut off even without an ellipsis.
            // The half unit allows for rounding in the layout.
            QVERIFY2(label->width() >= label->implicitWidth() - 0.5, qPrintable(tag.name));
            const QRectF tagBox = box(shape);
            QVERIFY2(cardBox.contains(tagBox), qPrintable(tag.name));
            QVERIFY2(tagBox.left() >= right, qPrintable(tag.name)); // to the right of the one before
            // The first gap is measured from 4 units inside the card's edge, the later ones from
            // the tag before. With the card at 10 and the first tag at 20 the gap is 20 - (10 + 4)
            // = 6.
            gaps << tagBox.left() - (gaps.isEmpty() ? cardBox.left() + 4 : right);
            right = tagBox.right();
            // Two units in from the left edge at half height, the point lies on the tag's fill:
            // clear of the corners and before the text begins. It is scaled because pixelColor()
            // counts picture pixels.
            const QPoint spot = (QPointF(tagBox.left() + 2, tagBox.center().y()) * scale).toPoint();
            QCOMPARE(frame.pixelColor(spot), tag.colour);
        }
        // The fourth gap, from the last tag to 4 units before the card's right edge, mirrors the
        // first one.
        gaps << cardBox.right() - 4 - right;
        // Each gap may differ from the first by less than 1 unit, which allows for rounding: 6,
        // 6.4, 5.7 and 6 pass, 6 and 7.5 do not. The second condition rejects tags that touch,
        // where the gaps would be equal but 0.
        for (const qreal gap : gaps)
            QVERIFY2(qAbs(gap - gaps.first()) < 1.0 && gap > 0, qPrintable(QString::number(gap)));
        screenshot(u"card-tags-"_s + QString::number(row));
    }

    // A late answer of a replaced load changes nothing: "combo" answers 800 ms late, "Topic Wise" at
    // once, and the single-topic series stay under the lit button.
    void latestLoadWins()
    {
        // Without a body the seed's own answer is sent, 800 ms late. The final 1 limits this to
        // one request, so the first load is slow and the second is answered normally.
        fx->server->setOverride("getvideo_series", {200, std::nullopt, 800, 1});
        openSeriesList(QStringLiteral("11"));
        click("topicWiseButton");
        QTRY_COMPARE(textOf("classSeries0Title"), QStringLiteral("Percentages Topic Class"));
        // Shows that both loads really reached the server; with a single request there would be no
        // late answer to ignore.
        QTRY_COMPARE(requestsTo("getvideo_series"), 2);
        QTest::qWait(1200); // the combo answer has come and gone
        QCOMPARE(textOf("classSeries0Title"), QStringLiteral("Percentages Topic Class"));
        // The two kinds differ in length: 10 entries for combo in this category, 5 here. A late
        // answer that replaced or extended the list would show in the count as well as in the
        // title.
        QCOMPARE(countOf("classSeriesList"), 5);
        QVERIFY(!shown("classSeriesLoading"));
        // The holder's own state is checked besides the screen, so that the lit button, the chosen
        // kind and the rows are known to agree.
        auto *bloc = blocOfPage<classroom::ClassroomCourseBloc>();
        QVERIFY(bloc);
        QCOMPARE(bloc->selectedType(), QStringLiteral("indivisual"));
        QCOMPARE(bloc->kind(), int(classroom::ClassroomCourseBloc::Kind::Loaded));
        QCOMPARE(find("topicWiseButton")->property("color").value<QColor>(), QColor(0xEB, 0x98, 0x4D));
    }

    // A load that fails shows its text in the snack bar and leaves the last list and no spinner.
    void failedLoadKeepsTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("malformed") << 200 << QByteArray("{\"Success\": tru") << "Unexpected error";
        // Valid JSON of the wrong shape, an object where the list belongs, ends in the same text
        // as JSON that breaks off. A refusal shows the service's message instead, and a failing
        // status has a text of its own.
        QTest::newRow("mistyped") << 200 << QByteArray(R"({"Success":true,"data":{"id":"1"}})") << "Unexpected error";
        QTest::newRow("refused with message")
            << 200 << QByteArray(R"({"Success":false,"Message":"No series yet"})") << "No series yet";
        QTest::newRow("500") << 500 << QByteArray() << "Server Failure";
    }
    void failedLoadKeepsTheList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The first load has to succeed before the override is set, otherwise there would be no
        // list that the failure could leave in place.
        openSeriesList(QStringLiteral("11"));
        QTRY_COMPARE(countOf("classSeriesList"), 10);
        // An empty body in the data row becomes "no body given", not an empty reply to be parsed.
        fx->server->setOverride("getvideo_series",
                                {status, body.isEmpty() ? std::nullopt : std::optional<QByteArray>(body), 0});
        click("topicWiseButton");
        QTRY_COMPARE_WITH_TIMEOUT(snackText(), expected, 5000);
        QVERIFY(!shown("classSeriesLoading"));
        QCOMPARE(countOf("classSeriesList"), 10);
        // The combo series stay although "Topic Wise" was the button pressed: a failed load
        // changes neither the count nor the rows.
        QCOMPARE(textOf("classSeries0Title"), QStringLiteral("Banking Foundation Combo"));
    }

    // Down the seeded tree: groups, units (one without series_id), topics, a topic's videos; the
    // counts as the service sent them; back leaves each level as loaded.
    void treeRoad()
    {
        router().push(QStringLiteral("free-course-content"),
                      {{"title", "Banking Foundation Combo"}, {"seriesId", "201"}});
        QTRY_VERIFY(at(QStringLiteral("freeCourseContentScreen")));
        waitForLevel();
        QCOMPARE(lastForm("getgroupbyseries"), (Pairs{{"series_id", "201"}}));
        QCOMPARE(countOf("levelList"), 3);
        QCOMPARE(textOf("levelRow0Line"), QStringLiteral("Fields: 4"));
        // The count is shown as it was sent, so "4.0" is not shortened to "4". A group or unit
        // without a count shows 1, while a topic without one shows 0, as treeTable() checks.
        QCOMPARE(textOf("levelRow1Line"), QStringLiteral("Fields: 4.0"));
        QCOMPARE(textOf("levelRow2Line"), QStringLiteral("Fields: 1")); // no count
        QVERIFY(!shown("levelText"));
        screenshot("tree-groups");

        click("levelRow0");
        QTRY_VERIFY(at(QStringLiteral("topicsScreen")));
        waitForLevel();
        QCOMPARE(textOf("appBarTitle"), QStringLiteral("Quantitative Aptitude"));
        QCOMPARE(lastForm("getunitbygroup"), (Pairs{{"series_id", "201"}, {"groupid", "301"}}));
        QCOMPARE(countOf("levelList"), 2);
        QCOMPARE(textOf("levelRow0Line"), QStringLiteral("Folder: 4"));
        QCOMPARE(textOf("levelRow1Line"), QStringLiteral("Folder: 2.0"));
        screenshot("tree-units");

        click("levelRow1"); // the unit without series_id
        QTRY_VERIFY(at(QStringLiteral("subTopicsScreen")));
        // A unit that has no series_id hands on an empty text, not the "0" that a group without
        // ids gets in treeTable() and not the "201" of the level it was opened from.
        QCOMPARE(router().currentPage()->value("seriesId"), std::optional<QString>(""));
        waitForLevel();
        // The empty series_id is still sent as a field. The group's id comes down from the level
        // above, the unit's from the row that was pressed.
        QCOMPARE(lastForm("gettopicbyunit"), (Pairs{{"series_id", ""}, {"groupid", "301"}, {"unitid", "402"}}));
        QCOMPARE(countOf("levelList"), 1);
        QCOMPARE(textOf("levelRow0Title"), QStringLiteral("Linear equations"));
        QCOMPARE(textOf("levelRow0Line"), QStringLiteral("Videos: 1"));

        click("levelRow0");
        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("view-content"));
        RoutePage *videos = router().currentPage();
        // The level's own empty seriesId is not handed on: the link carries "0", the same value
        // that the topic without a series_id gets in treeTable().
        const Pairs expected{{"title", "Linear equations"},
                             {"seriesId", "0"},
                             {"groupId", "301"},
                             {"unitId", "402"},
                             {"topicId", "503"}};
        for (const auto &[key, value] : expected)
            QCOMPARE(videos->value(key), std::optional<QString>(value));

        router().pop();
        QTRY_VERIFY(at(QStringLiteral("subTopicsScreen")));
        router().pop();
        QTRY_VERIFY(at(QStringLiteral("topicsScreen")));
        settle();
        QCOMPARE(countOf("levelList"), 2);
        // Still the one request from the way down: going back shows the units already loaded and
        // does not ask for them again.
        QCOMPARE(requestsTo("getunitbygroup"), 1);
    }

    // Each level's rows, texts and links for the answers it may get.
    void treeTable_data()
    {
        // The columns firstLine and firstQuery are compared only when rows is above 0, so the
        // cases without rows leave them empty.
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: the seed's answer
        QTest::addColumn<QString>("seriesId");
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("firstQuery");
        const QByteArray refused = R"({"Success":false,"Message":"Not published yet"})";
        QTest::newRow("groups: nameless, no ids")
            << "free-course-content" << 200 << QByteArray(R"({"video_groups":[{"count":7}],"Success":true})") << "201"
            << "303" << 1 << "Fields: 7"
            << "" << q({{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}});
        // A null in the list still makes a row, filled with the same defaults as a group without
        // fields, so the number of rows matches the list that was sent.
        QTest::newRow("groups: null element")
            << "free-course-content" << 200 << QByteArray(R"({"video_groups":[null],"Success":true})") << "201"
            << "303" << 1 << "Fields: 1"
            << "" << q({{"title", ""}, {"seriesId", "0"}, {"groupId", "0"}});
        QTest::newRow("groups: empty list") << "free-course-content" << 200 << QByteArray() << "212"
                                            << "303" << 0 << ""
                                            << "" << QVariantList();
        // A reply that is just null counts as a failure and has a text, unlike the reply without a
        // list further down, which is a success with no rows and no text.
        QTest::newRow("groups: null reply") << "free-course-content" << 200 << QByteArray("null") << "201"
                                            << "303" << 0 << ""
                                            << "Server Failure" << QVariantList();
        QTest::newRow("groups: seeded without list") << "free-course-content" << 200 << QByteArray() << "213"
                                                     << "303" << 0 << ""
                                                     << "" << QVariantList();
        QTest::newRow("groups: no list") << "free-course-content" << 200 << QByteArray(R"({"Success":true})") << "201"
                                         << "303" << 0 << ""
                                         << "" << QVariantList();
        QTest::newRow("groups: server message") << "free-course-content" << 200 << refused << "201"
                                                << "303" << 0 << ""
                                                << "Not published yet" << QVariantList();
        QTest::newRow("groups: malformed") << "free-course-content" << 200 << QByteArray("[{") << "201"
                                           << "303" << 0 << ""
                                           << "Unexpected error occurred" << QVariantList();
        QTest::newRow("units: no list (group without units)") << "topics" << 200 << QByteArray() << "201"
                                                              << "303" << 0 << ""
                                                              << "" << QVariantList();
        // The link mixes two sources: the series and unit ids come from the unit's own fields, the
        // group's id "303" from the level's query, since the unit does not carry one.
        QTest::newRow("units: nameless")
            << "topics" << 200 << QByteArray(R"({"video_units":[{"id":"9","series_id":"201"}],"Success":true})")
            << "201"
            << "303" << 1 << "Folder: 1"
            << "" << q({{"title", ""}, {"seriesId", "201"}, {"groupId", "303"}, {"unitId", "9"}});
        QTest::newRow("units: server message") << "topics" << 200 << refused << "201"
                                               << "303" << 0 << ""
                                               << "Not published yet" << QVariantList();
        QTest::newRow("units: mistyped") << "topics" << 200 << QByteArray(R"({"video_units":"none","Success":true})")
                                         << "201"
                                         << "303" << 0 << ""
                                         << "Unexpected error occurred" << QVariantList();
        QTest::newRow("topics: seeded") << "sub-topics" << 200 << QByteArray() << "201"
                                        << "301" << 2 << "Videos: 6"
                                        << ""
                                        << q({{"title", "Number System"},
                                              {"seriesId", "201"},
                                              {"groupId", "301"},
                                              {"unitId", "401"},
                                              {"topicId", "501"}});
        // The link's seriesId is "0" although the level was opened with "201": it is taken from
        // the topic and not filled in from the level. The group and unit ids do come from the
        // level.
        QTest::newRow("topics: no count")
            << "sub-topics" << 200 << QByteArray(R"({"video_topics":[{"id":"5"}],"Success":true})") << "201"
            << "301" << 1 << "Videos: 0"
            << "" << q({{"title", ""}, {"seriesId", "0"}, {"groupId", "301"}, {"unitId", "401"}, {"topicId", "5"}});
        // The topics level shows its own text here, while groups and units pass the service's
        // message on. The failing status below gives the same text; a reply that cannot be parsed
        // gives a different one.
        QTest::newRow("topics: server message") << "sub-topics" << 200 << refused << "201"
                                                << "301" << 0 << ""
                                                << "Error loading topics" << QVariantList();
        QTest::newRow("topics: 500") << "sub-topics" << 500 << QByteArray() << "201"
                                     << "301" << 0 << ""
                                     << "Error loading topics" << QVariantList();
        QTest::newRow("topics: malformed") << "sub-topics" << 200 << QByteArray("<html>") << "201"
                                           << "301" << 0 << ""
                                           << "Failed to load topics" << QVariantList();
    }
    void treeTable()
    {
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, seriesId);
        QFETCH(QString, groupId);
        QFETCH(int, rows);
        QFETCH(QString, firstLine);
        QFETCH(QString, text);
        QFETCH(QVariantList, firstQuery);
        const QHash<QString, QString> endpoints{{"free-course-content", "getgroupbyseries"},
                                                {"topics", "getunitbygroup"},
                                                {"sub-topics", "gettopicbyunit"}};
        // The seed answers by itself unless the row changes the status or the body. A row with
        // status 500 and no body still needs the override.
        if (status != 200 || !body.isEmpty())
            fx->server->setOverride(endpoints.value(route),
                                    {status, body.isEmpty() ? std::nullopt : std::optional<QByteArray>(body), 0});
        router().push(route, {{"title", "Level"}, {"seriesId", seriesId}, {"groupId", groupId}, {"unitId", "401"}});
        waitForLevel();
        QCOMPARE(countOf("levelList"), rows);
        QCOMPARE(textOf("levelText"), text);
        // Visibility is checked besides the wording: the text item may show only when it has
        // something to say, so an empty level stays blank.
        QCOMPARE(shown("levelText"), !text.isEmpty());
        QVERIFY(!shown("levelLoading"));
        if (rows == 0)
            return;
        QCOMPARE(textOf("levelRow0Line"), firstLine);
        // The link is read from the holder, without pressing the row, so the next screen is not
        // opened. As a list it is compared pair by pair, in order.
        QCOMPARE(blocOfPage<series::ContentLevelBloc>()->nextQuery(0), firstQuery);
    }

    // A route entered without its query sends the ids "0" and shows the level's initial text until
    // the answer comes, with an empty title.
    void levelsWithoutQuery_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<Pairs>("form");
        QTest::newRow("groups") << "free-course-content"
                                << "getgroupbyseries"
                                << "No data available" << Pairs{{"series_id", "0"}};
        QTest::newRow("units") << "topics"
                               << "getunitbygroup"
                               << "No data available" << Pairs{{"series_id", "0"}, {"groupid", "0"}};
        QTest::newRow("topics") << "sub-topics"
                                << "gettopicbyunit"
                                << "No topics available"
                                << Pairs{{"series_id", "0"}, {"groupid", "0"}, {"unitid", "0"}};
    }
    void levelsWithoutQuery()
    {
        QFETCH(QString, route);
        QFETCH(QString, endpoint);
        QFETCH(QString, initial);
        QFETCH(Pairs, form);
        // With nothing in the query the page's values are the route's defaults, which is where the
        // "0" ids in the expected forms come from.
        router().push(route, {});
        QTRY_VERIFY(blocOfPage<series::ContentLevelBloc>());
        QTRY_COMPARE(requestsTo(endpoint), 1);
        QCOMPARE(lastForm(endpoint), form);
        waitForLevel();
        QCOMPARE(textOf("appBarTitle"), QString());

        // The initial text, before any fetch.
        auto *level = blocOfPage<series::ContentLevelBloc>();
        QVERIFY(level);
        // The opened level has its answer by now, and catching it earlier would be a race. A
        // second holder made by the same route's provider, but never put on a page, has not
        // fetched anything and still shows its initial state.
        const RouteDef *def = router().route(route);
        QVERIFY(def && def->provider);
        auto fresh = def->provider();
        auto *freshLevel = dynamic_cast<series::ContentLevelBloc *>(fresh.get());
        QVERIFY(freshLevel);
        QCOMPARE(freshLevel->phase(), series::ContentLevelBloc::Phase::Initial);
        QCOMPARE(freshLevel->text(), initial);
    }

    // An escaped request (nobody answering, a time-out) ends each tree level and the list with the
    // holder's own text, never an endless spinner.
    void escapedRequests_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<QString>("expected");
        // Four routes, each failing in two ways, give eight rows. Within a route the expected text
        // is the same for both ways.
        for (const bool slow : {false, true}) {
            const char *how = slow ? "time-out" : "refused";
            QTest::addRow("series, %s", how) << "classroom-course" << slow << "Unexpected error";
            QTest::addRow("groups, %s", how) << "free-course-content" << slow << "Unexpected error occurred";
            QTest::addRow("units, %s", how) << "topics" << slow << "Unexpected error occurred";
            QTest::addRow("topics, %s", how) << "sub-topics" << slow << "Failed to load topics";
        }
    }
    void escapedRequests()
    {
        QFETCH(QString, route);
        QFETCH(bool, slow);
        QFETCH(QString, expected);
        const QHash<QString, QString> endpoints{{"classroom-course", "getvideo_series"},
                                                {"free-course-content", "getgroupbyseries"},
                                                {"topics", "getunitbygroup"},
                                                {"sub-topics", "gettopicbyunit"}};
        if (slow) {
            // The client from init() already runs with the default time-out, which is set when the
            // fixture is made, so everything is started again with 300 ms. The answer then comes
            // after 2000 ms, well after the client has given up.
            cleanup();
            start(300);
            fx->server->setOverride(endpoints.value(route), {200, std::nullopt, 2000});
        } else {
            fx->server.reset(); // nobody answers at the client's address any more
        }
        // One query serves the four routes: the series list uses "id", the tree levels use the
        // other ids.
        router().push(route,
                      {{"title", "T"}, {"id", "11"}, {"seriesId", "201"}, {"groupId", "301"}, {"unitId", "401"}});
        if (route == QLatin1String("classroom-course")) {
            QTRY_COMPARE_WITH_TIMEOUT(snackText(), expected, 5000);
            QVERIFY(!shown("classSeriesLoading"));
            // No list had been loaded before, so the failure leaves the empty text in view, unlike
            // failedLoadKeepsTheList(), where the earlier rows remain.
            QTRY_VERIFY(shown("classSeriesListEmpty"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(textOf("levelText"), expected, 5000);
            QVERIFY(!shown("levelLoading"));
            QCOMPARE(countOf("levelList"), 0);
        }
    }

    // The test-series detail fed a cart answer: the answer's "Message" in a snack bar, and the
    // purchase with the series' title, the order id and the duration of the chosen price; the
    // router's error page while the purchase has no row.
    void cartAnswerOpensThePurchase_data()
    {
        QTest::addColumn<bool>("standIn");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("duration"); // the chosen duration's "duration", "" for none
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("orderId");
        // The order id is a number in the answer and is expected as the text "1027" in the
        // purchase's query.
        const QByteArray full = R"({"Success":true,"Message":"Added to cart","data":{"ORDER_ID":1027}})";
        QTest::newRow("second price") << true << "999"
                                      << "3" << full << "Added to cart"
                                      << "1027";
        // The price "499" belongs to the durations "1" and "6" of the series below; the one that
        // comes first in the list is taken.
        QTest::newRow("first of two equal prices") << true << "499"
                                                   << "1" << full << "Added to cart"
                                                   << "1027";
        // A price that matches no duration does not stop the purchase from opening; it opens
        // without a duration.
        QTest::newRow("no such price") << true << "5"
                                       << "" << full << "Added to cart"
                                       << "1027";
        QTest::newRow("no message, no order") << true << "999"
                                              << "3" << QByteArray(R"({"Success":true})") << ""
                                              << "";
        QTest::newRow("no purchase row") << false << "999"
                                         << "3" << full << "Added to cart"
                                         << "1027";
    }
    void cartAnswerOpensThePurchase()
    {
        QFETCH(bool, standIn);
        QFETCH(QString, option);
        QFETCH(QString, duration);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, orderId);
        // init() has already built a router with the table's own row. The purchase has to be set
        // between closing that client and starting the next one, because the router reads it only
        // while being built.
        cleanup();
        purchase = standIn ? Purchase::StandIn : Purchase::Missing;
        start();
        fx->server->setOverride(
            "study_type_details",
            {200,
             QByteArray(R"({"status":true,"data":[{"id":"9","title":"Paid Pack","type":"Paid","is_subscribed":0,)"
                        R"("video_duration":[{"duration":"1","duration_type":"Month","price":"499"},)"
                        R"({"duration":"3","duration_type":"Months","price":"999"},)"
                        R"({"duration":"6","duration_type":"Months","price":"499"}]}]})"),
             0});
        router().push(QStringLiteral("series-content-detail"),
                      {{"title", "Paid Pack"}, {"series_id", "9"}, {"study_type", "series"}});
        QTRY_VERIFY(at(QStringLiteral("contentDetailScreen")));
        auto *detail = blocOfPage<series::ContentDetailBloc>();
        QVERIFY(detail);
        // The title and the prices that go into the purchase come from the loaded series, so the
        // answer must not be fed in before it is there.
        QTRY_VERIFY(detail->hasSeries());
        // Sets the chosen price as text, the way the service writes it. It has to come before the
        // answer, since the answer is what opens the purchase with the matching duration.
        detail->paymentOptionSubject.add(option);
        // The answer is handed straight to the holder, so no cart request is sent and the test
        // covers only the reaction to it.
        detail->cartAnswered(classroom::AddToCartResponse::fromJson(Json::parse(answer.toStdString())));

        QTRY_COMPARE(router().currentPage()->name(), QStringLiteral("buy-course"));
        QTRY_COMPARE(snackText(), message);
        RoutePage *buy = router().currentPage();
        // The route's name is the same on the error page, so the name compared above does not tell
        // the two apart; isError() does.
        if (!standIn) {
            QVERIFY(buy->isError());
            QTRY_COMPARE(textOf("routeErrorTitle"), QStringLiteral("This page can't be opened"));
            return;
        }
        QVERIFY(!buy->isError());
        QCOMPARE(buy->value("title"), std::optional<QString>("Paid Pack"));
        QCOMPARE(buy->value("order_id"), std::optional<QString>(orderId));
        const QVariantMap extra = buy->extra().toMap();
        // The key is there even when no duration matched; its value is then empty, as checked
        // below.
        QVERIFY(extra.contains(QStringLiteral("duration")));
        // The course it pays, for the payment's record.
        QCOMPARE(extra.value(QStringLiteral("series_id")).toString(), QStringLiteral("9"));
        const QVariant chosen = extra.value(QStringLiteral("duration"));
        if (duration.isEmpty()) {
            QVERIFY(!chosen.isValid() || chosen.isNull());
            return;
        }
        // The type is checked before the value is read, because value() on a QVariant of an
        // unrelated type gives a default-made object and would hide the real cause behind a wrong
        // duration.
        QVERIFY2(chosen.metaType() == QMetaType::fromType<classroom::VideoDuration>(), chosen.metaType().name());
        const auto d = chosen.value<classroom::VideoDuration>();
        QCOMPARE(d.duration, std::optional<QString>(duration));
        // The chosen option is itself a price, so the duration found through it has to carry the
        // same text.
        QCOMPARE(d.price, std::optional<QString>(option));
    }
};

// The test class with its Q_OBJECT is defined in this .cpp and not in a header, so the generated
// .moc file has to be included below, after the class.
QTEST_MAIN(TestClassroomScreens)
#include "tst_classroom_screens.moc"
