// The root screen's holder over the stand-in: the dashboard body and its fallbacks, the states and
// their de-duplication, the subjects (the dashboard, the categories, the five carousel indexes),
// "Session Expired", the escaped errors, the latest request of each kind winning over a slower or
// quicker older one, a reply after the holder closed, and the dashboard's lists as models and
// route extras.
#include "core/network/http_client.h"
#include "features/home/presentation/bloc/home/home_bloc.h"
#include "service_fixture.h"
#include "support/closed_port.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace zen;
using namespace zen::home;
using zen::test::ServiceFixture;
using Kind = HomeBloc::Kind;

// Lets the enum be a test data column: sessionExpired_data adds a Kind column and QFETCH reads it
// back. The macro specialises a Qt template, so it has to stand at global scope with the full
// name.
Q_DECLARE_METATYPE(zen::home::HomeBloc::Kind)

namespace {

// The entry cacheAsha puts in the store. The id is the text "1001", not a number: dashboardBody
// shows that an entry with a numeric id is read as no user at all.
const char *const AshaJson = R"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma",)"
                             R"("phone":"9876543210","address":"12 Civil Lines","image":"","city":"Jaipur",)"
                             R"("state":"Rajasthan","otpIsVerified":"1"})";

// A port nothing listens on.
quint16 deadPort()
{
    return zen::test::closedPortNumber();
}

// The states a holder emits, as kinds and fields.
struct StateLog {
    // Both lists grow together in the same slot, so one index means one emission in both, and
    // fields.last() belongs to kinds.last().
    QList<Kind> kinds;
    QList<QVariantMap> fields;

    // Records from the moment of connection on, so the first state HomeInitial is not in the log.
    // The lambda keeps the address of this log while the connection lives as long as the holder,
    // so the log must not be copied or moved.
    explicit StateLog(HomeBloc *bloc)
    {
        QObject::connect(bloc, &BlocBase::stateEmitted, bloc, [this](int kind, const QVariantMap &f) {
            kinds << Kind(kind);
            fields << f;
        });
    }
    // Counts over the whole log: a state from an earlier load already satisfies a count of 1, so a
    // second Loaded is awaited with count 2. QTest::qWait runs the event loop, without which no
    // reply could arrive. A timeout gives false and leaves the failing to the caller's QVERIFY.
    bool waitFor(Kind kind, int count = 1, int timeoutMs = 5000) const
    {
        QElapsedTimer t;
        t.start();
        while (kinds.count(kind) < count && t.elapsed() < timeoutMs)
            QTest::qWait(10);
        return kinds.count(kind) >= count;
    }
    // Done: the last state is neither Loading nor the first one.
    bool waitForEnd(int timeoutMs = 5000) const
    {
        QElapsedTimer t;
        t.start();
        while ((kinds.isEmpty() || kinds.last() == Kind::Loading) && t.elapsed() < timeoutMs)
            QTest::qWait(10);
        return !kinds.isEmpty() && kinds.last() != Kind::Loading;
    }
};

// Flattens three levels that can each be absent (response, data, count) into one number; -1 stands
// for a gap at any of them, so a published empty dashboard would show up as -1 in a list of
// counts.
int countOf(const std::optional<HomeResponse> &response)
{
    return response && response->data && response->data->notificationCount ? *response->data->notificationCount : -1;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows. A test seeds
// the store and the server through the fixture first, then takes a holder from the locator,
// attaches a StateLog and sends the load, since the log has no memory of what was emitted before
// it.
class TestHomeBloc : public QObject {
    Q_OBJECT

    std::unique_ptr<ServiceFixture> fx;

    // The caller's pointer is what keeps the holder alive: replyAfterCloseIsDropped resets it and
    // expects the object to be gone.
    std::shared_ptr<HomeBloc> makeBloc() { return sl.get<HomeBloc>(); }

    // Has to run before loadUserData, which takes the user id and the device identifier for the
    // request from the store. Without it the body falls back to "0" and "Not Detected", as the
    // rows of dashboardBody show.
    void cacheAsha(bool withDevice = true)
    {
        fx->prefs->setString(QStringLiteral("CACHED_USER"), QString::fromLatin1(AshaJson));
        if (withDevice)
            fx->prefs->setString(QStringLiteral("DEVICE_ID"), QStringLiteral("machine-0001"));
    }

    // The locator again with another HTTP client (the store stays).
    void useClient(std::shared_ptr<HttpClient> http)
    {
        // The old registrations go before init makes new ones. A test calls this before makeBloc,
        // so that its holder is built over the new client; a user cached earlier is still found,
        // because the same prefs object is passed on.
        sl.reset();
        zen::init(
            PlatformServices{fx->prefs, std::move(http), std::make_shared<zen::test::FixedDeviceInfo>("machine-0001")});
    }

    void expectForm(const QList<QPair<QString, QString>> &fields)
    {
        // The request travels through the event loop, so its arrival is awaited before the last
        // one is read. The comparison is of lists, so the order of the fields counts as well as
        // their values. A failing check returns from this helper only; the calling test goes on.
        QTRY_VERIFY_WITH_TIMEOUT(fx->server->requestCount(QStringLiteral("/v_123_new_api/dashboard")) > 0, 5000);
        QCOMPARE(fx->lastRequest(QStringLiteral("dashboard")).form, fields);
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture for each row keeps one row's overrides, request counts and cached user out
        // of the next. If the port check fails, Qt Test skips the test function instead of running
        // it against a server that does not listen.
        fx = std::make_unique<ServiceFixture>(3000);
        QVERIFY(fx->server->baseUrl().port() > 0);
    }
    // The holders are locals of the test functions, so they are gone before the fixture they were
    // built over is released.
    void cleanup() { fx.reset(); }

    void locatorMakesANewHolderEachTime()
    {
        auto a = makeBloc();
        auto b = makeBloc();
        QVERIFY(a && b && a != b);
        QCOMPARE(a->stateKind(), Kind::HomeInitial);
        // No subject is seeded.
        QVERIFY(!a->user.hasValue() && !a->homeResponse.hasValue() && !a->mainCategories.hasValue());
        QVERIFY(!a->upperSliderIndex.hasValue() && !a->helpSliderIndex.hasValue());
        // The plain reader gives 0 while the subject is still empty, so 0 alone does not tell
        // "first page" from "nothing sent yet"; hasValue does.
        QCOMPARE(a->upperSliderIndexValue(), 0);
    }

    // The dashboard body: the cached user's id ("0" for nobody, a damaged entry or a user without id),
    // "windows", the stored device identifier ("Not Detected" without one); in this order.
    void dashboardBody_data()
    {
        QTest::addColumn<QString>("cached");
        QTest::addColumn<bool>("device");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<bool>("hasUser");
        QTest::newRow("seeded student") << AshaJson << true << "1001"
                                        << "machine-0001" << true;
        QTest::newRow("no device identifier") << AshaJson << false << "1001"
                                              << "Not Detected" << true;
        // The null QString is a marker: the test then leaves the CACHED_USER key unset, which is
        // not the same as storing an empty text.
        QTest::newRow("nobody") << QString() << true << "0"
                                << "machine-0001" << false;
        // The closing brace is missing, so the text is not valid JSON. It ends like the row
        // without a user: the id falls back to "0" and the load still goes out.
        QTest::newRow("damaged entry") << "{\"id\": 1001" << true << "0"
                                       << "machine-0001" << false;
        QTest::newRow("entry of the wrong types") << "{\"id\": 1001}" << true << "0"
                                                  << "machine-0001" << false;
        // Here hasUser is true although the id sent is "0": having a user and having an id are
        // separate questions, and the fallback covers the id alone.
        QTest::newRow("user without id") << "{\"name\": \"Ann\"}" << false << "0"
                                         << "Not Detected" << true;
    }
    void dashboardBody()
    {
        QFETCH(QString, cached);
        QFETCH(bool, device);
        QFETCH(QString, userId);
        QFETCH(QString, deviceId);
        QFETCH(bool, hasUser);
        if (!cached.isNull())
            fx->prefs->setString(QStringLiteral("CACHED_USER"), cached);
        if (device)
            fx->prefs->setString(QStringLiteral("DEVICE_ID"), QStringLiteral("machine-0001"));
        // Installed before the load, so that the line written while the user is read is caught.
        zentest::LogCapture logs;
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        QVERIFY(states.waitForEnd());
        expectForm({{"user_id", userId}, {"platform", "windows"}, {"device_id", deviceId}});
        // The user subject gets a value in each row, also when nobody is cached; an empty value
        // then means "looked and found nobody". hasUser tells the two apart.
        QVERIFY(bloc->user.hasValue());
        QCOMPARE(bloc->hasUser(), hasUser);
        // One load writes one such line, whether or not a user was found.
        QCOMPARE(logs.startingWith(QStringLiteral("UserData: ")).size(), 1);
    }

    void seededDashboardLoads()
    {
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        // The spy is attached before the load, so the single change counted below is the one that
        // brings the dashboard; Loading does not announce a changed response.
        QSignalSpy changed(bloc.get(), &HomeBloc::homeResponseChanged);
        bloc->loadUserData();
        QVERIFY(states.waitForEnd());
        // Comparing the whole list, not just its end, also rules out a doubled Loading or a second
        // Loaded.
        QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::Loaded}));
        QCOMPARE(states.fields.last().value(QStringLiteral("notificationCount")).toInt(), 3);
        QVERIFY(bloc->hasDashboard());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(bloc->topSlider()->count(), 5);
        QCOMPARE(bloc->rankAchievers()->count(), 5);
        QCOMPARE(bloc->trendingCourses()->count(), 2);
        QVERIFY(bloc->successMantra()->count() > 0);
        QVERIFY(bloc->helpSection()->count() > 0);
        // The state and the subject must carry equal responses. The first star reaches the
        // published value, which is itself optional, and the second reaches the response inside
        // it.
        QCOMPARE(std::get<homebloc::Loaded>(bloc->state()).response, **bloc->homeResponse.value());
    }

    // Two loads at once: Loading reaches the screens once, and only the newer reply counts.
    void equalStatesAreEmittedOnce()
    {
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        bloc->loadUserData();
        QVERIFY(states.waitForEnd());
        // The end of the first accepted reply is not proof that the other one was ignored, so the
        // event loop runs on for a while; a late second Loaded would lengthen the list compared
        // next.
        QTest::qWait(200);
        QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::Loaded}));
        // Both requests do reach the server: the older one is not held back or merged, its reply
        // is what gets ignored.
        QTRY_COMPARE(fx->server->requestCount(QStringLiteral("/v_123_new_api/dashboard")), 2);
        // A refresh passes through Loading, so an equal dashboard is a new state again.
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Loaded, 2));
        QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::Loaded, Kind::Loading, Kind::Loaded}));
    }

    // A failed dashboard after a shown one replaces it with none.
    void failureAfterSuccessClearsTheDashboard()
    {
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Loaded));
        fx->server->setOverride(QStringLiteral("dashboard"), {500, std::nullopt, 0, 1});
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Error));
        QCOMPARE(states.fields.last().value(QStringLiteral("message")).toString(), QStringLiteral("Server Failure"));
        // hasHomeResponse says that an outcome was published, hasDashboard that it holds a
        // dashboard. After the status 500 the first stays true, the second turns false, and the
        // list models are emptied with it.
        QVERIFY(bloc->hasHomeResponse());
        QVERIFY(!bloc->hasDashboard());
        QCOMPARE(bloc->topSlider()->count(), 0);
    }

    // "Session Expired": exactly, with status 200 only.
    void sessionExpired_data()
    {
        // Status 0 is a marker, not a reply: the test then sets no override and expires the
        // session of user 1001, the id that cacheAsha stores, on the server itself.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("expired by the control endpoint")
            << 0 << QByteArray() << Kind::ExpireSession << "Session Expired";
        QTest::newRow("declined with the message")
            << 200 << QByteArray(R"({"Success":false,"Message":"Session Expired"})") << Kind::ExpireSession
            << "Session Expired";
        // One trailing blank is enough to make this an ordinary Error, and it is kept in the
        // message, so the text is compared and passed on untrimmed.
        QTest::newRow("a blank after it") << 200 << QByteArray(R"({"Success":false,"Message":"Session Expired "})")
                                          << Kind::Error << "Session Expired ";
        // There is no "Success" key here, and the reply is still taken as declined, with its
        // message shown.
        QTest::newRow("other case") << 200 << QByteArray(R"({"Message":"session expired"})") << Kind::Error
                                    << "session expired";
        // With a status other than 200 the message in the body is not used: the same text that
        // expires the session above gives "Server Failure" here.
        QTest::newRow("status 401") << 401 << QByteArray(R"({"Success":false,"Message":"Session Expired"})")
                                    << Kind::Error << "Server Failure";
        // "Success" decides before the message does. This reply also has no "data", and it still
        // counts as a dashboard for hasDashboard below.
        QTest::newRow("a success says it")
            << 200 << QByteArray(R"({"Success":true,"Message":"Session Expired"})") << Kind::Loaded << "";
    }
    void sessionExpired()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        cacheAsha();
        // The override must be in place before the load is sent. Its third value is the delay, 0
        // here, so the reply comes without an added wait.
        if (status == 0)
            fx->server->expireSession(QStringLiteral("1001"));
        else
            fx->server->setOverride(QStringLiteral("dashboard"), {status, body, 0});
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        QVERIFY(states.waitForEnd());
        QCOMPARE(states.kinds.last(), kind);
        // The Loaded row carries an empty text just to fill its column; there is no error message
        // to compare.
        if (kind != Kind::Loaded)
            QCOMPARE(states.fields.last().value(QStringLiteral("message")).toString(), message);
        QCOMPARE(bloc->hasDashboard(), kind == Kind::Loaded);
        QVERIFY(bloc->hasHomeResponse());
    }

    // Errors that no failure stands for end in Error with the holder's text; a first load gets its
    // "Try again" (none in the subject), a dashboard already shown stays.
    void escapedErrors_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("afterDashboard");
        QTest::addColumn<QString>("message");
        // Makes seven rows: four causes for a first load and three after a dashboard. "refused" is
        // left out of the second group, because a client aimed at a closed port could not have
        // loaded a dashboard before.
        for (bool after : {false, true}) {
            const char *when = after ? "after a dashboard" : "first load";
            if (!after)
                QTest::newRow(qPrintable(QStringLiteral("refused, %1").arg(when)))
                    << "refused" << after << "No Internet Connection";
            QTest::newRow(qPrintable(QStringLiteral("timed out, %1").arg(when)))
                << "timeout" << after << "No Internet Connection";
            QTest::newRow(qPrintable(QStringLiteral("not JSON, %1").arg(when)))
                << "not json" << after << "Unexpected error";
            QTest::newRow(qPrintable(QStringLiteral("mistyped, %1").arg(when)))
                << "mistyped" << after << "Unexpected error";
        }
    }
    void escapedErrors()
    {
        QFETCH(QString, cause);
        QFETCH(bool, afterDashboard);
        QFETCH(QString, message);
        cacheAsha();
        // The client is exchanged before the holder is made. For "timeout" it still talks to the
        // fixture's server, but gives up after 300 ms.
        if (cause == QLatin1String("refused"))
            useClient(
                std::make_shared<QtHttpClient>(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(deadPort())), 3000));
        else if (cause == QLatin1String("timeout"))
            useClient(std::make_shared<QtHttpClient>(fx->server->baseUrl(), 300));
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        // The first load runs before any override is set, so it gets the server's ordinary
        // dashboard even with the impatient client.
        if (afterDashboard) {
            bloc->loadUserData();
            QVERIFY(states.waitFor(Kind::Loaded));
        }
        // The faults are set up after the first dashboard. The 1500 ms delay is five times the
        // client's limit of 300 ms, so the client gives up well before the reply. The mistyped
        // body is valid JSON and says success, but its count is the text "3" instead of a number,
        // which rejects the reply as a whole.
        if (cause == QLatin1String("timeout"))
            fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 1500});
        else if (cause == QLatin1String("not json"))
            fx->server->setOverride(QStringLiteral("dashboard"), {200, QByteArray("<html>busy</html>"), 0});
        else if (cause == QLatin1String("mistyped"))
            fx->server->setOverride(QStringLiteral("dashboard"),
                                    {200, QByteArray(R"({"Success":true,"data":{"notification_count":"3"}})"), 0});
        // Starts after the first load, so the line looked for at the end comes from the failing
        // one.
        zentest::LogCapture logs;
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Error, 1, 6000));
        QCOMPARE(states.kinds.last(), Kind::Error);
        QCOMPARE(states.fields.last().value(QStringLiteral("message")).toString(), message);
        // On a first load the subject gets an empty value, so the screen can tell a failure from
        // "not answered yet". After a dashboard the old one stays, with its 5 slides, unlike the
        // status 500 in failureAfterSuccessClearsTheDashboard, which empties it.
        QVERIFY(bloc->hasHomeResponse());
        QCOMPARE(bloc->hasDashboard(), afterDashboard);
        QCOMPARE(bloc->topSlider()->count(), afterDashboard ? 5 : 0);
        // The reason is in the error log, never in the message.
        QVERIFY(!logs.startingWith(QStringLiteral("HomeBloc: the dashboard request failed"), QtCriticalMsg).isEmpty());
    }

    void categoriesLoad_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("test series") << "1" << 3;
        QTest::newRow("classroom") << "2" << 4;
        QTest::newRow("modules") << "4" << 2;
    }
    // No user is cached here: a category request needs none, and its form holds the type and
    // nothing else.
    void categoriesLoad()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        QSignalSpy changed(bloc.get(), &HomeBloc::mainCategoriesChanged);
        bloc->loadMainCategories(type);
        QVERIFY(states.waitForEnd());
        QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::LoadedCategories}));
        QCOMPARE(states.fields.last().value(QStringLiteral("type")).toString(), type);
        QCOMPARE(fx->lastRequest(QStringLiteral("getactivemaincategories")).form,
                 (QList<QPair<QString, QString>>{{"type", type}}));
        QCOMPARE(changed.count(), 1);
        // The value comes wrapped in a QVariant for QML and routes. The check on the metatype
        // makes sure that the C++ response itself is inside, not a converted map or list.
        const QVariant extra = bloc->mainCategoriesValue();
        QCOMPARE(extra.metaType(), QMetaType::fromType<MainCategoriesResponse>());
        QCOMPARE(extra.value<MainCategoriesResponse>().data->size(), count);
        // The two kinds of request keep separate subjects: loading categories leaves the dashboard
        // unset.
        QVERIFY(!bloc->homeResponse.hasValue());
    }

    // "3" is a type like the others; the stand-in has none of it, a service might.
    void typeThreeLoadsLikeTheOthers()
    {
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadMainCategories(QStringLiteral("3"));
        QVERIFY(states.waitForEnd());
        // Type "3" was sent and answered; the Error carries the server's own message and is not a
        // refusal by the holder.
        QCOMPARE(states.kinds.last(), Kind::Error);
        QCOMPARE(states.fields.last().value(QStringLiteral("message")).toString(),
                 QStringLiteral("No categories found for this type"));
        fx->server->setOverride(QStringLiteral("getactivemaincategories"),
                                {200, QByteArray(R"({"Success":true,"data":[{"id":"31","title":"Free"}]})"), 0});
        bloc->loadMainCategories(QStringLiteral("3"));
        // The log already ends in Error from the first load, so waitForEnd could return at once;
        // waiting for LoadedCategories makes sure that the second reply is the one checked.
        QVERIFY(states.waitFor(Kind::LoadedCategories));
        QCOMPARE(states.fields.last().value(QStringLiteral("type")).toString(), QStringLiteral("3"));
        QCOMPARE(bloc->mainCategories.value()->data->first().title, std::optional<QString>(QStringLiteral("Free")));
    }

    // A failed category request leaves the categories and the dashboard as they were.
    void failedCategoriesKeepTheOldOnes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << 500 << QByteArray() << "Server Failure";
        QTest::newRow("declined") << 200 << QByteArray(R"({"Success":false,"Message":"Closed"})") << "Closed";
        // The body parses and reports success, but a nested field has the wrong type. That fails
        // the whole reply, so no half-read category replaces the old ones.
        QTest::newRow("courses as text") << 200 << QByteArray(R"({"Success":true,"data":[{"id":"1","courses":"5"}]})")
                                         << "Unexpected error";
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << "Unexpected error";
    }
    void failedCategoriesKeepTheOldOnes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Loaded));
        bloc->loadMainCategories(QStringLiteral("1"));
        QVERIFY(states.waitFor(Kind::LoadedCategories));
        // A copy, taken before the failing request; a reference into the subject would change
        // along with it and prove nothing.
        const MainCategoriesResponse before = *bloc->mainCategories.value();
        // An empty body in the table stands for "no body given" and becomes nullopt here.
        fx->server->setOverride(QStringLiteral("getactivemaincategories"),
                                {status, body.isEmpty() ? std::nullopt : std::optional<QByteArray>(body), 0});
        // Asks for another type than the one shown. Type "1" has 3 categories and type "2" has 4,
        // so a wrong replacement would be visible in the comparison.
        bloc->loadMainCategories(QStringLiteral("2"));
        QVERIFY(states.waitFor(Kind::Error));
        QCOMPARE(states.fields.last().value(QStringLiteral("message")).toString(), message);
        QCOMPARE(*bloc->mainCategories.value(), before);
        QVERIFY(bloc->hasDashboard());
    }

    // Each carousel's page change writes its own subject only, and emits no state.
    void indexEventsTouchOnlyTheirSubject_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("top") << 0;
        QTest::newRow("rank achievers") << 1;
        QTest::newRow("trending") << 2;
        QTest::newRow("success mantra") << 3;
        QTest::newRow("help") << 4;
    }
    void indexEventsTouchOnlyTheirSubject()
    {
        QFETCH(int, which);
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        // The three lists here run in the same order as the rows of the data table, and "which"
        // indexes all of them. A new carousel needs an entry at the same place in each list and a
        // row of its own.
        const QList<ReplaySubject<int> *> subjects{&bloc->upperSliderIndex, &bloc->rankAchieverSliderIndex,
                                                   &bloc->trendingSliderIndex, &bloc->successSliderIndex,
                                                   &bloc->helpSliderIndex};
        const QList<std::function<int()>> values{
            [&] { return bloc->upperSliderIndexValue(); }, [&] { return bloc->rankAchieverSliderIndexValue(); },
            [&] { return bloc->trendingSliderIndexValue(); }, [&] { return bloc->successSliderIndexValue(); },
            [&] { return bloc->helpSliderIndexValue(); }};
        const QList<std::function<void(int)>> send{
            [&](int i) { bloc->upperSliderIndexChange(i); }, [&](int i) { bloc->rankAchieverSliderIndexChange(i); },
            [&](int i) { bloc->trendingSliderIndexChange(i); }, [&](int i) { bloc->successSliderIndexChange(i); },
            [&](int i) { bloc->helpSliderIndexChange(i); }};
        // Two different pages in a row: the value read back must be the later one, 2, and not the
        // first one kept.
        send[which](3);
        send[which](2);
        // Walks all the subjects, not just the one written. With which = 1, subject 1 reads 2, and
        // the other four stay unset and read 0.
        for (int i = 0; i < subjects.size(); ++i) {
            QCOMPARE(subjects[i]->hasValue(), i == which);
            QCOMPARE(values[i](), i == which ? 2 : 0);
        }
        QVERIFY(states.kinds.isEmpty());
        QCOMPARE(bloc->stateKind(), Kind::HomeInitial);
    }

    // The latest request of a kind wins, whichever reply comes first; the older one is dropped.
    void latestRequestWins_data()
    {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<int>("olderDelay");
        QTest::addColumn<int>("newerDelay");
        QTest::newRow("dashboard, the older reply comes last") << true << 700 << 100;
        QTest::newRow("dashboard, the older reply comes first") << true << 100 << 700;
        QTest::newRow("categories, the older reply comes last") << false << 700 << 100;
        QTest::newRow("categories, the older reply comes first") << false << 100 << 700;
    }
    void latestRequestWins()
    {
        QFETCH(bool, dashboard);
        QFETCH(int, olderDelay);
        QFETCH(int, newerDelay);
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        // Collects what the dashboard subject publishes, in order. An older reply that slipped
        // through would leave 7 in the list even if 9 replaced it a moment later.
        QList<int> seenCounts;
        bloc->homeResponse.listen(bloc.get(), [&](const std::optional<HomeResponse> &r) { seenCounts << countOf(r); });
        const QString endpoint = dashboard ? QStringLiteral("dashboard") : QStringLiteral("getactivemaincategories");
        const QString path = QStringLiteral("/v_123_new_api/") + endpoint;
        const QByteArray older = dashboard ? R"({"Success":true,"data":{"notification_count":7}})"
                                           : R"({"Success":true,"data":[{"id":"older"}]})";
        const QByteArray newer = dashboard ? R"({"Success":true,"data":{"notification_count":9}})"
                                           : R"({"Success":true,"data":[{"id":"newer"}]})";
        fx->server->setOverride(endpoint, {200, older, olderDelay, 1});
        if (dashboard)
            bloc->loadUserData();
        else
            bloc->loadMainCategories(QStringLiteral("2"));
        // The first request must have arrived before the override is changed; otherwise both
        // requests could meet the newer body and the older reply would not exist.
        QTRY_COMPARE(fx->server->requestCount(path), 1);
        fx->server->setOverride(endpoint, {200, newer, newerDelay, 1});
        if (dashboard)
            bloc->loadUserData();
        else
            bloc->loadMainCategories(QStringLiteral("1"));
        QTRY_COMPARE(fx->server->requestCount(path), 2);
        // Also holds when the older reply comes first: it is dropped without a state, so the log
        // stays at Loading until the newer one arrives.
        QVERIFY(states.waitForEnd());
        // With delays of 700 and 100 this waits 1000 ms, so a dropped reply has had its chance to
        // do harm before the lists are compared.
        QTest::qWait(std::max(olderDelay, newerDelay) + 300); // the other reply has come by now
        if (dashboard) {
            QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::Loaded}));
            QCOMPARE(seenCounts, QList<int>{9});
        } else {
            QCOMPARE(states.kinds, (QList<Kind>{Kind::Loading, Kind::LoadedCategories}));
            // Type "1" belongs to the second request, so both the state and the subject are shown
            // to come from the newer one.
            QCOMPARE(states.fields.last().value(QStringLiteral("type")).toString(), QStringLiteral("1"));
            QCOMPARE(bloc->mainCategories.value()->data->first().id, std::optional<QString>(QStringLiteral("newer")));
        }
    }

    // A reply that comes after the holder closed, or was destroyed, changes nothing.
    void replyAfterCloseIsDropped_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void replyAfterCloseIsDropped()
    {
        QFETCH(bool, destroy);
        cacheAsha();
        // The 300 ms delay keeps both replies on their way while the holder is closed; the later
        // wait of 700 ms then runs past their arrival.
        fx->server->setOverride(QStringLiteral("dashboard"), {200, std::nullopt, 300});
        fx->server->setOverride(QStringLiteral("getactivemaincategories"), {200, std::nullopt, 300});
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        bloc->loadMainCategories(QStringLiteral("2"));
        // Closing before the requests are out would test something else: here both are at the
        // server, and just their replies are outstanding.
        QTRY_COMPARE(fx->server->requests().size(), 2);
        bloc->close();
        // QPointer turns null when its object is deleted. As the test gives up its own pointer, a
        // null one at the end shows that no pending request keeps the holder alive.
        QPointer<HomeBloc> watch(bloc.get());
        if (destroy)
            bloc.reset();
        QTest::qWait(700);
        // One Loading for two loads: the second is equal to the state already shown and is not
        // emitted again. Nothing may follow it.
        QCOMPARE(states.kinds, QList<Kind>{Kind::Loading});
        if (!destroy) {
            QVERIFY(!bloc->homeResponse.hasValue());
            QVERIFY(!bloc->mainCategories.hasValue());
        } else {
            QVERIFY(!watch);
        }
    }

    // The slides' overlay and video rules, as the top carousel reads them.
    void slideRules_data()
    {
        QTest::addColumn<QString>("linkJson");
        QTest::addColumn<bool>("showsPlay");
        QTest::addColumn<QString>("videoId");
        // The column holds raw JSON, quotes included. A null text leaves the "link" key out
        // altogether, while the next row sends the key with an empty text.
        QTest::newRow("no link") << QString() << false << "";
        QTest::newRow("empty link") << "\"\"" << false << "";
        // The play overlay does not depend on a video id: a link that can be read as an address
        // shows it, even a relative one, and the id stays empty unless the address is a known
        // video link.
        QTest::newRow("a plain word") << "\"word\"" << true << "";
        QTest::newRow("another site") << "\"https://www.example.com/watch?v=ZnvDemo0001\"" << true << "";
        QTest::newRow("a watch link") << "\"https://www.youtube.com/watch?v=ZnvDemo0001&t=10\"" << true
                                      << "ZnvDemo0001";
        QTest::newRow("a short link") << "\"https://youtu.be/ZnvClip0002\"" << true << "ZnvClip0002";
        // The bracket of the host is not closed, so the text is no valid address and counts as no
        // link.
        QTest::newRow("a broken address") << "\"https://[::1/x\"" << false << "";
    }
    void slideRules()
    {
        QFETCH(QString, linkJson);
        QFETCH(bool, showsPlay);
        QFETCH(QString, videoId);
        // For the word row this builds {"url": "u", "link": "word"}, so the slide goes through the
        // same parsing as one from the service.
        const QString json =
            QStringLiteral("{\"url\": \"u\"%1}").arg(linkJson.isNull() ? QString() : ", \"link\": " + linkJson);
        const Slider slide = Slider::fromJson(parseJsonObject(json.toUtf8()));
        QCOMPARE(SliderListModel::showsPlay(slide), showsPlay);
        QCOMPARE(SliderListModel::videoId(slide), videoId);
        SliderListModel model;
        // setItems returns whether the list changed. The row read back from the model must give
        // the same answers as the static rules above, and a row past the end gives an empty map.
        QVERIFY(model.setItems({slide}));
        QVERIFY(!model.setItems({slide})); // an equal list leaves the model alone
        QCOMPARE(model.get(0).value(QStringLiteral("showsPlay")).toBool(), showsPlay);
        QCOMPARE(model.get(0).value(QStringLiteral("videoId")).toString(), videoId);
        QVERIFY(model.get(1).isEmpty());
    }

    // The lists travel as route extras: the C++ values themselves.
    void listsAreExtras()
    {
        cacheAsha();
        auto bloc = makeBloc();
        StateLog states(bloc.get());
        bloc->loadUserData();
        QVERIFY(states.waitFor(Kind::Loaded));
        // Copied out of the subject as the reference for the lists. The star before the
        // parentheses opens the data, and the arrow reaches it through the optional response.
        const HomeData data = *(*bloc->homeResponse.value())->data;
        QCOMPARE(bloc->trendingCourses()->extra().value<QList<Course>>(), *data.trendingCourses);
        QCOMPARE(bloc->successMantra()->extra().value<QList<Slider>>(), *data.successMantra);
        QCOMPARE(bloc->helpSection()->extraAt(0).value<Slider>(), data.helpSection->first());
        // An index past the end gives an invalid QVariant, which a receiver can tell from a slide
        // with empty fields.
        QVERIFY(!bloc->helpSection()->extraAt(99).isValid());
        // Tags: absent and empty are told apart.
        const CourseListModel *trending = bloc->trendingCourses();
        QList<bool> hasTags;
        for (int i = 0; i < trending->count(); ++i)
            hasTags << trending->get(i).value(QStringLiteral("hasTags")).toBool();
        QCOMPARE(hasTags, (QList<bool>{false, true}));
        // The model passes the tags on as received, with the empty one in the middle. Leaving it
        // out is up to the cards, which colour a tag by its place in this full list.
        QCOMPARE(bloc->rankAchievers()->get(0).value(QStringLiteral("tags")).toStringList(),
                 (QStringList{"A", "", "B"}));
    }
};

// Gives the tests a QCoreApplication, whose event loop the waits and the network need, without a
// display. The .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestHomeBloc)
#include "tst_home_bloc.moc"
