// The two account roads end to end on the real screens against the stand-in: a student signs out,
// registers a new account, confirms the phone code and lands signed in as the new student; a student
// who forgot the password gets an e-mail code, sets a new password and logs in with it. Neither road
// leaves a password or a code in clear in the log.
#include "account_screen_driver.h"
#include "core/prefs/preferences_store.h"
#include "support/log_capture.h"

#include <QElapsedTimer>

using namespace zen;
using zentest::AccountScreens;

namespace {

// The student signed in before the registration road starts. Her name is matched against the
// session at the beginning and must be gone from the dashboard once the new student has landed
// there.
const auth::UserModel Asha{auth::UserData{.id = "1001",
                                          .email = "asha.verma@example.com",
                                          .name = "Asha Verma",
                                          .phone = "9876543210",
                                          .city = "Jaipur",
                                          .otpIsVerified = "1"}};

// Ids and codes in the dev server's JSON may be strings or numbers, so 1005 and "1005" both become
// the text 1005. Anything else, null included, gives an empty text, which the callers' checks for
// a non-empty id or a six-character code then turn into a failure.
QString text(const devserver::Json &value)
{
    return value.is_string()   ? QString::fromStdString(value.get<std::string>())
           : value.is_number() ? QString::number(value.get<qint64>())
                               : QString();
}

} // namespace

// Both roads share one driver, and each slot starts it itself because the roads begin differently:
// the first with a signed-in student, the second on the login screen. The slots then follow one
// pattern: act on a screen, wait for the message, compare the request the server received, wait
// for the next route.
class TestAccountRoads : public QObject {
    Q_OBJECT

    AccountScreens ui;

private Q_SLOTS:
    // Qt Test runs this after each test function, also when a failed QVERIFY has returned early,
    // so the next road does not inherit a running window or server.
    void cleanup() { ui.stop(); }

    void registrationSignsTheNewStudentIn()
    {
        QVERIFY(ui.start(3000, Asha));
        QTRY_VERIFY(ui.find(QStringLiteral("rootScreen")));
        // A screen can be found while the router view still reports busy, so the test waits for
        // both before it clicks. The same pair of waits follows the later route changes.
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QCOMPARE(ui.navigation()->userNotifier.value()->name, Asha.name);
        // Capturing begins after start-up and lasts to the end of the slot, so the log checks at
        // the bottom cover the sign-out, the registration and the confirmation.
        zentest::LogCapture logs;

        // Out through the drawer: the session owner's sign-out step.
        QVERIFY(ui.click(QStringLiteral("rootMenuButton")));
        QTRY_COMPARE(ui.find<QObject>(QStringLiteral("drawerWidget"))->property("opened").toBool(), true);
        QVERIFY(ui.click(QStringLiteral("drawerEntry9")));
        QTRY_COMPARE(router().location(), QStringLiteral("/"));
        QTRY_VERIFY(ui.find(QStringLiteral("loginRegister")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());

        QVERIFY(ui.click(QStringLiteral("loginRegister")));
        QTRY_COMPARE(router().location(), QStringLiteral("/register"));
        QTRY_VERIFY(ui.find(QStringLiteral("registerButton")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        // The registration page lies on top of the login page instead of replacing it.
        QCOMPARE(router().pages().size(), qsizetype(2));

        const QString name = QStringLiteral("Meera Iyer");
        const QString email = QStringLiteral("meera.iyer@example.com");
        const QString phone = QStringLiteral("9988776655");
        const QString city = QStringLiteral("Chennai");
        // The space, plus and ampersand have a meaning of their own in a form-encoded body: a bare
        // plus reads as a space and a bare ampersand ends the field. The exact comparison of the
        // received form below therefore also shows that the password was escaped properly.
        const QString password = QStringLiteral("Reg +&ister 9");
        QVERIFY(ui.type(QStringLiteral("registerNameField"), name));
        QVERIFY(ui.type(QStringLiteral("registerEmailField"), email));
        QVERIFY(ui.type(QStringLiteral("registerPhoneField"), phone));
        // The second course of the stand-in's list.
        QTRY_VERIFY(ui.find(QStringLiteral("registerCourseDropdown"))->isEnabled());
        QVERIFY(ui.click(QStringLiteral("registerCourseDropdown")));
        QTRY_VERIFY(ui.find(QStringLiteral("registerCourseDropdownItem1")));
        QVERIFY(ui.click(QStringLiteral("registerCourseDropdownItem1")));
        QTRY_COMPARE(ui.find(QStringLiteral("registerCourseDropdownText"))->property("text").toString(),
                     QStringLiteral("SSC Exams"));
        QVERIFY(ui.type(QStringLiteral("registerCityField"), city));
        QVERIFY(ui.type(QStringLiteral("registerPasswordField"), password));
        QVERIFY(ui.type(QStringLiteral("registerConfirmPasswordField"), password));
        QVERIFY(ui.click(QStringLiteral("registerButton")));

        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("OTP sent on registered email"), 5000);
        // The clock starts when the polling wait has noticed the message, slightly after it
        // appeared, so the measured pause can come out shorter than the real one. The lower limit
        // of 400 ms further down leaves room for that.
        QElapsedTimer sinceSent;
        sinceSent.start();
        const auto req = ui.fx->lastRequest(QStringLiteral("user_register"));
        const QString device = deviceIdOr(*ui.fx->prefs, QStringLiteral("Not Detected"));
        // A list of pairs, not a map, so the comparison covers the order of the fields and would
        // also catch a missing or repeated one. The device identifier is expected twice, as
        // token_id and as device_id.
        const QList<QPair<QString, QString>> fields{
            {"name", name},          {"phone", phone},     {"password", password}, {"confirmpassword", password},
            {"email", email},        {"token_id", device}, {"city", city},         {"course", "SSC Exams"},
            {"platform", "windows"}, {"device_id", device}};
        QCOMPARE(req.form, fields);

        // The new id is not known beforehand, so it is read from the server's own state: the
        // student just registered is the last entry in users. The id then has to turn up in the
        // route and, later, in the confirmation request.
        const devserver::Json state = ui.controlState();
        QVERIFY(state["users"].is_array());
        const QString newId = text(state["users"].back()["id"]);
        QVERIFY(!newId.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/verify-phone?user_id=") + newId, 3000);
        QVERIFY2(sinceSent.elapsed() >= 400, qPrintable(QString::number(sinceSent.elapsed())));
        QCOMPARE(router().pages().size(), qsizetype(2)); // "/" beneath, nothing else
        QTRY_VERIFY(ui.find(QStringLiteral("verifyPhoneSubmit")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());

        // The server keeps the codes by user id. Reading the code there takes the place of
        // receiving the message, and the size check stops the test if no code was stored for this
        // id.
        const QString code = text(state["otp_codes"][newId.toStdString()]);
        QCOMPARE(code.size(), 6);
        // With the earlier message dismissed, the next wait on the snack text has to be met by the
        // answer to the confirmation.
        QVERIFY(ui.dismissSnack());
        QVERIFY(ui.type(QStringLiteral("verifyPhoneCodeField"), code));
        QVERIFY(ui.click(QStringLiteral("verifyPhoneSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("Login Successfully!"), 5000);
        QElapsedTimer sinceConfirmed;
        sinceConfirmed.start();
        QCOMPARE(ui.fx->lastRequest(QStringLiteral("otp_verify")).form,
                 (QList<QPair<QString, QString>>{{"otp", code}, {"user_id", newId}}));

        // The store and the session owner hold the new student before the signed-in area opens.
        const auto cached = auth::cachedUserOrNone(*ui.fx->prefs);
        // QVERIFY returns from the slot on failure, so the dereferences below are not reached with
        // an empty result.
        QVERIFY(cached);
        QCOMPARE(cached->id, std::optional<QString>(newId));
        QCOMPARE(cached->name, std::optional<QString>(name));
        QVERIFY(ui.navigation()->userNotifier.value());
        QCOMPARE(ui.navigation()->userNotifier.value()->id, std::optional<QString>(newId));
        QCOMPARE(ui.navigation()->userNotifier.value()->email, std::optional<QString>(email));
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/root"), 3000);
        QVERIFY2(sinceConfirmed.elapsed() >= 400, qPrintable(QString::number(sinceConfirmed.elapsed())));
        // The signed-in area replaces the whole stack: neither the login page nor the code page is
        // left beneath it.
        QCOMPARE(router().pages().size(), qsizetype(1));
        QTRY_VERIFY(ui.find(QStringLiteral("rootScreen")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        // The dashboard greets the new student once its first load is in.
        QString shown;
        // The assignment inside the condition reads the screen afresh on each poll. A failure thus
        // prints the last text seen, and the check for the former student's name works on the very
        // snapshot in which the new name appeared.
        QTRY_VERIFY2_WITH_TIMEOUT((shown = ui.visibleTexts().join(QLatin1Char('\n'))).contains(name), qPrintable(shown),
                                  10000);
        QVERIFY2(!shown.contains(*Asha.name), qPrintable(shown));
        QCOMPARE(ui.find(QStringLiteral("drawerUserName"))->property("text").toString(), name);

        // Neither the password nor the phone code (typed, or in the registration's reply) in clear.
        QVERIFY(logs.contains(QStringLiteral("RESPONSE: 200")));
        const QString all = logs.joined();
        QVERIFY2(!all.contains(password), qPrintable(all));
        QVERIFY2(!all.contains(code), qPrintable(all));
        // Looks for the first name alone, because the space in the full name may be escaped in a
        // logged body and a search for both words would then miss it.
        QVERIFY(!logs.startingWith(QStringLiteral("BODY: ")).join(QString()).contains(QStringLiteral("Meera")));
    }

    void recoverySetsANewPassword()
    {
        // Started without a student, so the login screen with its recovery link comes up first.
        QVERIFY(ui.start());
        QTRY_VERIFY(ui.find(QStringLiteral("loginForgotPassword")));
        zentest::LogCapture logs;
        const QString email = QStringLiteral("rohan.mehta@example.com");
        const QString oldPassword = QStringLiteral("rohan@123");
        const QString newPassword = QStringLiteral("New +&pass 2");

        QVERIFY(ui.click(QStringLiteral("loginForgotPassword")));
        QTRY_COMPARE(router().location(), QStringLiteral("/forget-password"));
        QTRY_VERIFY(ui.find(QStringLiteral("forgetPasswordSubmit")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QVERIFY(ui.type(QStringLiteral("forgetPasswordEmailField"), email));
        QVERIFY(ui.click(QStringLiteral("forgetPasswordSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("OTP sent successfully!"), 5000);
        // When no device identifier is stored, the recovery steps send an empty text, whereas
        // registration sends "Not Detected"; hence the different fallback here.
        QCOMPARE(
            ui.fx->lastRequest(QStringLiteral("forgetpassword")).form,
            (QList<QPair<QString, QString>>{{"email", email}, {"device_token", deviceIdOr(*ui.fx->prefs, QString())}}));
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/verify-email?email=rohan.mehta%40example.com"),
                                  3000);
        // Still two pages after the move: the code page has taken the place of the e-mail page
        // above the login. The next step is checked in the same way.
        QCOMPARE(router().pages().size(), qsizetype(2));
        QTRY_VERIFY(ui.find(QStringLiteral("verifyEmailVerify")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());

        // Recovery codes are kept under the e-mail address, not under a user id, and the code is a
        // member of that entry.
        const QString code = text(ui.controlState()["password_resets"][email.toStdString()]["code"]);
        QCOMPARE(code.size(), 6);
        QVERIFY(ui.dismissSnack());
        QVERIFY(ui.type(QStringLiteral("verifyEmailCodeField"), code));
        QVERIFY(ui.click(QStringLiteral("verifyEmailVerify")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("Code has been verified Successfully!"), 5000);
        QCOMPARE(ui.fx->lastRequest(QStringLiteral("verifyforgetpassword")).form,
                 (QList<QPair<QString, QString>>{{"email", email}, {"code", code}}));
        QTRY_COMPARE_WITH_TIMEOUT(router().location(),
                                  QStringLiteral("/create-new-password?email=rohan.mehta%40example.com"), 3000);
        QCOMPARE(router().pages().size(), qsizetype(2));
        QTRY_VERIFY(ui.find(QStringLiteral("createNewPasswordSubmit")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());

        QVERIFY(ui.dismissSnack());
        QVERIFY(ui.type(QStringLiteral("createNewPasswordField"), newPassword));
        QVERIFY(ui.type(QStringLiteral("createNewPasswordConfirmField"), newPassword));
        QVERIFY(ui.click(QStringLiteral("createNewPasswordSubmit")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("New password created successfully!"), 5000);
        // The re-typed password is compared on the screen and not sent: the request holds the
        // address, one password and the device identifier.
        QCOMPARE(ui.fx->lastRequest(QStringLiteral("changepassword")).form,
                 (QList<QPair<QString, QString>>{
                     {"email", email}, {"password", newPassword}, {"token_id", deviceIdOr(*ui.fx->prefs, QString())}}));
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/"), 3000);
        QCOMPARE(router().pages().size(), qsizetype(1));
        // The new password signs nobody in by itself: the student logs in.
        QVERIFY(!ui.fx->prefs->contains(QStringLiteral("CACHED_USER")));
        QTRY_VERIFY(!ui.find(QStringLiteral("routerView"))->property("busy").toBool());
        QVERIFY(ui.dismissSnack());

        // The old password is declined, the new one logs in.
        QVERIFY(ui.type(QStringLiteral("loginEmailField"), email));
        QVERIFY(ui.type(QStringLiteral("loginPasswordField"), oldPassword));
        QVERIFY(ui.click(QStringLiteral("loginButton")));
        // The refusal proves that the change reached the account; a login with the new password
        // alone would not show that the old one had stopped working.
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("Invalid email or password."), 5000);
        QVERIFY(ui.dismissSnack());
        // The refused password is still in the field and typing would add to it, so the input is
        // focused, selected with Ctrl+A and emptied with Backspace. The field's text is compared
        // afterwards to make sure that just the new password is sent.
        QQuickItem *passwordInput = ui.find(QStringLiteral("loginPasswordFieldInput"));
        passwordInput->forceActiveFocus();
        QTest::keyClick(ui.window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window, Qt::Key_Backspace);
        QVERIFY(ui.type(QStringLiteral("loginPasswordField"), newPassword));
        QCOMPARE(ui.fieldText(QStringLiteral("loginPasswordField")), newPassword);
        QVERIFY(ui.click(QStringLiteral("loginButton")));
        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), QStringLiteral("Login Successfully!"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(router().location(), QStringLiteral("/root"), 3000);

        // Neither password nor the e-mail code (typed, or in the reply that sent it) in clear.
        QVERIFY(logs.contains(QStringLiteral("BODY: ")));
        const QString all = logs.joined();
        for (const QString &secret : {newPassword, oldPassword, code})
            QVERIFY2(!all.contains(secret), qPrintable(secret + QStringLiteral(" in:\n") + all));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the class definition.
QTEST_MAIN(TestAccountRoads)
#include "tst_account_roads.moc"
