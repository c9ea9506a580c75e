// The router's rules without QML: first location, push/go/replace/pop, query values, extra objects,
// awaited results and provided state holders.
#include "test_support.h"

#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/navigation/routes.h"
#include "core/prefs/preferences_store.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace zen;
using namespace shelltest;

namespace {

// "/root,series-content,!notification": the stack by name, error pages marked with "!".
QString stackText(const Router &r)
{
    // The page lowest in the stack comes first and the current page last, and an error page shows
    // the name it was asked for. A failed push of "notification" on the root page therefore reads
    // "/root,!notification".
    QStringList names;
    for (RoutePage *p : r.pages())
        names << (p->isError() ? QStringLiteral("!") : QString()) + p->name();
    return names.join(QLatin1Char(','));
}

QueryValues queryFrom(const QString &text)
{
    // The text goes through the router's own decoder, so "+" or percent codes in a test row are
    // read by the same rules as those in a location.
    return Router::decodeQuery(text);
}

// Runs "push name a=1&b=2", "go name", "replace name", "pop", "pop 7", "location /x?y=1".
void run(Router &r, const QString &op)
{
    // The split is on single spaces, so no argument may contain one. A part that is left out reads
    // as an empty string: "go register" gives the verb, the name and an empty query.
    const QStringList parts = op.split(QLatin1Char(' '));
    const QString verb = parts.value(0);
    const QString arg = parts.value(1);
    const QueryValues query = queryFrom(parts.value(2));
    // The bare "pop" is matched before "pop" with a number. The later branch would turn the empty
    // argument into the result 0, and "popped without one" in pushResults would then see a result.
    if (verb == QLatin1String("push"))
        r.push(arg, query);
    else if (verb == QLatin1String("go"))
        r.go(arg, query);
    else if (verb == QLatin1String("replace"))
        r.replace(arg, query);
    else if (verb == QLatin1String("pop") && arg.isEmpty())
        r.pop();
    else if (verb == QLatin1String("pop"))
        r.pop(arg.toInt());
    else if (verb == QLatin1String("location"))
        r.goLocation(arg);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
}

void flushDeletes()
{
    // An object handed to deleteLater() is destroyed only when its delete event is delivered, and
    // a test function does not return to the event loop in between. Sending those events here, for
    // all receivers, lets a test check its QPointers on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Most tests build a local Router over testTable(), so they share no pages. What they do share is
// the service locator, the TestBloc counters and the global router used by initialRoute(), and
// these are what init() and cleanup() reset.
class RouterTest : public QObject {
    Q_OBJECT

    std::shared_ptr<MemoryPreferencesStore> m_prefs;

private Q_SLOTS:
    // Qt Test runs this before each data row, not just once per function, so a value cached by one
    // row can't leak into the next.
    void init()
    {
        sl.reset();
        m_prefs = std::make_shared<MemoryPreferencesStore>();
        // The store is registered under its interface, while m_prefs keeps the concrete object. A
        // test can write an entry through m_prefs that the code under test then reads through the
        // locator.
        sl.registerInstance<PreferencesStore>(m_prefs);
        // Each call of the factory makes a new holder, so two pages of one route can have one
        // each.
        sl.registerFactory<TestBloc>([] { return std::make_shared<TestBloc>(); });
        // Tests compare these counters with absolute numbers, such as created being 1 after one
        // lookup, so they must start from zero.
        TestBloc::created = TestBloc::destroyed = 0;
        // The router logs every refused navigation at error level; the tests check the page instead.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!Router:|Routes:).*")));
    }
    void cleanup()
    {
        // The order matters: dropping the global router can leave pages waiting for deletion, the
        // flush then destroys them, and the registrations go last so that they still exist while
        // that happens.
        resetRouter();
        flushDeletes();
        sl.reset();
    }

    void initialRoute_data()
    {
        // The column is a QVariant so that a row can store text, store another type, or store
        // nothing at all, which is the invalid value.
        QTest::addColumn<QVariant>("cached");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody cached") << QVariant() << "/";
        QTest::newRow("a user cached") << QVariant(QStringLiteral(R"({"id":"7","email":"a@b.c","name":"Asha"})"))
                                       << "/root";
        QTest::newRow("not JSON") << QVariant(QStringLiteral("{broken")) << "/";
        // This is valid JSON, but the id is a number where the signed-in row has text. The
        // expected answer is the signed-out route, not a half-read user.
        QTest::newRow("a mistyped field") << QVariant(QStringLiteral(R"({"id":7})")) << "/";
        QTest::newRow("not a text entry") << QVariant(42) << "/";
    }
    void initialRoute()
    {
        QFETCH(QVariant, cached);
        QFETCH(QString, expected);
        // The entry must be in the store before the routes are asked, because both initialRoute()
        // and the router built below are expected to see it.
        if (cached.isValid())
            m_prefs->setValue(QStringLiteral("CACHED_USER"), cached);
        QCOMPARE(Routes::initialRoute(), expected);

        // The application's router opens there, with no page beneath.
        setRouterFactory(&buildRouter);
        QCOMPARE(router().location(), expected);
        // One page means that a signed-in user starting at "/root" has no login page to go back
        // to.
        QCOMPARE(router().pages().size(), 1);
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("stack");
        // The location belongs to the top page and is expected to be empty whenever that page is
        // an error page.
        QTest::addColumn<QString>("location");

        QTest::newRow("start signed out") << "/" << QStringList{} << "/"
                                          << "/";
        QTest::newRow("start signed in") << "/root" << QStringList{} << "/root"
                                         << "/root";
        // A nested first location builds its whole chain, so three path segments give three pages,
        // and the query stays with the last one.
        QTest::newRow("start nested") << "/root/series-content/result-analysis?from=exam" << QStringList{}
                                      << "/root,series-content,result-analysis"
                                      << "/root/series-content/result-analysis?from=exam";
        QTest::newRow("go to a child puts its parent beneath") << "/" << QStringList{"go register"} << "/,register"
                                                               << "/register";
        QTest::newRow("back from the child returns to the parent") << "/" << QStringList{"go register", "pop"} << "/"
                                                                   << "/";
        // The name of a top-level route is its path. "/" is not an ancestor of "/root", so both
        // pages of the old stack go.
        QTest::newRow("go across roots") << "/" << QStringList{"go register", "go /root"} << "/root"
                                         << "/root";
        // Unlike a push, a go fills in the parents: only the root page is open, so series-content
        // is put between it and the target.
        QTest::newRow("go builds missing ancestors")
            << "/root" << QStringList{"go result-analysis from=x"} << "/root,series-content,result-analysis"
            << "/root/series-content/result-analysis?from=x";
        // The pushed page is not on the way to series-content, so it is removed and not left
        // beneath the target.
        QTest::newRow("go drops pages off the route")
            << "/root" << QStringList{"push reach-us-branch", "go series-content id=4"} << "/root,series-content"
            << "/root/series-content?id=4";
        QTest::newRow("go to the same location keeps the stack")
            << "/root" << QStringList{"push series-content id=1", "go series-content id=1"} << "/root,series-content"
            << "/root/series-content?id=1";
        // The query is part of what makes a page the same. The page with id=1 is exchanged for one
        // with id=2 and does not stay beneath it, as it would after a push.
        QTest::newRow("go with other values makes a new page")
            << "/root" << QStringList{"push series-content id=1", "go series-content id=2"} << "/root,series-content"
            << "/root/series-content?id=2";
        // The location comes from the route's place in the table, not from the pages beneath: it
        // names "/root" though the page below is "/".
        QTest::newRow("push adds only the target") << "/" << QStringList{"push series-content"} << "/,series-content"
                                                   << "/root/series-content";
        QTest::newRow("push twice") << "/root" << QStringList{"push series-content", "push series-content id=2"}
                                    << "/root,series-content,series-content"
                                    << "/root/series-content?id=2";
        // Only the top page changes. The location still names series-content as the parent, but no
        // such page is added to the stack.
        QTest::newRow("replace the current page")
            << "/root" << QStringList{"push series-content", "replace result-analysis"} << "/root,result-analysis"
            << "/root/series-content/result-analysis";
        QTest::newRow("pop the last page is ignored") << "/root" << QStringList{"pop"} << "/root"
                                                      << "/root";
        // The plus sign is read as a space, so the value is "A B", and the location writes that
        // space back as %20.
        QTest::newRow("go to a location")
            << "/" << QStringList{"location /root/series-content?title=A+B"} << "/root,series-content"
            << "/root/series-content?title=A%20B";
        QTest::newRow("a trailing slash") << "/" << QStringList{"location /register/"} << "/,register"
                                          << "/register";
        QTest::newRow("unknown name on push") << "/root" << QStringList{"push notification"} << "/root,!notification"
                                              << "";
        // An unknown name has no chain of parents to rebuild, so the error page goes on top and
        // series-content stays, where a known target would have reshaped the stack.
        QTest::newRow("unknown name on go keeps the stack")
            << "/root" << QStringList{"push series-content", "go notification"} << "/root,series-content,!notification"
            << "";
        // With no route matched there is no route name, so the error page carries the path itself.
        QTest::newRow("unknown location") << "/root" << QStringList{"location /nowhere"} << "/root,!/nowhere"
                                          << "";
        QTest::newRow("unknown first location") << "/elsewhere" << QStringList{} << "!/elsewhere"
                                                << "";
        QTest::newRow("the error page pops") << "/root" << QStringList{"push notification", "pop"} << "/root"
                                             << "/root";
        // A location holds only text, so it can't supply the list that all-help needs. The root
        // page still opens and the error page takes the place of all-help.
        QTest::newRow("an ancestor without its extra")
            << "/root" << QStringList{"location /root/all-help"} << "/root,!all-help"
            << "";
    }
    void navigation()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, stack);
        QFETCH(QString, location);
        Router r(testTable(), start);
        for (const QString &step : steps)
            run(r, step);
        QCOMPARE(stackText(r), stack);
        QCOMPARE(r.location(), location);
    }

    void keptPagesAreTheSameObjects()
    {
        Router r(testTable(), QStringLiteral("/"));
        RoutePage *login = r.pages().first();
        // Asking for the holder creates it, so it has to be taken before the go. The checks below
        // then show that the same object survived, still open.
        BlocBase *holder = login->bloc();
        r.go(QStringLiteral("register"));
        QCOMPARE(r.pages().first(), login);
        QCOMPARE(login->bloc(), holder);
        QVERIFY(!holder->isClosed());

        // Going back by location must find the login page already at the bottom of the stack and
        // reuse it, not build another.
        r.goLocation(QStringLiteral("/"));
        QCOMPARE(r.pages().size(), 1);
        QCOMPARE(r.pages().first(), login);
    }

    void queryValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected"); // invalid: absent
        QTest::newRow("missing key gives the default 0") << "series-content"
                                                         << "title=T"
                                                         << "id" << QVariant("0");
        QTest::newRow("missing key gives the default empty") << "series-content"
                                                             << "id=3"
                                                             << "title" << QVariant("");
        // An empty value counts as given, so the default "0" is not put in its place.
        QTest::newRow("an empty value stays empty") << "series-content"
                                                    << "id="
                                                    << "id" << QVariant("");
        QTest::newRow("a given value") << "series-content"
                                       << "id=12"
                                       << "id" << QVariant("12");
        // This key has no default, so a missing value stays absent and does not turn into an empty
        // string.
        QTest::newRow("result id missing stays absent") << "result-analysis"
                                                        << "from=exam"
                                                        << "result_id" << QVariant();
        QTest::newRow("exam id missing stays absent") << "result-analysis"
                                                      << ""
                                                      << "exam_id" << QVariant();
        QTest::newRow("exam id given") << "result-analysis"
                                       << "exam_id=5"
                                       << "exam_id" << QVariant("5");
        QTest::newRow("a key the route does not read") << "series-content"
                                                       << "image=x.png"
                                                       << "image" << QVariant();
    }
    void queryValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        Router r(testTable(), QStringLiteral("/root"));
        r.push(name, queryFrom(query));
        RoutePage *page = r.currentPage();
        const auto value = page->value(key);
        // An invalid QVariant in the row stands for an absent value, while QVariant("") is valid
        // and stands for a present, empty one.
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected.toString());
        const QVariantMap props = page->screenProperties();
        const auto &keys = page->route()->query;
        const auto read = std::find_if(keys.begin(), keys.end(), [&](const QueryKey &k) { return k.key == key; });
        // A key the route reads has its property in the map even when the value is absent, and the
        // property then holds an invalid QVariant. A key the route does not read gets no property.
        if (read != keys.end()) {
            QVERIFY(props.contains(read->propertyName()));
            QCOMPARE(props.value(read->propertyName()).isValid(), expected.isValid());
        } else {
            QVERIFY(!props.contains(key));
        }
    }

    void propertyNames()
    {
        QCOMPARE(QueryKey({"title", ""}).propertyName(), QStringLiteral("title"));
        // QML reserves "id" for object ids, so that key reaches the screen as "idValue". The next
        // line shows that a third field in the key overrides the name.
        QCOMPARE(QueryKey({"id", "0"}).propertyName(), QStringLiteral("idValue"));
        QCOMPARE(QueryKey({"id", "0", "seriesId"}).propertyName(), QStringLiteral("seriesId"));
        Router r(testTable(), QStringLiteral("/root/series-content?id=9"));
        QCOMPARE(r.currentPage()->screenProperties().value(QStringLiteral("idValue")), QVariant(QStringLiteral("9")));
    }

    void locationsArePercentEncoded()
    {
        Router r(testTable(), QStringLiteral("/root"));
        // The title holds characters that would split or change a query if written raw, plus one
        // letter outside ASCII.
        const QString title = QStringLiteral("A B&C=D/é+?");
        r.push(QStringLiteral("series-content"),
               {{QStringLiteral("title"), title}, {QStringLiteral("id"), QStringLiteral("7")}});
        const QString location = r.location();
        // The letter é takes two bytes in UTF-8, hence %C3%A9. The plus must become %2B, since a
        // raw one would read back as a space.
        QCOMPARE(location, QStringLiteral("/root/series-content?title=A%20B%26C%3DD%2F%C3%A9%2B%3F&id=7"));
        // The location reads back to the same values.
        Router back(testTable(), location);
        QCOMPARE(back.currentPage()->value(QStringLiteral("title")), title);
        QCOMPARE(back.currentPage()->value(QStringLiteral("id")), QStringLiteral("7"));
    }

    void extras_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<bool>("accepted");
        const auto item = QVariant::fromValue(TestItem{QStringLiteral("topic")});
        const auto list = QVariant::fromValue(QList<TestItem>{{QStringLiteral("a")}, {QStringLiteral("b")}});
        QTest::newRow("the listed type") << "help-detail" << item << true;
        QTest::newRow("a list of the listed type") << "all-help" << list << true;
        // The match is on the exact type: one TestItem is not taken as a list with a single entry.
        QTest::newRow("an item where a list is wanted") << "all-help" << item << false;
        QTest::newRow("another type") << "help-detail" << QVariant(QStringLiteral("topic")) << false;
        QTest::newRow("a map") << "help-detail" << QVariant(QVariantMap{{"name", "topic"}}) << false;
        QTest::newRow("none where one is needed") << "help-detail" << QVariant() << false;
        // A variant holding nullptr is itself valid, so this row checks that null is treated like
        // no extra at all.
        QTest::newRow("null where one is needed") << "help-detail" << QVariant::fromValue(nullptr) << false;
        // This route's extra may be left out: nothing and a TestItem both pass, and the integer 3
        // two rows down is still refused.
        QTest::newRow("none where none is accepted") << "reach-us-branch" << QVariant() << true;
        QTest::newRow("an item where none is accepted") << "reach-us-branch" << item << true;
        QTest::newRow("another type where none is accepted") << "reach-us-branch" << QVariant(3) << false;
        // The route takes no extra, so the item is ignored and not refused. The last branch of
        // extras() checks that the screen doesn't receive it.
        QTest::newRow("an extra for a route without one") << "series-content" << item << true;
    }
    void extras()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, extra);
        QFETCH(bool, accepted);
        Router r(testTable(), QStringLiteral("/root"));
        r.push(name, {}, extra);
        RoutePage *page = r.currentPage();
        QCOMPARE(page->name(), name);
        QCOMPARE(page->isError(), !accepted);
        if (!accepted) {
            // The text must name the route, so that the error page tells which navigation was
            // refused.
            QVERIFY2(page->errorText().contains(name), qPrintable(page->errorText()));
            QCOMPARE(r.pages().size(), 2); // the root page is still there beneath
        } else if (page->route()->extra.takesExtra()) {
            QCOMPARE(page->extra(), extra);
            QCOMPARE(page->screenProperties().value(QStringLiteral("extra")), extra);
        } else {
            QVERIFY(!page->screenProperties().contains(QStringLiteral("extra")));
        }
    }

    void objectExtras()
    {
        Router r(testTable(), QStringLiteral("/root"));
        TestObject object;
        // The variant's type is QObject* here and in the second push too, so the type alone can't
        // tell them apart. Only a look at the object's real class can accept this one and refuse
        // the plain QObject.
        r.push(QStringLiteral("object-page"), {}, QVariant::fromValue<QObject *>(&object));
        QVERIFY(!r.currentPage()->isError());
        QObject plain;
        r.push(QStringLiteral("object-page"), {}, QVariant::fromValue<QObject *>(&plain));
        QVERIFY(r.currentPage()->isError());
    }

    void refusedNavigationIsLogged()
    {
        Router r(testTable(), QStringLiteral("/root"));
        // The expected message has to be announced before the push that logs it. The test also
        // fails if the message never comes.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("No route named \"notification\"")));
        r.push(QStringLiteral("notification"));
        QTest::ignoreMessage(
            QtCriticalMsg,
            QRegularExpression(QStringLiteral("\"help-detail\" needs an extra object of type TestItem, not QString")));
        r.push(QStringLiteral("help-detail"), {}, QStringLiteral("x"));
    }

    void pushResults_data()
    {
        QTest::addColumn<QStringList>("steps"); // after pushing "series-content"
        QTest::addColumn<bool>("hasResult");
        QTest::addColumn<int>("value");
        QTest::newRow("popped with a result") << QStringList{"pop 42"} << true << 42;
        QTest::newRow("popped without one") << QStringList{"pop"} << false << 0;
        // The go removes the page without a pop, and the waiting push must still finish, with no
        // result, or its caller would hang.
        QTest::newRow("removed by a go") << QStringList{"go /root"} << false << 0;
        QTest::newRow("removed by a go to a location") << QStringList{"location /"} << false << 0;
        QTest::newRow("replaced") << QStringList{"replace result-analysis"} << false << 0;
        // "pop 1" closes result-analysis and its 1 goes to that page's own push. "pop 2" then
        // closes series-content, so the awaited value is 2.
        QTest::newRow("a page above it popped first")
            << QStringList{"push result-analysis", "pop 1", "pop 2"} << true << 2;
    }
    void pushResults()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, hasResult);
        QFETCH(int, value);
        Router r(testTable(), QStringLiteral("/root"));
        // The coroutine starts at once and runs up to its co_await, so the page is already pushed
        // when the steps begin. The lambda object is gone after this statement, so nothing
        // captured may be used after the co_await.
        auto opener = [&]() -> QCoro::Task<PageResult> {
            co_return co_await r.push(QStringLiteral("series-content"));
        }();
        QVERIFY(!opener.isReady());
        for (const QString &step : steps)
            run(r, step);
        // This runs the event loop until the coroutine has finished. The steps above have already
        // closed the page, so it has a result to collect.
        const PageResult result = QCoro::waitFor(std::move(opener));
        QCOMPARE(result.hasResult, hasResult);
        if (hasResult)
            QCOMPARE(result.value.toInt(), value);
    }

    void resultOfAStillOpenPageIsPending()
    {
        Router r(testTable(), QStringLiteral("/root"));
        QFuture<PageResult> f = r.push(QStringLiteral("series-content"));
        r.push(QStringLiteral("result-analysis"));
        // The 5 belongs to the top page, result-analysis. The future of series-content beneath
        // must stay unfinished, even after pending events have been handled.
        r.pop(5);
        QCoreApplication::processEvents();
        QVERIFY(!f.isFinished());
    }

    void providerCreatesOnFirstLookupAndClosesOnRemoval()
    {
        Router r(testTable(), QStringLiteral("/root"));
        r.push(QStringLiteral("series-content"));
        RoutePage *page = r.currentPage();
        // Two pages exist by now, yet no holder does: opening a page is not enough to create one.
        QCOMPARE(TestBloc::created, 0); // neither the root page's nor this one's yet
        QVERIFY(!page->blocCreated());

        // The first bloc() call creates the holder. The QPointer turns null when it is destroyed,
        // which the end of the test relies on.
        QPointer<BlocBase> holder = page->bloc();
        QVERIFY(holder);
        QCOMPARE(TestBloc::created, 1);
        QCOMPARE(page->bloc(), holder.data()); // one per page
        QCOMPARE(page->screenProperties().value(QStringLiteral("bloc")).value<QObject *>(), holder.data());

        // A second page of the same route has a holder of its own.
        r.push(QStringLiteral("series-content"));
        QVERIFY(r.currentPage()->bloc() != holder.data());
        QCOMPARE(TestBloc::created, 2);
        r.pop();

        QPointer<RoutePage> watched = page;
        r.pop();
        // Closing happens at once with the removal, while destruction waits for the event loop, so
        // the pointer can still be used here and must not be after the flush.
        QVERIFY(holder->isClosed());
        flushDeletes();
        QVERIFY(!watched);
        QVERIFY(!holder);
        // The two are this page's holder and that of the second series-content page. The root
        // page's holder was never asked for, so it was never made.
        QCOMPARE(TestBloc::destroyed, 2);
    }

    void aShownPageOutlivesItsRemovalUntilReleased()
    {
        Router r(testTable(), QStringLiteral("/root"));
        r.push(QStringLiteral("series-content"));
        QPointer<RoutePage> page = r.currentPage();
        QPointer<BlocBase> holder = page->bloc();
        // This stands in for a view that keeps showing the page during its leave animation. It
        // delays the deletion of page and holder, but not the closing of the holder.
        page->retain();
        r.pop();
        QVERIFY(holder->isClosed());
        flushDeletes();
        QVERIFY(page); // the view still shows it, leaving
        page->release();
        // The release only lets the deletion be scheduled, so a second flush is needed before the
        // pointers turn null.
        flushDeletes();
        QVERIFY(!page);
        QVERIFY(!holder);
    }

    void tableRowsAreChecked()
    {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("has no earlier parent")));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("repeated")));
        // Of these three rows only the first is good: the second names a parent that no earlier
        // row defines, and the third repeats "/root". Each bad row is expected to log one of the
        // messages above.
        Router r({{"/root", {}, page("RootPage.qml"), {}, noExtra(), {}},
                  {"orphan", "missing", page("RootPage.qml"), {}, noExtra(), {}},
                  {"/root", {}, page("RootPage.qml"), {}, noExtra(), {}}},
                 QStringLiteral("/root"));
        // A bad row is left out and the rest of the table keeps working, so the first "/root"
        // still resolves.
        QVERIFY(!r.route(QStringLiteral("orphan")));
        QCOMPARE(r.locationOf(QStringLiteral("/root")), QStringLiteral("/root"));
    }

    // Every row of the application's table names a screen that is compiled in.
    void applicationTableScreensExist()
    {
        const QList<RouteDef> table = routeTable();
        // With an empty table the loop below would check nothing and pass.
        QVERIFY(!table.isEmpty());
        // QFile wants a resource as ":/path" and not as a qrc URL, so a component at
        // "qrc:/a/B.qml" is looked up as ":/a/B.qml".
        for (const RouteDef &def : table)
            QVERIFY2(QFile::exists(QLatin1Char(':') + def.component.path()), qPrintable(def.component.toString()));
    }
};

// The macro creates the application object that the deferred deletes and the event loop depend on.
// The moc include must follow the class, because the class is declared in this source file and not
// in a header.
QTEST_MAIN(RouterTest)
#include "tst_router.moc"
