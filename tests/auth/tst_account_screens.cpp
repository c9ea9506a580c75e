// The registration, phone-code and password-recovery screens on the real window against the
// stand-in: what each screen checks before it sends anything, what it sends, and what it shows for
// every kind of failure (the service's refusal, a bad status, no connection, a time-out, a reply that
// is not JSON, a confirmation that signs nobody in).
#include "account_screen_driver.h"
#include "core/prefs/preferences_store.h"

using namespace zen;
using zentest::AccountScreens;
using Form = QList<QPair<QString, QString>>;

// Lets a whole form be a column of a test table, whose cells are stored by metatype. The alias is
// needed because a macro argument can't hold the comma inside QPair, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Form)

namespace {

// The six text fields of the registration form, in screen order, and their errors' order in the
// tables below.
const QStringList RegisterFields{"registerNameField", "registerEmailField",    "registerPhoneField",
                                 "registerCityField", "registerPasswordField", "registerConfirmPasswordField"};

// How a request fails in the failure tables.
enum class Breakage { Status500, Declined, NoConnection, Timeout, Html, NoUsers, UserWithoutId };

// A student cached before the screen is used, to see that a failed step leaves the entry alone.
const char *const PreviousEntry =
    R"({"id":"1003","email":"priya.nair@example.com","name":"Priya Nair","phone":null,"address":null,"image":null,"city":null,"state":null,"otpIsVerified":"1"})";

} // namespace

// Most tests come as a pair: the _data slot fills a table and the slot of the same name runs once
// per row, reading its cells with QFETCH. A row opens one route directly, fills the form,
// optionally breaks one endpoint, presses the button, and then checks the message, the request,
// the form and the route. The helpers above the slots return false on a time-out and leave it to
// the caller's QVERIFY to stop the row.
class TestAccountScreens : public QObject {
    Q_OBJECT

    AccountScreens ui;

    // Opens a route of the signed-out branch and waits until its screen is in place.
    bool open(const QString &route, const QueryValues &query, const QString &screen)
    {
        // The query travels with the route, so a screen in the middle of a road, such as the code
        // screen, can be opened without walking through the steps before it.
        router().go(route, query);
        if (!QTest::qWaitFor([&] { return ui.find(screen) != nullptr; }, 5000))
            return false;
        // The screen's object can exist while the router view is still busy; input waits until
        // both conditions hold.
        return QTest::qWaitFor([&] { return !ui.find(QStringLiteral("routerView"))->property("busy").toBool(); }, 5000);
    }

    // Positions count from 0 in the order of the service's list, so 2 picks "Railway Exams". The
    // result is false if the list does not arrive, the popup does not open or a click fails.
    bool chooseCourse(int position)
    {
        // The dropdown stays disabled until the course list has been loaded, so this is also the
        // wait for that request.
        if (!QTest::qWaitFor([&] { return ui.find(QStringLiteral("registerCourseDropdown"))->isEnabled(); }, 5000))
            return false;
        if (!ui.click(QStringLiteral("registerCourseDropdown")))
            return false;
        const QString item = QStringLiteral("registerCourseDropdownItem%1").arg(position);
        // Waits for the entry to be visible as well as present, since an entry may exist before
        // the popup shows it.
        if (!QTest::qWaitFor([&] { return ui.find(item) && ui.find(item)->isVisible(); }, 3000))
            return false;
        return ui.click(item);
    }

    // Fills the registration form with texts that pass and a course.
    bool fillRegistration()
    {
        // The chain stops at the first step that fails. The course is chosen between phone and
        // city; it has no index in RegisterFields because it is not a text field.
        return ui.type(RegisterFields[0], QStringLiteral("Meera Iyer")) &&
               ui.type(RegisterFields[1], QStringLiteral("meera.iyer@example.com")) &&
               ui.type(RegisterFields[2], QStringLiteral("9988776655")) && chooseCourse(0) &&
               ui.type(RegisterFields[3], QStringLiteral("Chennai")) &&
               ui.type(RegisterFields[4], QStringLiteral("secret12")) &&
               ui.type(RegisterFields[5], QStringLiteral("secret12"));
    }

    // Builds the layer's name from the screen's prefix, so "register" looks for "registerLoading".
    // A layer that does not exist counts as not shown.
    bool loadingShown(const QString &prefix) const
    {
        QQuickItem *layer = ui.find(prefix + QStringLiteral("Loading"));
        return layer && layer->isVisible();
    }

    // Makes one endpoint fail in the given way. Callers choose the moment: before opening the
    // screen if its first load is to fail, after filling the form if the submit is to fail.
    static void override(AccountScreens &ui, const QString &endpoint, Breakage how)
    {
        using Override = devserver::DevServer::Override;
        switch (how) {
        // The body claims success on purpose, so the status code alone has to make the screen
        // report a failure.
        case Breakage::Status500:
            ui.fx->server->setOverride(endpoint, Override{500, QByteArray(R"({"Success":true})"), 0});
            break;
        // A proper reply with status 200 in which the service itself says no; its Message is what
        // the screen must show.
        case Breakage::Declined:
            ui.fx->server->setOverride(endpoint,
                                       Override{200, QByteArray(R"({"Success":false,"Message":"Not today"})"), 0});
            break;
        // Unlike the other cases this one takes down the whole server, not a single endpoint.
        // Anything the screen still has to load must be in place before, and the rest of the row
        // must not use the server object.
        case Breakage::NoConnection:
            ui.fx->server.reset(); // nobody answers at the client's address any more
            break;
        // No replacement body is given; this case is about the time the answer takes, not about
        // its content.
        case Breakage::Timeout:
            ui.fx->server->setOverride(endpoint, Override{200, std::nullopt, 2500});
            break;
        case Breakage::Html:
            ui.fx->server->setOverride(endpoint, Override{200, QByteArray("<html><body>Bad gateway</body></html>"), 0});
            break;
        // Success without a user to sign in. The tags in the message are there to check that the
        // screen shows plain text: "Account on hold".
        case Breakage::NoUsers:
            ui.fx->server->setOverride(
                endpoint,
                Override{200, QByteArray(R"({"userdata":[],"Success":true,"Message":"<p>Account <b>on hold</b></p>"})"),
                         0});
            break;
        // The reply has a user, but one without an id, which must not count as a login even though
        // Success is true.
        case Breakage::UserWithoutId:
            ui.fx->server->setOverride(
                endpoint,
                Override{200, QByteArray(R"({"userdata":[{"name":"Nobody","email":"x@y.z"}],"Success":true})"), 0});
            break;
        }
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around every table row, so stored values, overrides and
    // request counts of one row do not reach the next.
    void init() { QVERIFY(ui.start(1000)); }
    void cleanup() { ui.stop(); }

    // ---- registration -----------------------------------------------------------------------

    void registrationChecks_data()
    {
        QTest::addColumn<QStringList>("typed"); // per field; a null text: not touched
        QTest::addColumn<int>("course");        // -1: none chosen
        QTest::addColumn<bool>("press");
        QTest::addColumn<bool>("dropDevice");
        QTest::addColumn<QByteArray>("reply"); // empty: the stand-in's own answer
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentCourse"); // null: nothing sent
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("location");

        // A null text, which is different from an empty one: the test tells them apart with
        // isNull. In typed it leaves the field alone, in sentCourse it means that no request may
        // go out, and in location it skips the route check.
        const QString n;
        const QStringList good{"Meera Iyer", "meera.iyer@example.com", "9988776655", "Chennai", "secret12", "secret12"};
        // Pressing the button on an untouched form marks all six text fields at once, while the
        // missing course, which has no field error in this table, is reported by the snack.
        QTest::newRow("untouched form") << QStringList{n, n, n, n, n, n} << -1 << true << false << QByteArray()
                                        << QStringList{"Please enter full name",     "Please enter email",
                                                       "Please enter mobile number", "Please enter city name",
                                                       "Please enter password",      "Please re-type password"}
                                        << "Please select course" << n << n << "/register";
        // One value of the valid set is changed, so one error is expected: 5876543210 has ten
        // digits but is refused for its first one. The empty message means that the snack is not
        // checked.
        QStringList five = good;
        five[2] = "5876543210";
        QTest::newRow("mobile number starting with 5")
            << five << 0 << true << false << QByteArray()
            << QStringList{"", "", "Please enter valid mobile number", "", "", ""} << "" << n << n << "/register";
        // Nothing is pressed here: the mismatch has to appear while typing, because "secret12" is
        // compared with a password field that is still empty.
        QTest::newRow("re-typed password typed first")
            << QStringList{n, n, n, n, n, "secret12"} << -1 << false << false << QByteArray()
            << QStringList{"", "", "", "", "", "Password mismatched"} << "" << n << n << "/register";
        // Three blanks count as a name and are sent as typed, untrimmed, since the expected form
        // is built from this same list. Course 2 must arrive as its title, not as its position.
        QStringList blanks = good;
        blanks[0] = "   ";
        QTest::newRow("a name of blanks passes, the chosen title is sent")
            << blanks << 2 << true << false << QByteArray() << QStringList{"", "", "", "", "", ""}
            << "OTP sent on registered email"
            << "Railway Exams"
            << "machine-0001" << n;
        // With the stored identifier gone, "Not Detected" is expected in both token_id and
        // device_id.
        QTest::newRow("no device identifier") << good << 1 << true << true << QByteArray()
                                              << QStringList{"", "", "", "", "", ""} << "OTP sent on registered email"
                                              << "SSC Exams"
                                              << "Not Detected" << n;
        // The canned reply has a name but no id. The screen must still move on, with 0 in place of
        // the missing id.
        QTest::newRow("an answer without an id opens the code screen for 0")
            << good << 0 << true << false << QByteArray(R"({"data":{"name":"Meera"},"otp":123456,"Success":true})")
            << QStringList{"", "", "", "", "", ""} << "OTP sent on registered email"
            << "Banking Exams"
            << "machine-0001"
            << "/verify-phone?user_id=0";
    }
    void registrationChecks()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, course);
        QFETCH(bool, press);
        QFETCH(bool, dropDevice);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, errors);
        QFETCH(QString, message);
        QFETCH(QString, sentCourse);
        QFETCH(QString, device);
        QFETCH(QString, location);

        // The rows that expect "machine-0001" and the row that removes the identifier both rely on
        // a stored one, so its presence is checked first.
        QVERIFY(ui.fx->prefs->contains(QStringLiteral("DEVICE_ID")));
        if (dropDevice)
            ui.fx->prefs->remove(QStringLiteral("DEVICE_ID"));
        // Set before the screen opens, and for this endpoint alone, so the course list is still
        // answered normally.
        if (!reply.isEmpty())
            ui.fx->server->setOverride(QStringLiteral("user_register"), {200, reply, 0});
        QVERIFY(open(QStringLiteral("register"), {}, QStringLiteral("registerButton")));
        // The course list arrives once the screen is there.
        QTRY_COMPARE(ui.find(QStringLiteral("registerCourseDropdown"))->property("items").toStringList(),
                     (QStringList{"Banking Exams", "SSC Exams", "Railway Exams", "State Civil Services"}));
        QCOMPARE(ui.find(QStringLiteral("registerCourseDropdownText"))->property("text").toString(),
                 QStringLiteral("Select Course"));

        // Null texts are skipped, so an error in such a field can come only from pressing the
        // button or from typing in another field.
        for (int i = 0; i < RegisterFields.size(); ++i)
            if (!typed[i].isNull())
                QVERIFY(ui.type(RegisterFields[i], typed[i]));
        if (course >= 0)
            QVERIFY(chooseCourse(course));
        if (press)
            QVERIFY(ui.click(QStringLiteral("registerButton")));

        // Compares all six errors, the empty ones too, so a message under the wrong field fails
        // the row. The check is retried because errors may show up a moment after the input.
        for (int i = 0; i < RegisterFields.size(); ++i)
            QTRY_COMPARE(ui.fieldError(RegisterFields[i]), errors[i]);
        if (!message.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        // By now the errors, and the snack where a message is expected, have been seen, so the
        // screen has reacted before the requests are counted.
        if (sentCourse.isNull()) {
            QCOMPARE(ui.requestCount(QStringLiteral("user_register")), 0);
        } else {
            QTRY_COMPARE(ui.requestCount(QStringLiteral("user_register")), 1);
            const auto req = ui.fx->lastRequest(QStringLiteral("user_register"));
            // The expected form is built from the typed texts, so any trimming or rewriting
            // between field and request would fail here. Its order has to match as well.
            const Form expected{
                {"name", typed[0]},      {"phone", typed[2]},  {"password", typed[4]}, {"confirmpassword", typed[5]},
                {"email", typed[1]},     {"token_id", device}, {"city", typed[3]},     {"course", sentCourse},
                {"platform", "windows"}, {"device_id", device}};
            QCOMPARE(req.form, expected);
        }
        if (!location.isNull())
            QTRY_COMPARE_WITH_TIMEOUT(router().location(), location, 3000);
    }

    // The holder only ever gets the list the service sent: a failed load leaves the dropdown empty,
    // closed, and the course unchosen, so the form can't be sent.
    void failedCourseListBlocksRegistration_data()
    {
        // The kind of failure goes through the table as an int, which needs no metatype for the
        // enum, and is cast back to Breakage in the test.
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << int(Breakage::Status500) << "Server Failure";
        QTest::newRow("declined") << int(Breakage::Declined) << "Not today";
        QTest::newRow("no connection") << int(Breakage::NoConnection) << "No Internet Connection";
        QTest::newRow("time-out") << int(Breakage::Timeout) << "No Internet Connection";
        QTest::newRow("HTML reply") << int(Breakage::Html) << "Unexpected error";
    }
    void failedCourseListBlocksRegistration()
    {
        QFETCH(int, how);
        QFETCH(QString, message);
        // Must come before the screen is opened, because opening it is what requests the course
        // list.
        override(ui, QStringLiteral("get_active_main_categories"), Breakage(how));
        QVERIFY(open(QStringLiteral("register"), {}, QStringLiteral("registerButton")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        QVERIFY(!loadingShown(QStringLiteral("register")));
        QQuickItem *dropdown = ui.find(QStringLiteral("registerCourseDropdown"));
        QVERIFY(!dropdown->isEnabled());
        // Whether the driver reports this click as done makes no difference while the dropdown is
        // disabled. What matters is the next check, that no popup has opened.
        QVERIFY(ui.click(QStringLiteral("registerCourseDropdown")) || !dropdown->isEnabled());
        QVERIFY(!dropdown->property("popup").value<QObject *>()->property("visible").toBool());
        QCOMPARE(ui.find(QStringLiteral("registerCourseDropdownText"))->property("text").toString(),
                 QStringLiteral("Select Course"));
        QVERIFY(ui.dismissSnack());
        // One field is filled and the others stay empty, yet the snack names the course, as it
        // does for the untouched form. The button itself still reacts; it is the missing course
        // that keeps the route where it is.
        QVERIFY(ui.type(RegisterFields[0], QStringLiteral("Meera Iyer")));
        QVERIFY(ui.click(QStringLiteral("registerButton")));
        QTRY_COMPARE(ui.snackText(), QStringLiteral("Please select course"));
        QCOMPARE(router().location(), QStringLiteral("/register"));
    }

    void registrationFailures_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << int(Breakage::Status500) << "Server Failure";
        QTest::newRow("declined") << int(Breakage::Declined) << "Not today";
        QTest::newRow("no connection") << int(Breakage::NoConnection) << "No Internet Connection";
        QTest::newRow("time-out") << int(Breakage::Timeout) << "No Internet Connection";
        QTest::newRow("HTML reply") << int(Breakage::Html) << "Unexpected error";
    }
    void registrationFailures()
    {
        QFETCH(int, how);
        QFETCH(QString, message);
        QVERIFY(open(QStringLiteral("register"), {}, QStringLiteral("registerButton")));
        QVERIFY(fillRegistration());
        // The failure is set after the form is filled, since choosing a course needs the loaded
        // list, which would not come with the server gone.
        override(ui, QStringLiteral("user_register"), Breakage(how));
        QVERIFY(ui.click(QStringLiteral("registerButton")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        QVERIFY(!loadingShown(QStringLiteral("register")));
        // The first and the last field stand for the whole form: after a failure the student can
        // press again without typing everything anew.
        QCOMPARE(ui.fieldText(RegisterFields[0]), QStringLiteral("Meera Iyer"));
        QCOMPARE(ui.fieldText(RegisterFields[5]), QStringLiteral("secret12"));
        QCOMPARE(router().location(), QStringLiteral("/register"));
    }

    // ---- phone code -------------------------------------------------------------------------

    void phoneCodeChecks_data()
    {
        // A null id leaves user_id out of the route altogether, which differs from passing an
        // empty one.
        QTest::addColumn<QString>("userId"); // null: the route opened without it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enterKey");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Form>("sent"); // empty: nothing sent

        // Two separate reactions: the error under the field appears while typing, the snack only
        // after pressing, and no request follows.
        QTest::newRow("five characters") << "1001"
                                         << "12345" << false << "OTP must be minimum 6 digit long"
                                         << "Please enter valid otp." << Form{};
        // An empty field gets no error text of its own, so the snack is the only sign that the
        // code is missing.
        QTest::newRow("nothing typed") << "1001"
                                       << "" << false << ""
                                       << "Please enter valid otp." << Form{};
        QTest::newRow("five characters, Enter") << "1001"
                                                << "12345" << true << "OTP must be minimum 6 digit long"
                                                << "Please enter valid otp." << Form{};
        // The screen checks the length and not the kind of characters: six letters go out, and the
        // refusal comes from the service.
        QTest::newRow("six letters are sent") << "1001"
                                              << "abcdef" << false << ""
                                              << "Invalid OTP." << Form{{"otp", "abcdef"}, {"user_id", "1001"}};
        // This row submits with Enter, so the key is covered for a code that is sent as well as
        // for one that is held back.
        QTest::newRow("no user id sends the empty text") << QString() << "123456" << true << ""
                                                         << "Invalid OTP." << Form{{"otp", "123456"}, {"user_id", ""}};
    }
    void phoneCodeChecks()
    {
        QFETCH(QString, userId);
        QFETCH(QString, typed);
        QFETCH(bool, enterKey);
        QFETCH(QString, fieldError);
        QFETCH(QString, message);
        QFETCH(Form, sent);

        QueryValues query;
        if (!userId.isNull())
            query << qMakePair(QStringLiteral("user_id"), userId);
        QVERIFY(open(QStringLiteral("verify-phone"), query, QStringLiteral("verifyPhoneSubmit")));
        if (!typed.isEmpty())
            QVERIFY(ui.type(QStringLiteral("verifyPhoneCodeField"), typed));
        // Checked before anything is submitted, so the error has to come from typing.
        QTRY_COMPARE(ui.fieldError(QStringLiteral("verifyPhoneCodeField")), fieldError);
        if (enterKey) {
            // The key press goes to the item with the focus, so the inner input is focused
            // explicitly instead of relying on where the last step left it.
            ui.find(QStringLiteral("verifyPhoneCodeFieldInput"))->forceActiveFocus();
            QTest::keyClick(ui.window, Qt::Key_Return);
        } else {
            QVERIFY(ui.click(QStringLiteral("verifyPhoneSubmit")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        if (sent.isEmpty()) {
            QCOMPARE(ui.requestCount(QStringLiteral("otp_verify")), 0);
        } else {
            QCOMPARE(ui.requestCount(QStringLiteral("otp_verify")), 1);
            QCOMPARE(ui.fx->lastRequest(QStringLiteral("otp_verify")).form, sent);
        }
        QCOMPARE(ui.fieldText(QStringLiteral("verifyPhoneCodeField")), typed);
        // Rows open the route with or without an id, so the part after the question mark is cut
        // off: "/verify-phone?user_id=1001" is compared as "/verify-phone".
        QCOMPARE(router().location().section(QLatin1Char('?'), 0, 0), QStringLiteral("/verify-phone"));
    }

    void phoneCodeFailures_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("status 500") << int(Breakage::Status500) << "Server Failure";
        QTest::newRow("refused code") << int(Breakage::Declined) << "Not today";
        // On this screen a lost connection and a time-out both read "Unexpected error", while
        // registration shows "No Internet Connection" for them. The tables keep the two behaviours
        // apart.
        QTest::newRow("no connection") << int(Breakage::NoConnection) << "Unexpected error";
        QTest::newRow("time-out") << int(Breakage::Timeout) << "Unexpected error";
        QTest::newRow("HTML reply") << int(Breakage::Html) << "Unexpected error";
        QTest::newRow("accepted without users") << int(Breakage::NoUsers) << "Account on hold";
        QTest::newRow("accepted for a user without id")
            << int(Breakage::UserWithoutId) << "Login failed, please try again.";
    }
    void phoneCodeFailures()
    {
        QFETCH(int, how);
        QFETCH(QString, message);
        // The cached student has id 1003 and the code is confirmed for 1004, so an entry
        // overwritten by the failed step could not pass for the old one.
        ui.fx->prefs->setString(QStringLiteral("CACHED_USER"), QString::fromLatin1(PreviousEntry));
        // The session's id is recorded whatever it is, then compared after the failure, so the
        // test does not depend on who the session holds.
        const QString before = ui.navigation()->userMap().value(QStringLiteral("id")).toString();
        QVERIFY(open(QStringLiteral("verify-phone"), {{QStringLiteral("user_id"), QStringLiteral("1004")}},
                     QStringLiteral("verifyPhoneSubmit")));
        QVERIFY(ui.type(QStringLiteral("verifyPhoneCodeField"), QStringLiteral("482913")));
        override(ui, QStringLiteral("otp_verify"), Breakage(how));
        QVERIFY(ui.click(QStringLiteral("verifyPhoneSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        QVERIFY(!loadingShown(QStringLiteral("verifyPhone")));
        QCOMPARE(ui.fieldText(QStringLiteral("verifyPhoneCodeField")), QStringLiteral("482913"));
        // Nobody new is signed in: not in the store, not in the session, not in the signed-in area
        // (an accepted answer would have moved on 500 ms later).
        if (Breakage(how) == Breakage::NoUsers || Breakage(how) == Breakage::UserWithoutId)
            QTest::qWait(700);
        // Route, store and session are checked one by one, because each could change without the
        // others. The stored entry is compared as raw text, so even a rewrite with the same
        // student but another layout would show.
        QCOMPARE(router().location(), QStringLiteral("/verify-phone?user_id=1004"));
        QCOMPARE(ui.fx->prefs->getString(QStringLiteral("CACHED_USER")), QString::fromLatin1(PreviousEntry));
        QCOMPARE(ui.navigation()->userMap().value(QStringLiteral("id")).toString(), before);
    }

    // ---- password recovery ------------------------------------------------------------------

    void forgetPasswordChecks_data()
    {
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<bool>("dropDevice");
        // Two errors per row: the one shown after typing and the one shown after pressing. They
        // differ for the untouched field, which stays quiet until the button is pressed.
        QTest::addColumn<QString>("typingError");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<Form>("sent");

        QTest::newRow("untouched") << QString() << false << ""
                                   << "Please enter email" << Form{};
        // Has an @ but no dot in the domain. The error appears while typing, stays after the
        // press, and holds the request back.
        QTest::newRow("not an e-mail address") << "rohan@example" << false << "Please enter valid email address"
                                               << "Please enter valid email address" << Form{};
        // A missing identifier does not stop the request: device_token is sent as an empty text,
        // not left out.
        QTest::newRow("no device identifier") << "rohan.mehta@example.com" << true << ""
                                              << "" << Form{{"email", "rohan.mehta@example.com"}, {"device_token", ""}};
        QTest::newRow("with the device identifier")
            << "rohan.mehta@example.com" << false << ""
            << "" << Form{{"email", "rohan.mehta@example.com"}, {"device_token", "machine-0001"}};
    }
    void forgetPasswordChecks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, dropDevice);
        QFETCH(QString, typingError);
        QFETCH(QString, fieldError);
        QFETCH(Form, sent);

        if (dropDevice)
            ui.fx->prefs->remove(QStringLiteral("DEVICE_ID"));
        QVERIFY(open(QStringLiteral("forget-password"), {}, QStringLiteral("forgetPasswordSubmit")));
        if (!typed.isNull())
            QVERIFY(ui.type(QStringLiteral("forgetPasswordEmailField"), typed));
        QTRY_COMPARE(ui.fieldError(QStringLiteral("forgetPasswordEmailField")), typingError);
        QVERIFY(ui.click(QStringLiteral("forgetPasswordSubmit")));
        QTRY_COMPARE(ui.fieldError(QStringLiteral("forgetPasswordEmailField")), fieldError);
        if (sent.isEmpty()) {
            // There is no event to wait for when nothing should happen, so the test gives a
            // wrongly sent request a moment to arrive before it counts.
            QTest::qWait(100);
            QCOMPARE(ui.requestCount(QStringLiteral("forgetpassword")), 0);
        } else {
            QTRY_COMPARE(ui.requestCount(QStringLiteral("forgetpassword")), 1);
            QCOMPARE(ui.fx->lastRequest(QStringLiteral("forgetpassword")).form, sent);
            QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("OTP sent successfully!"), 5000);
        }
    }

    void emailCodeChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Form>("sent");

        // The field and the snack use different wording for the same short code, "Code must be..."
        // and "Please enter valid otp.", and both are fixed here.
        QTest::newRow("five characters") << "12345"
                                         << "verifyEmailVerify"
                                         << "Code must be minimum 6 digit long"
                                         << "Please enter valid otp." << Form{};
        QTest::newRow("six letters are sent")
            << "abcdef"
            << "verifyEmailVerify"
            << ""
            << "Invalid code." << Form{{"email", "rohan.mehta@example.com"}, {"code", "abcdef"}};
        // The code is long enough to be sent, so the absence of a request shows that this button
        // does not submit. The empty message makes the test also check that no snack appears.
        QTest::newRow("RESEND does nothing") << "123456"
                                             << "verifyEmailResend"
                                             << ""
                                             << "" << Form{};
    }
    void emailCodeChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, fieldError);
        QFETCH(QString, message);
        QFETCH(Form, sent);

        QVERIFY(open(QStringLiteral("verify-email"),
                     {{QStringLiteral("email"), QStringLiteral("rohan.mehta@example.com")}},
                     QStringLiteral("verifyEmailVerify")));
        // Keeps the page's state holder and its current kind, to see at the end that the page
        // still has the same object and, where no message is expected, that its state has not
        // moved.
        QObject *holder = router().currentPage()->bloc();
        const int kindBefore = holder->property("kind").toInt();
        QVERIFY(ui.type(QStringLiteral("verifyEmailCodeField"), typed));
        QTRY_COMPARE(ui.fieldError(QStringLiteral("verifyEmailCodeField")), fieldError);
        QVERIFY(ui.click(button));
        if (!message.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        if (sent.isEmpty()) {
            QTest::qWait(200);
            QCOMPARE(ui.requestCount(QStringLiteral("verifyforgetpassword")), 0);
        } else {
            QCOMPARE(ui.requestCount(QStringLiteral("verifyforgetpassword")), 1);
            QCOMPARE(ui.fx->lastRequest(QStringLiteral("verifyforgetpassword")).form, sent);
        }
        // Runs for the RESEND row alone, the one without a message. The pause above has given a
        // late snack or state change time to show.
        if (message.isEmpty()) {
            QCOMPARE(ui.snackText(), QString());
            QCOMPARE(holder->property("kind").toInt(), kindBefore);
        }
        QCOMPARE(ui.fieldText(QStringLiteral("verifyEmailCodeField")), typed);
        QCOMPARE(router().location(), QStringLiteral("/verify-email?email=rohan.mehta%40example.com"));
        // One holder for the page: the route's.
        QCOMPARE(router().currentPage()->bloc(), holder);
    }

    void newPasswordChecks_data()
    {
        QTest::addColumn<QString>("password"); // null: untouched
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("dropDevice");
        QTest::addColumn<QString>("typingConfirmError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("confirmError");
        QTest::addColumn<Form>("sent");

        // The pair matches, so the length is the only complaint, and it comes when the button is
        // pressed.
        QTest::newRow("the same five characters") << "12345"
                                                  << "12345" << false << ""
                                                  << "Password must be minimum 6 characters long"
                                                  << "" << Form{};
        QTest::newRow("two different six-character texts") << "secret1"
                                                           << "secret2" << false << "Password mismatched"
                                                           << ""
                                                           << "Password mismatched" << Form{};
        // With the first field untouched the re-typed text already fails to match while typing;
        // pressing then adds the error for the missing password.
        QTest::newRow("only the re-typed password") << QString() << "secret12" << false << "Password mismatched"
                                                    << "Please enter password"
                                                    << "Password mismatched" << Form{};
        // The space and the plus must reach the service unchanged, and token_id is sent empty
        // instead of being left out.
        QTest::newRow("a pair, no device identifier")
            << "new pass+1"
            << "new pass+1" << true << ""
            << ""
            << "" << Form{{"email", "rohan.mehta@example.com"}, {"password", "new pass+1"}, {"token_id", ""}};
        QTest::newRow("a pair") << "new pass+1"
                                << "new pass+1" << false << ""
                                << ""
                                << ""
                                << Form{{"email", "rohan.mehta@example.com"},
                                        {"password", "new pass+1"},
                                        {"token_id", "machine-0001"}};
    }
    void newPasswordChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, dropDevice);
        QFETCH(QString, typingConfirmError);
        QFETCH(QString, passwordError);
        QFETCH(QString, confirmError);
        QFETCH(Form, sent);

        if (dropDevice)
            ui.fx->prefs->remove(QStringLiteral("DEVICE_ID"));
        QVERIFY(open(QStringLiteral("create-new-password"),
                     {{QStringLiteral("email"), QStringLiteral("rohan.mehta@example.com")}},
                     QStringLiteral("createNewPasswordSubmit")));
        if (!password.isNull())
            QVERIFY(ui.type(QStringLiteral("createNewPasswordField"), password));
        QVERIFY(ui.type(QStringLiteral("createNewPasswordConfirmField"), confirm));
        // Before the press, just the re-typed field is checked; the errors of both fields are
        // compared once the button has been clicked.
        QTRY_COMPARE(ui.fieldError(QStringLiteral("createNewPasswordConfirmField")), typingConfirmError);
        QVERIFY(ui.click(QStringLiteral("createNewPasswordSubmit")));
        QTRY_COMPARE(ui.fieldError(QStringLiteral("createNewPasswordField")), passwordError);
        QTRY_COMPARE(ui.fieldError(QStringLiteral("createNewPasswordConfirmField")), confirmError);
        if (sent.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(ui.requestCount(QStringLiteral("changepassword")), 0);
        } else {
            QTRY_COMPARE(ui.requestCount(QStringLiteral("changepassword")), 1);
            QCOMPARE(ui.fx->lastRequest(QStringLiteral("changepassword")).form, sent);
            // The stand-in refuses a new password before the e-mail code was confirmed.
            QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("Please verify the confirmation code first."),
                                      5000);
        }
    }

    // One table over the three recovery steps: the screen, its endpoint, how it breaks and what it
    // shows; the form stays filled, no spinner is left and the step does not move on.
    void recoveryFailures_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message");
        // Three routes and five kinds of failure give 15 rows, named after both parts, for example
        // "verify-email: time-out". A new step needs an entry here and a branch in the test, where
        // an unknown route would be treated as create-new-password.
        const struct {
            const char *route;
        } steps[] = {{"forget-password"}, {"verify-email"}, {"create-new-password"}};
        const struct {
            const char *name;
            Breakage how;
            const char *message;
        } kinds[] = {{"status 500", Breakage::Status500, "Server Failure"},
                     {"declined", Breakage::Declined, "Not today"},
                     {"no connection", Breakage::NoConnection, "Unexpected error"},
                     {"time-out", Breakage::Timeout, "Unexpected error"},
                     {"HTML reply", Breakage::Html, "Unexpected error"}};
        for (const auto &step : steps)
            for (const auto &kind : kinds)
                QTest::addRow("%s: %s", step.route, kind.name)
                    << QString::fromLatin1(step.route) << int(kind.how) << QString::fromLatin1(kind.message);
    }
    void recoveryFailures()
    {
        QFETCH(QString, route);
        QFETCH(int, how);
        QFETCH(QString, message);
        const QString email = QStringLiteral("rohan.mehta@example.com");
        // The default text is the one for the new-password step; the two other branches put in an
        // address or a six-digit code, so that each form passes its own checks and the request
        // really goes out.
        QString field, button, prefix, endpoint, typed = QStringLiteral("secret12");
        QueryValues query{{QStringLiteral("email"), email}};
        if (route == QLatin1String("forget-password")) {
            prefix = QStringLiteral("forgetPassword");
            field = QStringLiteral("forgetPasswordEmailField");
            button = QStringLiteral("forgetPasswordSubmit");
            endpoint = QStringLiteral("forgetpassword");
            typed = email;
            // The first step is opened without an address, because that is what the student enters
            // there. The later two get it from the route.
            query.clear();
        } else if (route == QLatin1String("verify-email")) {
            prefix = QStringLiteral("verifyEmail");
            field = QStringLiteral("verifyEmailCodeField");
            button = QStringLiteral("verifyEmailVerify");
            endpoint = QStringLiteral("verifyforgetpassword");
            typed = QStringLiteral("482913");
        } else {
            prefix = QStringLiteral("createNewPassword");
            field = QStringLiteral("createNewPasswordField");
            button = QStringLiteral("createNewPasswordSubmit");
            endpoint = QStringLiteral("changepassword");
        }
        QVERIFY(open(route, query, button));
        // Taken once the screen is in place and with its query, so the final comparison also
        // notices a changed or lost e-mail address.
        const QString location = router().location();
        QVERIFY(ui.type(field, typed));
        // The re-typed password has to match, or the screen would stop at its own check and the
        // broken endpoint would not be asked.
        if (route == QLatin1String("create-new-password"))
            QVERIFY(ui.type(QStringLiteral("createNewPasswordConfirmField"), typed));
        override(ui, endpoint, Breakage(how));
        QVERIFY(ui.click(button));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 5000);
        QVERIFY(!loadingShown(prefix));
        QCOMPARE(ui.fieldText(field), typed);
        // The message is compared in the page's state as well as in the snack, so the two can't
        // drift apart.
        QCOMPARE(router().currentPage()->bloc()->property("fields").toMap().value("message").toString(), message);
        QCOMPARE(router().location(), location);
    }
};

QTEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"
