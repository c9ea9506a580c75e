// The profile and support screens on the real router, holders and QML against the in-process stand-in,
// for a signed-in student, with a scripted picture chooser: the profile's road from the root page to
// the update and back, typing that survives a failed update, the change of password and the sign-in
// that follows, the help form's fields, and the centres, a centre's page and its enquiry. With
// ZEN_SCREENSHOT_DIR set, the tests also save what they show.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/prefs/preferences_store.h"
#include "core/util/file_cache.h"
#include "fake_image_picker.h"
#include "features/auth/data/datasources/user_local_datasource.h"
#include "features/auth/domain/usecases/auth_usecases.h"
#include "features/shared/presentation/app/app_blocs.h"
#include "features/shared/presentation/app/image_cache.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"
#include "injection_container.h"
#include "others_fixtures.h"
#include "qml_modules.h"
#include "screen_driver.h"
#include "service_fixture.h"
#include "support/log_capture.h"
#include <QCoroTask>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace zen;
using namespace Qt::StringLiterals;

using zen::test::AshaPassword;

namespace {

// The signed-in student that init() puts in the preferences. It carries only id, e-mail and name,
// so a state, image or city that a test reads later can't have come from this record.
const QString Asha = uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s;

using zen::test::centreOf;
using zen::test::collect;
using zen::test::itemsNamed;
using zen::test::keyClicks;
using zen::test::visibleTexts;

// Whether nothing hides the item; true for none, as this file's assertions read it.
bool shown(QQuickItem *item)
{
    // A null item passes here, so a test that depends on the item being there has to check the
    // pointer first, as profileRoad does with the course list's entry.
    return zen::test::unhidden(item);
}

// Gives a braced list the concrete type that QCOMPARE needs, and its parentheses keep the commas
// of the list from splitting the macro's arguments. The comparison is of lists, so the order of
// the fields counts as well as their values.
QList<QPair<QString, QString>> form(std::initializer_list<QPair<QString, QString>> fields)
{
    return QList<QPair<QString, QString>>(fields);
}

} // namespace

// QtTest runs init() before and cleanup() after each test slot and each data row, so every run
// starts with a new service, router and window at /root. QObject has to stay first among the
// bases, since moc requires it.
class TestOthersScreens : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    // The same object is handed to the app in init(), so an answer set here is the one the profile
    // screen gets. Set the answer before clicking the picture.
    std::shared_ptr<zentest::FakeImagePicker> picker;
    // Filled by openClient() and given back to closeClient(); tests use it only to reach the blocs
    // that belong to this client.
    std::unique_ptr<QQmlEngine> engine;
    // Lives as long as the test object rather than one test, so files written here remain for
    // later tests; the directory is deleted at the end.
    QTemporaryDir dir;

    // Counts what the service has logged, so a test that expects an exact number after earlier
    // traffic clears the log first. The cast to int lets QCOMPARE take plain literals, as it wants
    // both sides of one type.
    int requestCount(const QString &endpoint) const { return int(fx->requestsTo(endpoint)); }
    // Types into the input named `name` of the current screen (after clearing it).
    void type(const QString &name, const QString &text)
    {
        // A failed check in this helper leaves only the helper: the failure is recorded, but the
        // calling test goes on to its next line.
        QQuickItem *input = inScreen(name);
        QVERIFY2(input, qPrintable(name));
        // Key events go to the item with the active focus, so focus comes first. Selecting
        // everything and pressing Backspace then empties the field through the same path as a
        // user's keys, and on an empty field it changes nothing.
        input->forceActiveFocus();
        QMetaObject::invokeMethod(input, "selectAll");
        QTest::keyClick(window.data(), Qt::Key_Backspace);
        keyClicks(window.data(), text);
    }
    QString textOf(const QString &name) const
    {
        // A missing item gives a text of its own, so it can't pass for an empty field where a test
        // expects QString(), as branchWithoutCentre does.
        QQuickItem *i = inScreen(name);
        return i ? i->property("text").toString() : u"<missing>"_s;
    }
    void waitFor(const QString &route)
    {
        // The route's name alone is not enough, as the tests touch items straight after this:
        // there must also be a screen, and it must have settled. The limit is 10 seconds in place
        // of QTRY_VERIFY's usual 5. On a timeout only this helper returns, and the caller goes on.
        QTRY_VERIFY_WITH_TIMEOUT(router().currentPage()->name() == route && screen() && settled(), 10000);
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return file.fileName();
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        picker = std::make_shared<zentest::FakeImagePicker>();
        // The locator as the fixture fills it, with the scripted chooser as the platform's.
        sl.reset();
        // The app gets the fixture's own preferences and HTTP client, so tests can read what it
        // stored and inspect what it sent. The fixed device id is the one changePasswordRoad signs
        // in with.
        zen::init(PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>(u"machine-0001"_s),
                                   nullptr, nullptr, nullptr, picker});
        // Stored before the router and the client are made, so whatever they read at the start
        // already finds the student.
        fx->prefs->setString(u"CACHED_USER"_s, Asha);
        // Empties the file cache on disk, so a picture kept by an earlier test can't stand in for
        // one that this test should fetch.
        QDir(GeneralFileCache::directory()).removeRecursively();
        // The factory is set ahead of the reset, so the router in use from here on comes from
        // buildRouter.
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine, {.activate = true})); // keys reach only the active window
        // Tests push their routes on top of the root page, so it has to be settled and current
        // before they begin.
        QTRY_VERIFY(screen() && settled());
        QCOMPARE(router().location(), u"/root"_s);
    }
    void cleanup()
    {
        // The client goes first, while the picker and the service that its screens use still
        // exist. QtTest calls cleanup() after a failed test too, so this order also holds when a
        // test stops half way.
        closeClient(engine);
        picker.reset();
        fx.reset();
    }

    void profileRoad()
    {
        NavigationBloc *nav = AppBlocs::of(engine.get())->navigationBloc();
        // Drops what the start-up requested, so the order checked below is made only of requests
        // sent after the profile was opened.
        fx->server->clearRequests();
        router().push(u"profile"_s);
        waitFor(u"profile"_s);
        // The city is not in the cached user, so its arrival shows that the profile has been
        // answered. That is why the fields after it can be compared at once, without waiting.
        QTRY_COMPARE(textOf(u"profileLocationInput"_s), u"Jaipur"_s);
        // Courses first, then the profile.
        QStringList order;
        // Other requests may fall between these two, so only the two endpoints of interest are
        // kept. The exact comparison below also fails if either one is sent twice.
        for (const auto &r : fx->server->requests())
            if (r.endpoint == "get_active_main_categories"_L1 || r.endpoint == "myprofile"_L1)
                order << r.endpoint;
        QCOMPARE(order, (QStringList{u"get_active_main_categories"_s, u"myprofile"_s}));
        QCOMPARE(textOf(u"profileFirstNameInput"_s), u"Asha"_s);
        QCOMPARE(textOf(u"profileLastNameInput"_s), u"Verma"_s);
        QCOMPARE(textOf(u"profileEmailInput"_s), u"asha.verma@example.com"_s);
        QCOMPARE(textOf(u"profileMobileInput"_s), u"9876543210"_s);
        QCOMPARE(textOf(u"profileQualificationInput"_s), u"B.Com"_s);
        QCOMPARE(textOf(u"profileAddressInput"_s), u"12 Civil Lines"_s);
        QCOMPARE(inScreen(u"profileCourse"_s)->property("displayText").toString(), u"Banking Exams"_s);
        QCOMPARE(visibleTexts(inScreen(u"profileFullName"_s)), QStringList{u"Asha Verma"_s});
        QQuickItem *picture = inScreen(u"profilePictureImage"_s);
        // Waits in two steps: first the source turns into a local file, then the image finishes
        // loading from it.
        QTRY_VERIFY(picture->property("source").toUrl().isLocalFile());
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(inScreen(u"profileDividerTop"_s)->height(), 3.0);
        QCOMPARE(inScreen(u"profilePicture"_s)->width(), 100.0);
        // The session's user keeps the chosen course under "state", so this key goes from "Banking
        // Exams" here to "SSC Exams" after the update.
        QCOMPARE(nav->userMap().value(u"state"_s).toString(), u"Banking Exams"_s);
        snapshot(u"profile"_s);

        // Edit, pick a picture whose name holds a quote, choose another course, "Update".
        type(u"profileLastNameInput"_s, u"Verma-Rao"_s);
        QImage drawn(8, 8, QImage::Format_RGB32);
        drawn.fill(QColor(0x0A6EBD));
        const QString pickedPath = dir.filePath(u"new \"me\".png"_s);
        QVERIFY(drawn.save(pickedPath, "PNG"));
        QFile picked(pickedPath);
        QVERIFY(picked.open(QIODevice::ReadOnly));
        // The upload is compared with the bytes read back from disk, so the check doesn't depend
        // on how the PNG was encoded.
        const QByteArray bytes = picked.readAll();
        picker->answerPath(pickedPath);
        click(inScreen(u"profilePicture"_s));
        // The picture on the screen changes to the chosen file as soon as it is picked, before
        // anything is uploaded.
        QTRY_VERIFY(picture->property("source").toUrl().fileName().startsWith(u"new"_s));
        QQuickItem *course = inScreen(u"profileCourse"_s);
        click(course);
        QQuickItem *item = nullptr;
        // The entries are searched for from the window's content item rather than in the screen.
        // value(0) is null while there are none, and the && keeps that null from reaching shown(),
        // which would accept it.
        QTRY_VERIFY((item = itemsNamed(window->contentItem(), u"profileCourseItem1"_s).value(0)) && shown(item));
        click(item);
        QTRY_COMPARE(course->property("displayText").toString(), u"SSC Exams"_s);
        fx->server->clearRequests();
        click(inScreen(u"profileUpdate"_s));
        QTRY_COMPARE(snackText(), u"Profile updated successfully!"_s);
        // Read once the success message is up, when the update has certainly been sent and
        // answered.
        const auto sent = fx->lastRequest(u"updateprofile"_s);
        QStringList names;
        for (const auto &p : sent.parts)
            names << p.name;
        // Both the set of parts and their order are fixed, with the picture last. The parts
        // include fields the test never edited, so the form sends itself whole and not only what
        // changed.
        QCOMPARE(names, (QStringList{"user_id", "first_name", "phone", "last_name", "email", "city", "address",
                                     "qualification", "course", "new_image"}));
        QCOMPARE(sent.value(u"last_name"_s), u"Verma-Rao"_s);
        QCOMPARE(sent.value(u"course"_s), u"SSC Exams"_s);
        // The text of the location field travels as "city".
        QCOMPARE(sent.value(u"city"_s), u"Jaipur"_s);
        const auto *file = sent.part(u"new_image"_s);
        QVERIFY(file);
        // A bare quote would end the quoted file name in the multipart header, so each one is sent
        // as %22: new "me".png becomes new %22me%22.png.
        QCOMPARE(file->filename, std::optional<QString>(u"new %22me%22.png"_s));
        QCOMPARE(file->contentType, QByteArray("application/octet-stream"));
        QCOMPARE(file->data, bytes);
        // The refetch rewrites the cached user and the session's, and the route pops.
        waitFor(u"/root"_s);
        // The log was cleared just before the click on "Update", so this one request is the
        // refetch and not the load that opened the page.
        QCOMPARE(requestCount(u"myprofile"_s), 1);
        // Read straight from the preferences, to check the stored copy apart from the session's
        // copy below.
        const auto cached = auth::cachedUserOrNone(*fx->prefs);
        QVERIFY(cached);
        QCOMPARE(cached->state, u"SSC Exams"_s);
        // The starting record has no image, so this path must have been written by the refetch. An
        // absent image becomes an empty string and fails here, which makes the dereference below
        // sound.
        QVERIFY(cached->image.value_or(QString()).contains(u"/uploads/profiles/"_s));
        QCOMPARE(nav->userMap().value(u"state"_s).toString(), u"SSC Exams"_s);
        QCOMPARE(nav->userMap().value(u"image"_s).toString(), *cached->image);
    }

    void typingSurvivesFailedUpdate()
    {
        router().push(u"profile"_s);
        waitFor(u"profile"_s);
        QTRY_COMPARE(textOf(u"profileFirstNameInput"_s), u"Asha"_s);
        type(u"profileFirstNameInput"_s, u"Ashita"_s);
        // The HTTP status is 200 and the refusal is in the body, so this covers a failure told by
        // "Success" and not by the status. The body's message is what the snack bar must show.
        fx->server->setOverride(u"updateprofile"_s, {200, R"({"Success":false,"Message":"Try later"})"_ba, 0});
        click(inScreen(u"profileUpdate"_s));
        QTRY_COMPARE(snackText(), u"Try later"_s);
        QCOMPARE(textOf(u"profileFirstNameInput"_s), u"Ashita"_s);
        // A cancelled pick keeps it too.
        picker->answerCancel();
        click(inScreen(u"profilePicture"_s));
        // The count shows that the chooser was really asked. A cancelled pick gives no other sign
        // to wait for, so the short fixed wait after it leaves time for a wrong change to appear.
        QTRY_COMPARE(picker->picks, 1);
        QTest::qWait(100);
        QCOMPARE(textOf(u"profileFirstNameInput"_s), u"Ashita"_s);
        // The heading follows the typed first name, though the service still has "Asha".
        QCOMPARE(visibleTexts(inScreen(u"profileFullName"_s)), QStringList{u"Ashita Verma"_s});
        // Only a successful update pops the route; after a refused one the student stays on the
        // form.
        QCOMPARE(router().currentPage()->name(), u"profile"_s);
    }

    // The profile form at sizes where it runs past the window, by keyboard: a click into the first
    // name, then Tab through the fields to "Update"; each one is in sight when it has the keyboard.
    void profileFollowsTheKeyboard_data()
    {
        // Each row runs as a test of its own with a new window, so the size set for one doesn't
        // carry over to the next.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void profileFollowsTheKeyboard()
    {
        QFETCH(QSize, size);
        window->resize(size);
        // A resize takes effect through the event loop, so the new size is waited for before the
        // page is laid out in it.
        QTRY_COMPARE(window->size(), size);
        router().push(u"profile"_s);
        waitFor(u"profile"_s);
        QTRY_COMPARE(textOf(u"profileLocationInput"_s), u"Jaipur"_s);
        // Item positions and the content height are final only after the polish pass, and the next
        // check relies on them.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QQuickItem *form = inScreen(u"profileForm"_s);
        // The precondition of the test: if the whole form fitted in the window, every field would
        // be in sight without scrolling and the result would prove nothing.
        QTRY_VERIFY(form->property("contentHeight").toReal() > form->height());
        click(inScreen(u"profileFirstNameInput"_s));
        QTRY_COMPARE(focusedName(), u"profileFirstNameInput"_s);
        // E-mail, mobile number and course are not among the expected stops: after the last name
        // the keyboard goes to the qualification.
        const QStringList stops{u"profileFirstNameInput"_s, u"profileLastNameInput"_s, u"profileQualificationInput"_s,
                                u"profileLocationInput"_s,  u"profileAddressInput"_s,  u"profileUpdate"_s};
        QCOMPARE(tabThrough(stops, form), stops);
        QCOMPARE(router().currentPage()->name(), u"profile"_s);
    }

    void changePasswordRoad()
    {
        router().push(u"change-password"_s);
        waitFor(u"change-password"_s);
        // This page shows its messages in a bar of its own, so the test reads the bar's properties
        // instead of snackText().
        QQuickItem *bar = inScreen(u"plainSnackBar"_s);
        QVERIFY(bar);
        type(u"oldPasswordInput"_s, u"wrong one"_s);
        const QString fresh = u"Twelve-chars"_s; // 12 characters, confirmed in full
        type(u"newPasswordInput"_s, fresh);
        type(u"confirmPasswordInput"_s, fresh);
        QCOMPARE(textOf(u"confirmPasswordInput"_s), fresh);
        QCOMPARE(inScreen(u"oldPasswordInput"_s)->property("echoMode").toInt(), 2); // TextInput.Password
        // The progress circle takes the text's place while the request runs.
        fx->server->setOverride(u"updatepassword"_s, {200, std::nullopt, 800, 1});
        click(inScreen(u"changePasswordUpdate"_s));
        QTRY_VERIFY(shown(inScreen(u"changePasswordProgress"_s)));
        QVERIFY(!shown(inScreen(u"changePasswordUpdateText"_s)));
        snapshot(u"change-password-loading"_s);
        // The bar appears when the request has been answered, so from here on the button must show
        // its text again in place of the circle.
        QTRY_VERIFY(shown(bar));
        QCOMPARE(bar->property("message").toString(), u"Old password is incorrect."_s);
        QVERIFY(shown(inScreen(u"changePasswordUpdateText"_s)));
        QCOMPARE(bar->property("shownCount").toInt(), 1);
        QCOMPARE(inScreen(u"changePasswordUpdate"_s)->property("color").value<QColor>(), QColor(0x0029FF));

        // Only the old password is typed again. The new one and its confirmation are still in
        // their fields from the refused attempt, and this second update depends on that.
        type(u"oldPasswordInput"_s, AshaPassword);
        click(inScreen(u"changePasswordUpdate"_s));
        // The bar may still be up from the first message, so being visible would prove nothing.
        // The count going from 1 to 2 marks the second message.
        QTRY_COMPARE(bar->property("shownCount").toInt(), 2);
        QCOMPARE(bar->property("message").toString(), u"Password changed successfully"_s);
        QCOMPARE(textOf(u"newPasswordInput"_s), fresh); // the fields keep their text
        snapshot(u"change-password"_s);
        // Signs in through the use case instead of the screens. QCoro::waitFor keeps the event
        // loop running until the call ends, and an error or a reply without "success" counts as a
        // refusal.
        const auto login = [&](const QString &password) {
            const auto r = QCoro::waitFor(sl.get<auth::LoginUser>()->call(
                auth::LoginBody{u"asha.verma@example.com"_s, password, u"windows"_s, u"machine-0001"_s}));
            return r.hasValue() && r.value().success.value_or(false);
        };
        // Both halves are needed: the new password is accepted and the old one no longer is, so
        // the change took place on the service and not only in the message.
        QVERIFY(login(fresh));
        QVERIFY(!login(AshaPassword));
    }

    void helpForm()
    {
        router().push(u"help"_s);
        waitFor(u"help"_s);
        // The fields top to bottom: full name, e-mail, mobile number, message.
        QList<qreal> ys;
        for (const QString &n :
             {u"helpFullNameInput"_s, u"helpEmailInput"_s, u"helpMobileInput"_s, u"helpMessageInput"_s})
            ys << inScreen(n)->mapToScene(QPointF(0, 0)).y();
        // Compares the top edges in scene coordinates, so the fields may sit in different parents
        // and still be put in order.
        QVERIFY(std::is_sorted(ys.begin(), ys.end()));
        type(u"helpFullNameInput"_s, u"Asha Verma"_s);
        type(u"helpEmailInput"_s, u"asha@example.com"_s);
        type(u"helpMobileInput"_s, u"98765432109"_s); // the eleventh is not taken
        QCOMPARE(textOf(u"helpMobileInput"_s), u"9876543210"_s);
        QCOMPARE(textOf(u"helpMobileCounter"_s), u"10/10"_s);
        // Five lines at most: the message grows to five and no further.
        QQuickItem *message = inScreen(u"helpMessageInput"_s);
        message->forceActiveFocus();
        keyClicks(window.data(), u"one"_s);
        // Measures the box around the input, three parents up, since that is what grows and then
        // stops. A change in the nesting of the QML means changing this chain in all three places.
        const qreal oneLine = message->parentItem()->parentItem()->parentItem()->height();
        for (const QString &line : {u"two"_s, u"three"_s, u"four"_s, u"five"_s}) {
            QTest::keyClick(window.data(), Qt::Key_Return);
            keyClicks(window.data(), line);
        }
        const qreal five = message->parentItem()->parentItem()->parentItem()->height();
        for (const QString &line : {u"six"_s, u"seven"_s}) {
            QTest::keyClick(window.data(), Qt::Key_Return);
            keyClicks(window.data(), line);
        }
        QCOMPARE(message->parentItem()->parentItem()->parentItem()->height(), five);
        // Without this check, a box of fixed height would pass the comparison above.
        QVERIFY(five > oneLine);
        snapshot(u"help"_s);
        fx->server->clearRequests();
        click(inScreen(u"helpSubmit"_s));
        QTRY_VERIFY(!snackText().isEmpty());
        // The message goes out with all seven lines, though the box stops growing at five: the
        // limit is on height and not on text. The help page has no centre, so "address" and
        // "center_id" are sent empty.
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).form,
                 form({{"subject", "Help"},
                       {"name", "Asha Verma"},
                       {"contact", "9876543210"},
                       {"email", "asha@example.com"},
                       {"message", "one\ntwo\nthree\nfour\nfive\nsix\nseven"},
                       {"address", ""},
                       {"center_id", ""}}));
        fx->server->setOverride(u"common_enquiry"_s, {200, R"({"Success":false,"Message":"No"})"_ba, 0});
        // The first message is closed and seen to be gone, so the next text can only come from the
        // second request.
        click(window->findChild<QQuickItem *>(u"snackBarClose"_s));
        QTRY_COMPARE(snackText(), QString());
        click(inScreen(u"helpSubmit"_s));
        // Unlike the profile's update, the help form doesn't show the service's own "No" but a
        // general message, and the typed text stays for another try.
        QTRY_COMPARE(snackText(), u"Server Failure"_s);
        QCOMPARE(textOf(u"helpFullNameInput"_s), u"Asha Verma"_s);
    }

    // The form by keyboard: a click into the first field, then Tab through every field and "Submit"
    // in reading order (the message box too), each one in sight when it has the keyboard; a Space in
    // the message types a space, and a Space on "Submit" sends what was typed.
    void formByKeyboard_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("centre");
        // The two routes share the same inputs and endpoint and differ in the subject and in the
        // centre's data: help sends both of those empty, while the enquiry sends the city and id
        // it was opened with.
        QTest::newRow("help") << "help"
                              << "Help"
                              << ""
                              << "";
        QTest::newRow("enquiry") << "enquiry"
                                 << "Enquiry"
                                 << "Jaipur"
                                 << "1";
    }
    void formByKeyboard()
    {
        QFETCH(QString, route);
        QFETCH(QString, subject);
        QFETCH(QString, address);
        QFETCH(QString, centre);
        // The enquiry takes its city and centre from the route's parameters, which the request at
        // the end must repeat unchanged.
        if (route == "enquiry"_L1)
            router().push(route, {{u"city"_s, address}, {u"centerId"_s, centre}});
        else
            router().push(route);
        waitFor(route);
        fx->server->clearRequests();
        click(inScreen(u"helpFullNameInput"_s));
        QTRY_COMPARE(focusedName(), u"helpFullNameInput"_s);
        const QList<QPair<QString, QString>> typed{{u"helpFullNameInput"_s, u"Asha Verma"_s},
                                                   {u"helpEmailInput"_s, u"asha@example.com"_s},
                                                   {u"helpMobileInput"_s, u"9876543210"_s},
                                                   {u"helpMessageInput"_s, u"Need the notes"_s}};
        // The first field got the keyboard from the click, so Tab is pressed only from the second
        // on. Focus is checked before typing, because the keys go to whichever item has it.
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (i > 0)
                pressKey(Qt::Key_Tab);
            QCOMPARE(focusedName(), typed[i].first);
            QVERIFY2(inVisiblePart(focusedItem()), qPrintable(typed[i].first));
            keyClicks(window.data(), typed[i].second);
            QCOMPARE(textOf(typed[i].first), typed[i].second);
        }
        // Nothing went out while typing, the spaces included.
        QCOMPARE(requestCount(u"common_enquiry"_s), 0);
        // Shift+Tab goes back from the message, Tab comes to it again and goes on to "Submit".
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), u"helpMobileInput"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusedName(), u"helpMessageInput"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusedName(), u"helpSubmit"_s);
        QVERIFY(inVisiblePart(focusedItem()));
        QCOMPARE(textOf(u"helpMessageInput"_s), u"Need the notes"_s); // Tab typed nothing into it
        pressKey(Qt::Key_Space);
        // The count was 0 after the typing, so this single request comes from the Space on the
        // button.
        QTRY_COMPARE(requestCount(u"common_enquiry"_s), 1);
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).form, form({{"subject", subject},
                                                                  {"name", "Asha Verma"},
                                                                  {"contact", "9876543210"},
                                                                  {"email", "asha@example.com"},
                                                                  {"message", "Need the notes"},
                                                                  {"address", address},
                                                                  {"center_id", centre}}));
        // Waits for the reply before looking at the route, which shows that a sent form leaves its
        // page open.
        QTRY_VERIFY(!snackText().isEmpty());
        QCOMPARE(router().currentPage()->name(), route);
    }

    void centresRoad()
    {
        router().push(u"reach-us"_s);
        waitFor(u"reach-us"_s);
        // The list arrives after the page does, and cell 4 is the last of the five, so the loop
        // can look up each cell without waiting.
        QTRY_VERIFY(inScreen(u"reachUsCell4"_s));
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{u"Reach Us"_s});
        QStringList titles;
        for (int i = 0; i < 5; ++i) {
            QQuickItem *cell = inScreen(u"reachUsCell%1"_s.arg(i));
            QVERIFY(cell);
            titles << cell->property("title").toString();
            QCOMPARE(cell->width(), 2 * cell->height());
            QCOMPARE(cell->property("tileColor").value<QColor>(), QColor(0x58B3C9));
        }
        // Cells 2 and 3 both read "Unknown" and are neither merged nor dropped, and the service's
        // other centres keep their places around them.
        QCOMPARE(titles, (QStringList{"Jaipur", "Pune", "Unknown", "Unknown", "Kochi"}));
        // Three corners are enough to fix a grid of two columns: cells 0 and 1 share a row, and
        // cell 2 begins again at the left edge.
        const QPointF a = inScreen(u"reachUsCell0"_s)->mapToScene(QPointF(0, 0));
        const QPointF b = inScreen(u"reachUsCell1"_s)->mapToScene(QPointF(0, 0));
        const QPointF c = inScreen(u"reachUsCell2"_s)->mapToScene(QPointF(0, 0));
        QCOMPARE(a.y(), b.y());
        QCOMPARE(b.x() - a.x(), inScreen(u"reachUsCell0"_s)->width()); // no spacing
        QCOMPARE(c.x(), a.x());
        snapshot(u"reach-us"_s);

        // A cell opens its centre's page.
        click(inScreen(u"reachUsCell0"_s));
        waitFor(u"reach-us-branch"_s);
        QCOMPARE(visibleTexts(inScreen(u"appBarTitle"_s)), QStringList{u"Jaipur"_s});
        QQuickItem *description = inScreen(u"branchDescription"_s);
        QVERIFY(description);
        const QString html = description->property("text").toString();
        QVERIFY(html.contains(u"Jaipur centre"_s));
        QVERIFY(!html.contains(u"file:"_s));
        QVERIFY(inScreen(u"branchPicture"_s)->property("imageUrl").toString().endsWith(u"jaipur.png"_s));
        fx->server->clearRequests();
        click(inScreen(u"branchShare"_s));
        click(inScreen(u"branchLocation"_s));
        // Neither button should lead anywhere or ask the service for anything, so there is no
        // event to wait for; the fixed wait gives a wrong request or route time to show.
        QTest::qWait(200);
        QCOMPARE(router().currentPage()->name(), u"reach-us-branch"_s);
        int serviceRequests = 0;
        // Requests without an endpoint name are left out of the count; each of the others adds 1.
        for (const auto &r : fx->server->requests())
            serviceRequests += !r.endpoint.isEmpty();
        QCOMPARE(serviceRequests, 0);
        snapshot(u"reach-us-branch"_s);

        click(inScreen(u"branchEnquiry"_s));
        waitFor(u"enquiry"_s);
        // Each page is pushed over the last, so the whole road stays on the stack and can be
        // walked back.
        QCOMPARE(pageNames(), (QStringList{"/root", "reach-us", "reach-us-branch", "enquiry"}));
        QCOMPARE(textOf(u"enquiryCityInput"_s), u"Jaipur"_s);
        QVERIFY(inScreen(u"enquiryCityInput"_s)->property("readOnly").toBool());
        // A read-only field can still hold the focus, so the keys do reach it and must leave
        // "Jaipur" as it was.
        inScreen(u"enquiryCityInput"_s)->forceActiveFocus();
        keyClicks(window.data(), u"xyz"_s);
        QCOMPARE(textOf(u"enquiryCityInput"_s), u"Jaipur"_s);
        type(u"helpFullNameInput"_s, u"Rohan"_s);
        snapshot(u"enquiry"_s);
        click(inScreen(u"helpSubmit"_s));
        QTRY_COMPARE(requestCount(u"common_enquiry"_s), 1);
        // Only the name was filled in, and the form is sent all the same, with the other typed
        // fields empty. The city and id "1" come from the cell that was opened first.
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).form, form({{"subject", "Enquiry"},
                                                                  {"name", "Rohan"},
                                                                  {"contact", ""},
                                                                  {"email", ""},
                                                                  {"message", ""},
                                                                  {"address", "Jaipur"},
                                                                  {"center_id", "1"}}));
        QTRY_VERIFY(!snackText().isEmpty());
    }

    void branchWithoutCentre()
    {
        // Goes to the page directly, with no centre handed over, which a click on a cell would
        // have done. The page must still open and lead on to the enquiry.
        router().go(u"reach-us-branch"_s);
        waitFor(u"reach-us-branch"_s);
        QCOMPARE(inScreen(u"appBarTitle"_s)->property("text").toString(), QString());
        QQuickItem *picture = inScreen(u"branchPicture"_s);
        // With no centre there is no picture to load, and the logo is shown in its place.
        QVERIFY(shown(itemsNamed(picture, u"networkImageLogo"_s).value(0)));
        QCOMPARE(inScreen(u"branchDescription"_s)->property("html").toString(), QString());
        click(inScreen(u"branchEnquiry"_s));
        waitFor(u"enquiry"_s);
        QCOMPARE(textOf(u"enquiryCityInput"_s), QString());
        click(inScreen(u"helpSubmit"_s));
        QTRY_COMPARE(requestCount(u"common_enquiry"_s), 1);
        // The enquiry still goes out without a centre; its id and city are empty instead of
        // holding leftovers from another one.
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).value(u"center_id"_s), QString());
        QCOMPARE(fx->lastRequest(u"common_enquiry"_s).value(u"address"_s), QString());
    }
};

// Supplies main() with the application object that the windows need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestOthersScreens)
#include "tst_others_screens.moc"
